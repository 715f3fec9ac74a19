/*
 * Carries numbered messages with two values through Qt's event queue. postWindowMessage wraps them
 * in a heap event that the queue then owns and deletes, and a receiver recognises it by its type
 * before reading it.
 */
#include "platform/WindowMessage.h"

#include <QCoreApplication>

WindowMessage::WindowMessage(unsigned message, QVariant wParam, QVariant lParam)
    : QEvent(eventType())
    , m_message(message)
    , m_wParam(std::move(wParam))
    , m_lParam(std::move(lParam))
{
}

QEvent::Type WindowMessage::eventType()
{
    // Registered once, on first use: a second number would stop from() recognising events already
    // queued.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

const WindowMessage* WindowMessage::from(const QEvent* event)
{
    return event && event->type() == eventType() ? static_cast<const WindowMessage*>(event) : nullptr;
}

void postWindowMessage(QObject* window, unsigned message, QVariant wParam, QVariant lParam)
{
    if (!window)
        return;
    QCoreApplication::postEvent(window, new WindowMessage(message, std::move(wParam), std::move(lParam)));
}

bool MessageReceiver::event(QEvent* event)
{
    if (const WindowMessage* message = WindowMessage::from(event)) {
        onWindowMessage(*message);
        return true;
    }
    return QObject::event(event);
}
