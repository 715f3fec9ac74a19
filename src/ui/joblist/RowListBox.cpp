#include "ui/joblist/RowListBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

RowListBox::RowListBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void RowListBox::showPopup()
{
    QComboBox::showPopup();
    // The open list is a window of its own, made by the first opening.
    if (QWidget* popup = view() ? view()->window() : nullptr)
        popup->installEventFilter(this);
}

void RowListBox::hidePopup()
{
    // Qt also asks a list whose popup is not open to hide it; only a popup that was open closes up.
    const bool wasOpen = view() && view()->isVisible();
    QComboBox::hidePopup();
    if (wasOpen)
        emit closedUp();
}

bool RowListBox::eventFilter(QObject* watched, QEvent* event)
{
    auto* popup = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::MouseButtonPress || !popup || popup != view()->window())
        return QComboBox::eventFilter(watched, event);
    const auto* press = static_cast<QMouseEvent*>(event);
    const QPoint at = press->globalPosition().toPoint();
    // A press on the list itself or on this box is the list's own: it picks or closes as usual.
    if (popup->rect().contains(popup->mapFromGlobal(at)) || rect().contains(mapFromGlobal(at)))
        return QComboBox::eventFilter(watched, event);
    // The widget library hands a press that closes a popup on to what lies under it on some platforms only;
    // the list hands it on itself, everywhere, and only once. The press is posted so that it arrives after
    // the list has closed and the pointer is free, as the press of a drag that holds the pointer.
    popup->setAttribute(Qt::WA_NoMouseReplay);
    QWidget* under = QApplication::widgetAt(at);
    QWindow* window = under && under->window() != popup ? under->window()->windowHandle() : nullptr;
    if (window) {
        const QPointF inside = window->mapFromGlobal(press->globalPosition());
        QCoreApplication::postEvent(window,
            new QMouseEvent(QEvent::MouseButtonPress, inside, inside, press->globalPosition(), press->button(),
                press->buttons(), press->modifiers(), press->pointingDevice()));
    }
    return QComboBox::eventFilter(watched, event);
}
