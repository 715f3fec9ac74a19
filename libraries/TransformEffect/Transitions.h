#pragma once

#include <QImage>
#include <QPainter>

// The transition kinds: each paints one frame between two fitted pictures of the frame's size.
namespace Transitions {

// Paints the frame at progress t (0 < t < 1) from `from` to `to`, both of the painter's size. `kind` is
// taken modulo the number of kinds.
void paint(QPainter& painter, int kind, const QImage& from, const QImage& to, double t);

} // namespace Transitions
