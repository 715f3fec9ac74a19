#pragma once

#include <QEvent>
#include <QObject>
#include <QVariant>

// Posted window messages. A window handle is a QObject; a message keeps its WM_USER+N number and carries
// its two parameters as values (never the address of an object that may be gone when it is handled).

constexpr unsigned WM_USER = 0x0400;

class WindowMessage : public QEvent {
public:
    WindowMessage(unsigned message, QVariant wParam = {}, QVariant lParam = {});

    static QEvent::Type eventType();
    // The message inside an event, or nullptr when the event is no window message.
    static const WindowMessage* from(const QEvent* event);

    unsigned message() const { return m_message; }
    const QVariant& wParam() const { return m_wParam; }
    const QVariant& lParam() const { return m_lParam; }

private:
    unsigned m_message;
    QVariant m_wParam;
    QVariant m_lParam;
};

// Queues a message for the window's thread; safe from any thread. The window must outlive the call.
// A null window drops the message, as posting to no window does.
void postWindowMessage(QObject* window, unsigned message, QVariant wParam = {}, QVariant lParam = {});

// A plain window object for code that receives messages without being a widget (job owners, tests).
class MessageReceiver : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool event(QEvent* event) override;
    virtual void onWindowMessage(const WindowMessage& message) = 0;
};
