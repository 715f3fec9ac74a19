#include "controls/Publicunit.h"

#include <QPainter>
#include <QWidget>

void DrawParentBackground(QPainter& canvas, QWidget* control)
{
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent)
        return;
    // Only the part of the parent's client area that lies under the control; a control reaching past its
    // parent gets nothing outside it.
    const QRect under = parent->rect().intersected(control->geometry());
    if (under.isEmpty())
        return;
    canvas.save();
    if (const auto* source = dynamic_cast<const ParentBackgroundSource*>(parent)) {
        canvas.translate(-control->pos());
        source->PaintBackground(canvas, under);
        canvas.restore();
        return;
    }
    parent->render(&canvas, under.topLeft() - control->pos(), QRegion(under), QWidget::DrawWindowBackground);
    canvas.restore();
}
