#pragma once

#include <QPoint>
#include <QRect>

// One mouse move of a scroll-block drag along its bar, shared by the grid's two bars and the frame view.
// Moves the block by the mouse's travel since `last`; at an end the block is held flush with it, `last`
// becomes that end and the offset 0 or `overflow`; otherwise `last` becomes `point` and the offset is the
// block's share of its travel times `overflow`. Returns false, changing nothing, when the block cannot move
// (already at the end it is pushed against, or as long as its bar).
bool dragScrollBlock(
    QRect& block, const QRect& bar, QPoint& last, QPoint point, int overflow, int& offset, Qt::Orientation orientation);
