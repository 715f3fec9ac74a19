/*
 * Remembers the program's main window without owning it, and centres windows over another one or
 * on the screen.
 */
#include "ui/dialogs/FormPlacement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

// The QPointer turns null when the window is destroyed, so callers get null and not a dangling
// pointer.
QPointer<QWidget>& mainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

QWidget* ApplicationMainWindow()
{
    return mainWindow();
}

void SetApplicationMainWindow(QWidget* window)
{
    mainWindow() = window;
}

void CentreWindowOver(QWidget* window, const QWidget* over)
{
    QRect area;
    if (over) {
        area = over->frameGeometry();
    } else if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        // With no screen either, the window stays where it is.
        return;
    }
    // A window 400 wide over one 1000 wide whose left is 200 goes to 200 + 300 = 500.
    window->move(
        area.left() + (area.width() - window->width()) / 2, area.top() + (area.height() - window->height()) / 2);
}
