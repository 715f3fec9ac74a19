#pragma once

#include <QImage>
#include <QRect>

class QPainter;

// The six pictures of a skinned scroll bar that the lists and frame views share: a bar of two caps with a
// stretched middle between them, and a block picture per state.
struct ScrollBarPictures {
    QImage start; // top or left cap
    QImage middle;
    QImage end; // bottom or right cap
    QImage block;
    QImage blockDown;
    QImage blockOn;

    bool hasBar() const { return !start.isNull() && !middle.isNull() && !end.isNull(); }
    // The block picture of the state: the down picture while dragged, else the hover picture while the
    // mouse is over the block, each only when present; else the plain block.
    const QImage& blockFor(bool down, bool on) const;
};

// Draws each present cap at its end of the bar at the cap's own length, and the middle between the caps
// only when both caps are present and leave room for it.
void drawScrollBar(QPainter& canvas, const QRect& bar, const ScrollBarPictures& pictures, Qt::Orientation orientation);
