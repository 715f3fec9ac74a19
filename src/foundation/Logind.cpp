#include "foundation/Logind.h"

#include "VeltProduct.h"
#include "platform/DebugLog.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

namespace Logind {

namespace {

QDBusMessage managerCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"), method);
}

QString reasonOf(const QDBusError& error)
{
    return error.name() + QStringLiteral(": ") + error.message();
}

// Sends the call and hands its answer to `answered` in this thread's event loop; the bus's own time limit
// tells when the answer is missing, since the wait blocks nothing. The watcher outlives whoever asked, so
// that an answer that comes after them is still taken (and what it carries let go); those still waiting
// when the program ends go with the application.
void send(const QDBusConnection& bus, const QDBusMessage& call, std::function<void(const QDBusPendingCall&)> answered)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [answered = std::move(answered)](QDBusPendingCallWatcher* answer) {
            answered(*answer);
            // The answer, and the descriptor it may carry, goes with the watcher.
            answer->deleteLater();
        });
}

// What a refusal shares with the answer to its call.
struct Inhibition {
    bool released = false;
    // logind's inhibitor once it came: the system sleeps again when its descriptor is closed.
    QDBusUnixFileDescriptor inhibitor;
};

class SleepInhibitor : public SystemSuspend::Refusal {
public:
    explicit SleepInhibitor(std::shared_ptr<Inhibition> inhibition)
        : m_inhibition(std::move(inhibition))
    {
    }
    ~SleepInhibitor() override
    {
        m_inhibition->released = true;
        m_inhibition->inhibitor = QDBusUnixFileDescriptor();
    }
    SleepInhibitor(const SleepInhibitor&) = delete;
    SleepInhibitor& operator=(const SleepInhibitor&) = delete;

private:
    std::shared_ptr<Inhibition> m_inhibition;
};

} // namespace

std::unique_ptr<SystemSuspend::Refusal> inhibitSleep(const QDBusConnection& bus, const Failure& failed)
{
    if (!bus.isConnected()) {
        failed(reasonOf(bus.lastError()));
        return nullptr;
    }
    QDBusMessage call = managerCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral(VELT_PRODUCT_NAME) << QStringLiteral("Converting videos")
         << QStringLiteral("block");
    auto inhibition = std::make_shared<Inhibition>();
    send(bus, call, [inhibition, failed](const QDBusPendingCall& answer) {
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = answer;
        if (reply.isError()) {
            failed(reasonOf(reply.error()));
        } else if (inhibition->released) {
            DebugLog::sendNote(
                QStringLiteral("The sleep inhibitor came after it was no longer wanted and is let go at once"));
        } else {
            inhibition->inhibitor = reply.value();
        }
    });
    return std::make_unique<SleepInhibitor>(inhibition);
}

void powerOff(const QDBusConnection& bus, const Failure& failed)
{
    QDBusMessage call = managerCall(QStringLiteral("PowerOff"));
    call << false;
    send(bus, call, [failed](const QDBusPendingCall& answer) {
        if (answer.isError())
            failed(reasonOf(answer.error()));
    });
}

} // namespace Logind
