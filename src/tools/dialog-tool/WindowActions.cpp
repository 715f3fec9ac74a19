/*
 * Acts on a live window in place of a user: clicks a control, saves a picture, and answers message
 * boxes that appear. The clicks are synthetic mouse events delivered synchronously, so the
 * control's event handlers have run when Click returns.
 */
#include "tools/dialog-tool/WindowActions.h"

#include "controls/MyChangeButton.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/MsgUnit.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

namespace DialogInspect {

void Click(QWidget* control)
{
    const QPointF centre = QPointF(control->rect().center());
    const QPointF global = QPointF(control->mapToGlobal(control->rect().center()));
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    // The buttons argument is NoButton because it gives the state after the event, when the left
    // button is already up.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

bool SaveShot(QWidget* window, const QString& file)
{
    QImage picture(window->size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // An empty mask means the window has none, so its whole rectangle is drawn; otherwise pixels
    // outside the mask keep the transparent fill.
    window->render(&picture, QPoint(), window->mask().isEmpty() ? QRegion(window->rect()) : window->mask());
    return picture.save(file, "PNG");
}

MessageBoxAnswerer::MessageBoxAnswerer(std::function<void(const QString& caption, const QString& text)> seen)
{
    constexpr int PollMs = 20;
    // A timer is used because a modal box runs its own event loop, in which timers still fire. The
    // connection ends with m_poll, so destroying the answerer stops the answering.
    QObject::connect(&m_poll, &QTimer::timeout, [seen = std::move(seen)] {
        auto* box = qobject_cast<TMsgForm*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        // Marked before the click, so a box still visible at a later tick is neither reported nor
        // clicked twice.
        box->setProperty("answered", true);
        seen(box->windowTitle(), box->Label1->text());
        Click(box->OkButton);
    });
    m_poll.start(PollMs);
}

} // namespace DialogInspect
