/*
 * Declares the group row of the profile chooser, which ties a group description and its icon to
 * the selection and hover behaviour of TChooserRow. The list supplies the pictures and then sets
 * the group and icon.
 */
#pragma once

#include "common/ProfileList/ChooserRow.h"

#include <QImage>
#include <QRect>

struct TProfileSecondaryMenu;

// A row of the group list: the group's icon, title and arrow.
class TSecondaryMenu : public TChooserRow {
    Q_OBJECT

public:
    // Pictures are the list's and outlive the row.
    TSecondaryMenu(ChooserRowId id, const TRowPictures* pictures, const QImage* arrow, const QImage* selectedArrow);

    TProfileSecondaryMenu* Group() const { return m_group; }
    // Stores the plain pointer without requesting a repaint, so the group must outlive its use
    // here.
    void SetGroup(TProfileSecondaryMenu* group) { m_group = group; }
    void SetIcon(const QImage& icon) { m_icon = icon; }
    const QImage& Icon() const { return m_icon; }

    QRect IconRect() const { return m_iconRect; }
    QRect ArrowRect() const { return m_arrowRect; }
    QRect TitleRect() const { return m_titleRect; }

protected:
    void Paint(QPainter& canvas) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void HandleResize();

    const QImage* m_arrow;
    const QImage* m_selectedArrow;
    QImage m_icon;
    // Null until SetGroup; such a row paints nothing, and callers of Group() have to allow for it.
    TProfileSecondaryMenu* m_group = nullptr;
    QRect m_leftRect;
    QRect m_middleRect;
    QRect m_rightRect;
    QRect m_iconRect;
    QRect m_arrowRect;
    QRect m_titleRect;
};
