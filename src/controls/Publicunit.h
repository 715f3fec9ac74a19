#pragma once

class QPainter;
class QWidget;

// Paints what the control's parent shows beneath the control into the painter, at the control's own
// coordinates: the parent's background and its own painting, clipped to the parent's client area. Sibling
// widgets are not painted. Does nothing for a control without a parent. The painter's state (origin,
// transformation, clipping) is the same afterwards.
void DrawParentBackground(QPainter& canvas, QWidget* control);
