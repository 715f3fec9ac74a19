/*
 * Styles a label as a link and turns a left-button release inside it into a signal.
 */
#include "ui/dialogs/LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent, int left, int top)
    : AutoSizeLabel(parent, left, top)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    AutoSizeLabel::mouseReleaseEvent(event);
    // Both the position and rect() are in the label's own coordinates; a press dragged off and
    // released outside emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}
