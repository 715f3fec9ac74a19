/*
 * Turns one mouse move into a new block position and scroll offset. The Axis picks x or y once, so
 * the same arithmetic serves horizontal and vertical bars, and the block, the last point and the
 * offset are written together or not at all.
 */
#include "controls/ScrollBlockDrag.h"

namespace {

// Positions and lengths along the bar's direction.
struct Axis {
    bool vertical;

    int start(const QRect& r) const { return vertical ? r.top() : r.left(); }
    int length(const QRect& r) const { return vertical ? r.height() : r.width(); }
    int along(QPoint p) const { return vertical ? p.y() : p.x(); }
    void setAlong(QPoint& p, int value) const { vertical ? p.setY(value) : p.setX(value); }
    void moveTo(QRect& r, int value) const { vertical ? r.moveTop(value) : r.moveLeft(value); }
};

} // namespace

bool dragScrollBlock(
    QRect& block, const QRect& bar, QPoint& last, QPoint point, int overflow, int& offset, Qt::Orientation orientation)
{
    const Axis axis { orientation == Qt::Vertical };
    const int barStart = axis.start(bar);
    const int barEnd = barStart + axis.length(bar);
    const int size = axis.length(block);
    // The division below needs this to be above zero. With a bar of 100, a block of 20 and an
    // overflow of 400, a block moved to 40 gives 400 * 40 / 80 = 200.
    const int travel = axis.length(bar) - size;
    if (travel <= 0)
        return false;
    const int step = axis.along(point) - axis.along(last);
    const int blockStart = axis.start(block);
    if (blockStart + step < barStart) {
        if (blockStart == barStart)
            return false;
        axis.moveTo(block, barStart);
        // Only the coordinate along the bar changes; the next step is measured from this end, not
        // from where the mouse went.
        axis.setAlong(last, barStart);
        offset = 0;
    } else if (blockStart + size + step > barEnd) {
        if (blockStart + size == barEnd)
            return false;
        axis.moveTo(block, barEnd - size);
        axis.setAlong(last, barEnd);
        offset = overflow;
    } else {
        axis.moveTo(block, blockStart + step);
        last = point;
        offset = overflow * (blockStart + step - barStart) / travel;
    }
    return true;
}
