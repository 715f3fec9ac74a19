#include "player/PreviewPlayArea.h"

#include <QGuiApplication>
#include <QPalette>

PreviewPlayArea::PreviewPlayArea(QWidget* parent)
    : QWidget(parent)
{
    // Only X windows can take the player's picture; elsewhere the preview plays without one. By default a
    // native child turns every sibling of each of its ancestors into an X window as well: dozens in the main
    // window, each created with a round trip to the X server before the window first shows. Only the area,
    // its ancestors and the controls laid over it (KeepAbove) need X windows.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        setAttribute(Qt::WA_NativeWindow);
    }
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

void PreviewPlayArea::KeepAbove(QWidget* control) const
{
    if (testAttribute(Qt::WA_NativeWindow))
        control->setAttribute(Qt::WA_NativeWindow);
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
