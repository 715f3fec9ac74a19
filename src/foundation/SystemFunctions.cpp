#include "foundation/SystemFunctions.h"

#include "VeltProduct.h"
#include "platform/DebugLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QMutex>
#include <QThread>

namespace {

QMutex requestMutex;
SystemShutdown::Request installedRequest;
SystemSuspend::Request installedSuspendRequest;

// logind's PowerOff, not interactive: no authentication dialog, and inhibitors are respected.
bool logindPowerOff(QString& error)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("PowerOff"));
    call << false;
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 10000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    error = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
    return false;
}

// logind's sleep inhibitor: held as long as its file descriptor stays open.
class LogindSleepInhibitor : public SystemSuspend::Refusal {
public:
    explicit LogindSleepInhibitor(QDBusUnixFileDescriptor descriptor)
        : m_descriptor(std::move(descriptor))
    {
    }

private:
    QDBusUnixFileDescriptor m_descriptor;
};

std::unique_ptr<SystemSuspend::Refusal> logindInhibitSleep(QString& error)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral(VELT_PRODUCT_NAME) << QStringLiteral("Converting videos")
         << QStringLiteral("block");
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 10000);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        const auto descriptor = qvariant_cast<QDBusUnixFileDescriptor>(reply.arguments().constFirst());
        if (descriptor.isValid())
            return std::make_unique<LogindSleepInhibitor>(descriptor);
        error = QStringLiteral("the inhibitor came without a file descriptor");
        return nullptr;
    }
    error = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
    return nullptr;
}

} // namespace

std::unique_ptr<SystemSuspend::Refusal> RefuseSystemSuspend()
{
    SystemSuspend::Request request;
    {
        QMutexLocker lock(&requestMutex);
        request = installedSuspendRequest;
    }
    QString error;
    std::unique_ptr<SystemSuspend::Refusal> refusal = request ? request(error) : logindInhibitSleep(error);
    if (!refusal)
        DebugLog::sendError(QStringLiteral("System sleep is not refused: %1").arg(error));
    return refusal;
}

void ShutdownComputer()
{
    SystemShutdown::Request request;
    {
        QMutexLocker lock(&requestMutex);
        request = installedRequest;
    }
    QString error;
    const bool accepted = request ? request(error) : logindPowerOff(error);
    if (!accepted)
        DebugLog::sendError(QStringLiteral("The computer was not shut down: %1").arg(error));
}

unsigned GetProcessorCount()
{
    return unsigned(std::max(1, QThread::idealThreadCount()));
}

int GetWindowsVersion()
{
    return 0;
}

namespace SystemShutdown {

void setRequest(Request request)
{
    QMutexLocker lock(&requestMutex);
    installedRequest = std::move(request);
}

} // namespace SystemShutdown

namespace SystemSuspend {

void setRequest(Request request)
{
    QMutexLocker lock(&requestMutex);
    installedSuspendRequest = std::move(request);
}

} // namespace SystemSuspend
