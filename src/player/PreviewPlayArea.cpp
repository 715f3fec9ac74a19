#include "player/PreviewPlayArea.h"

#include <QGuiApplication>
#include <QPalette>

PreviewPlayArea::PreviewPlayArea(QWidget* parent)
    : QWidget(parent)
{
    // Only X windows can take the player's picture; elsewhere the preview plays without one.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        setAttribute(Qt::WA_NativeWindow);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

void PreviewPlayArea::SetPlayerDrawing(bool drawing)
{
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
