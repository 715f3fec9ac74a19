#pragma once

#include "controls/CustomControl.h"
#include "ui/chooser/ChooserMessages.h"

#include <QRect>

#include <functional>

struct TPieceSet;
struct TRowPictures;

// A row of a chooser list (category row, group row, profile tile): custom drawn over its parent's
// background, normal, under the mouse or selected (selected wins). Entering it gives the keyboard focus to
// the list, so that the wheel reaches the list.
class TChooserRow : public TCustomControl {
    Q_OBJECT

public:
    using SelectionCallback = std::function<void(TChooserRow*)>;

    TChooserRow(ChooserRowId id, const TRowPictures* pictures);

    ChooserRowId Id() const { return m_id; }
    bool Selected() const { return m_selected; }
    bool Hover() const { return m_hover; }
    void SetSelected(bool selected) { m_selected = selected; }
    // Clears the selection and repaints when the row was selected.
    void Deselect();
    void SetSelectionCallback(SelectionCallback callback) { m_selectionCallback = std::move(callback); }

protected:
    // The pieces of the state to paint: pressed when selected, else hover, else normal.
    const TPieceSet& CurrentPieces() const;
    const TRowPictures* Pictures() const { return m_pictures; }
    // Lays the three background pieces out across the row from the normal pictures' sizes; the left piece
    // is `leftWidth` wide.
    void LayOutPieces(int leftWidth);
    // Paints the parent's background and then the pieces of the current state.
    void PaintBackground(QPainter& canvas);
    void FocusList();
    void NotifySelected();

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ChooserRowId m_id;
    const TRowPictures* m_pictures;
    bool m_selected = false;
    bool m_hover = false;
    SelectionCallback m_selectionCallback;
    QRect m_leftRect;
    QRect m_middleRect;
    QRect m_rightRect;
};
