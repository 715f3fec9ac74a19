#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

// logind's manager as a test's own service on this process's private bus (TestSupport::privateBusAddress):
// it owns org.freedesktop.login1 and keeps every call of the manager unanswered until the test answers
// it, as a slow or silent logind would. An inhibitor it hands out is the writing end of a pipe whose
// reading end it keeps, as logind does, so the test sees when the caller lets it go. Calls are taken in
// the events of the thread that made the object. Destroying it takes the service off the bus, which tells
// the callers still waiting that no answer will come.
class ScriptedLogind {
public:
    ScriptedLogind();
    ~ScriptedLogind();
    ScriptedLogind(const ScriptedLogind&) = delete;
    ScriptedLogind& operator=(const ScriptedLogind&) = delete;

    // The service owns its name, and its connection passes file descriptors.
    bool isReady() const { return m_ready; }
    QString busAddress() const { return m_address; }

    // How many calls of the manager's method ("Inhibit", "PowerOff") came so far, answered or not.
    int calls(const QString& method) const;
    // The arguments of a call, counted from 0.
    QList<QVariant> arguments(const QString& method, int call) const;
    // Answers the call: Inhibit with a new inhibitor, any other method with an empty answer. False when
    // there is no such call or it was answered.
    bool grant(const QString& method, int call);
    // Answers the call with the error.
    bool refuse(const QString& method, int call, const QString& errorName, const QString& text);
    // Whether the inhibitor handed out for the Inhibit call is still open outside this service.
    bool inhibitorHeld(int call) const;
    // Waits until the caller of the call has taken every message sent to it so far: its connection answers
    // a ping, and takes its messages in order. When the caller is of this process, what it took is handled
    // too (the answers of its calls to this thread), as the ping's answer is handled after them.
    bool reachCaller(const QString& method, int call) const;

private:
    class Manager;
    struct Call {
        QDBusMessage message;
        bool answered = false;
        // The reading end of the inhibitor handed out; -1 while none was.
        int inhibitorEnd = -1;
    };
    Call* unanswered(const QString& method, int call);
    const Call* find(const QString& method, int call) const;

    QString m_address;
    QString m_connectionName;
    QDBusConnection m_bus;
    std::unique_ptr<Manager> m_manager;
    QMap<QString, QList<Call>> m_calls;
    bool m_ready = false;
};
