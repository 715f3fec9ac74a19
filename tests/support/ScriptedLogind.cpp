/*
 * Plays the login manager on a private bus by recording calls first and answering them only on
 * request. Manager appends each incoming call to m_calls under its method name, and the position
 * in that list is the call number the other methods take. grant and refuse send the delayed reply
 * and mark the entry answered once it is sent. For Inhibit, the entry also keeps the reading end
 * of a pipe, which inhibitorHeld later polls and the destructor closes.
 */
#include "support/ScriptedLogind.h"

#include "support/PrivateBus.h"
#include "support/TestSupport.h"

#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

const QString ServiceName = QStringLiteral("org.freedesktop.login1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace

// Takes the manager's calls as they come and keeps them for the test to answer.
class ScriptedLogind::Manager : public QDBusVirtualObject {
public:
    // Only the reference is stored here: m_calls is declared after m_manager, so it is not
    // constructed yet at this point.
    explicit Manager(QMap<QString, QList<Call>>& calls)
        : m_calls(calls)
    {
    }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        if (message.interface() != ManagerInterface)
            return false;
        // Returning true without a reply tells Qt the call is taken, so no automatic error reaches
        // the caller.
        m_calls[message.member()].append(Call { message });
        return true;
    }

private:
    QMap<QString, QList<Call>>& m_calls;
};

// The object's address in the connection name keeps two living instances apart; connectToBus would
// hand back an existing connection for a name already in use.
ScriptedLogind::ScriptedLogind()
    : m_address(TestSupport::privateBusAddress())
    , m_connectionName(QStringLiteral("scripted-logind-%1").arg(quintptr(this)))
    , m_bus(QDBusConnection::connectToBus(m_address, m_connectionName))
    , m_manager(std::make_unique<Manager>(m_calls))
{
    // The object is registered before the service name, so a caller that sees the name already
    // finds the manager behind it.
    m_ready = !m_address.isEmpty() && m_bus.isConnected()
        && (m_bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing)
        && m_bus.registerVirtualObject(ManagerPath, m_manager.get()) && m_bus.registerService(ServiceName);
}

ScriptedLogind::~ScriptedLogind()
{
    m_bus.unregisterObject(ManagerPath);
    QDBusConnection::disconnectFromBus(m_connectionName);
    for (const QList<Call>& calls : std::as_const(m_calls)) {
        for (const Call& call : calls) {
            if (call.inhibitorEnd >= 0)
                ::close(call.inhibitorEnd);
        }
    }
}

int ScriptedLogind::calls(const QString& method) const
{
    return int(m_calls.value(method).size());
}

QList<QVariant> ScriptedLogind::arguments(const QString& method, int call) const
{
    const Call* found = find(method, call);
    return found ? found->message.arguments() : QList<QVariant>();
}

bool ScriptedLogind::grant(const QString& method, int call)
{
    Call* asked = unanswered(method, call);
    if (!asked)
        return false;
    if (method != QStringLiteral("Inhibit")) {
        asked->answered = m_bus.send(asked->message.createReply());
        return asked->answered;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    // The message carries a copy of the writing end: from here on only the caller holds it.
    asked->answered = m_bus.send(asked->message.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]))));
    ::close(ends[1]);
    asked->inhibitorEnd = ends[0];
    return asked->answered;
}

bool ScriptedLogind::refuse(const QString& method, int call, const QString& errorName, const QString& text)
{
    Call* asked = unanswered(method, call);
    if (!asked)
        return false;
    asked->answered = m_bus.send(asked->message.createErrorReply(errorName, text));
    return asked->answered;
}

bool ScriptedLogind::inhibitorHeld(int call) const
{
    const Call* asked = find(QStringLiteral("Inhibit"), call);
    if (!asked || asked->inhibitorEnd < 0)
        return false;
    // Nobody writes to it: the reading end becomes readable at the end of the file, once the last writing
    // end is closed.
    pollfd end { asked->inhibitorEnd, POLLIN, 0 };
    // With a zero timeout poll returns 0 at once while a writing end is open; a hang-up counts as
    // an event even though only POLLIN is asked for.
    return ::poll(&end, 1, 0) == 0;
}

bool ScriptedLogind::reachCaller(const QString& method, int call) const
{
    const Call* asked = find(method, call);
    if (!asked)
        return false;
    // On a received call, service() is the sender's unique bus name, so the ping goes to the very
    // connection that made the call.
    const QDBusMessage ping = QDBusMessage::createMethodCall(asked->message.service(), QStringLiteral("/"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    QDBusPendingCallWatcher answer(m_bus.asyncCall(ping));
    bool answered = false;
    QObject::connect(&answer, &QDBusPendingCallWatcher::finished, [&answered] { answered = true; });
    return TestSupport::waitFor([&answered] { return answered; }) && !answer.isError();
}

ScriptedLogind::Call* ScriptedLogind::unanswered(const QString& method, int call)
{
    auto calls = m_calls.find(method);
    if (calls == m_calls.end() || call < 0 || call >= calls->size() || (*calls)[call].answered)
        return nullptr;
    // The pointer goes into the list, which may reallocate when Manager appends another call, so
    // use it before further events are handled.
    return &(*calls)[call];
}

const ScriptedLogind::Call* ScriptedLogind::find(const QString& method, int call) const
{
    const auto calls = m_calls.constFind(method);
    if (calls == m_calls.constEnd() || call < 0 || call >= calls->size())
        return nullptr;
    return &(*calls)[call];
}
