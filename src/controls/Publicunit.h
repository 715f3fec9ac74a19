#pragma once

class QPainter;
class QRect;
class QWidget;

// A parent that paints the background beneath its children itself. DrawParentBackground asks it instead of
// rendering the whole parent, which lists of many row controls need to repaint quickly.
class ParentBackgroundSource {
public:
    virtual ~ParentBackgroundSource() = default;

    // Paints what the parent shows in `area` (parent coordinates) at the painter's parent coordinates.
    virtual void PaintBackground(QPainter& canvas, const QRect& area) const = 0;
};

// Paints what the control's parent shows beneath the control into the painter, at the control's own
// coordinates: the parent's background and its own painting, clipped to the parent's client area. Sibling
// widgets are not painted. Does nothing for a control without a parent. The painter's state (origin,
// transformation, clipping) is the same afterwards.
void DrawParentBackground(QPainter& canvas, QWidget* control);
