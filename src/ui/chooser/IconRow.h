#pragma once

#include "ui/chooser/ChooserRow.h"

#include <QImage>
#include <QRect>

// A category or group row: the background pieces, the record's icon stretched into 20 x 20, its title and
// the arrow at the right end (the selected-row arrow while selected).
class TIconRow : public TChooserRow {
    Q_OBJECT

public:
    // Pictures are the list's and outlive the row.
    TIconRow(ChooserRowId id, const TRowPictures* pictures, const QImage* arrow, const QImage* selectedArrow);

    void SetIcon(const QImage& icon) { m_icon = icon; }
    const QImage& Icon() const { return m_icon; }
    QRect IconRect() const { return m_iconRect; }
    QRect ArrowRect() const { return m_arrowRect; }
    QRect TitleRect() const { return m_titleRect; }

protected:
    // Lays the row out: a left piece `leftWidth` wide, the arrow `arrowMargin` from the right edge and a
    // title 150 wide that starts `titleGap` after the icon.
    void LayOut(int leftWidth, int arrowMargin, int titleGap);
    // Draws the icon, the arrow and the title (UTF-8) over the painted background.
    void PaintIconTitleArrow(QPainter& canvas, const QByteArray& title);

private:
    const QImage* m_arrow;
    const QImage* m_selectedArrow;
    QImage m_icon;
    QRect m_iconRect;
    QRect m_arrowRect;
    QRect m_titleRect;
};
