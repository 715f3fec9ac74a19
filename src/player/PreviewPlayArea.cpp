#include "player/PreviewPlayArea.h"

#include <QGuiApplication>
#include <QPalette>

PreviewPlayArea::PreviewPlayArea(QWidget* parent)
    : QWidget(parent)
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

void PreviewPlayArea::SetPlayerDrawing(bool drawing)
{
    // Only X windows can take the player's picture; elsewhere the preview plays without one. The area
    // becomes one when it is first handed over, not when it is built: a native child makes its ancestors
    // and all their children native too, dozens of X windows that the window would otherwise create and
    // map before it first shows.
    if (drawing && QGuiApplication::platformName() == QLatin1String("xcb"))
        setAttribute(Qt::WA_NativeWindow);
    m_playerDrawing = drawing;
    setAttribute(Qt::WA_PaintOnScreen, drawing);
    setAttribute(Qt::WA_NoSystemBackground, drawing);
    setAutoFillBackground(!drawing);
    update();
}

QPaintEngine* PreviewPlayArea::paintEngine() const
{
    // Asked for only while painting on screen, that is while the player draws: nothing is painted then.
    return nullptr;
}
