#include "foundation/SystemFunctions.h"

#include "platform/DebugLog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMutex>
#include <QThread>

namespace {

QMutex requestMutex;
SystemShutdown::Request installedRequest;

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

} // namespace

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
