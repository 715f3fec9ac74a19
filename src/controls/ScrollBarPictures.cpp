/*
 * Chooses the block picture for a state and draws the bar's caps and middle along either axis;
 * drawing the block is left to the caller.
 */
#include "controls/ScrollBarPictures.h"

#include "controls/SkinCanvas.h"

#include <QPainter>

using SkinCanvas::rectLTRB;

// A drag without a down picture still falls through to the hover picture if on is set. The result
// refers to a member, so it must not outlive this object.
const QImage& ScrollBarPictures::blockFor(bool down, bool on) const
{
    if (down && !blockDown.isNull())
        return blockDown;
    if (on && !blockOn.isNull())
        return blockOn;
    return block;
}

void drawScrollBar(QPainter& canvas, const QRect& bar, const ScrollBarPictures& pictures, Qt::Orientation orientation)
{
    const int left = bar.left();
    const int top = bar.top();
    // Exclusive edges, since QRect::right() and bottom() lie one pixel inside.
    const int right = bar.left() + bar.width();
    const int bottom = bar.top() + bar.height();
    if (orientation == Qt::Vertical) {
        const QRect start = rectLTRB(left, top, right, top + pictures.start.height());
        const QRect end = rectLTRB(left, bottom - pictures.end.height(), right, bottom);
        SkinCanvas::stretchDraw(canvas, start, pictures.start);
        SkinCanvas::stretchDraw(canvas, end, pictures.end);
        // In a bar 100 high, caps of 16 leave the middle 16 to 84; caps of 50 meet and leave none.
        if (!pictures.start.isNull() && !pictures.end.isNull() && start.bottom() + 1 < end.top())
            SkinCanvas::stretchDraw(canvas, rectLTRB(left, start.bottom() + 1, right, end.top()), pictures.middle);
        return;
    }
    const QRect start = rectLTRB(left, top, left + pictures.start.width(), bottom);
    const QRect end = rectLTRB(right - pictures.end.width(), top, right, bottom);
    SkinCanvas::stretchDraw(canvas, start, pictures.start);
    SkinCanvas::stretchDraw(canvas, end, pictures.end);
    if (!pictures.start.isNull() && !pictures.end.isNull() && start.right() + 1 < end.left())
        SkinCanvas::stretchDraw(canvas, rectLTRB(start.right() + 1, top, end.left(), bottom), pictures.middle);
}
