/*
 * Sends sleep refusals and power-off either to a request installed with setRequest or, when none
 * is, to logind over the system bus. Both ways report failure through the same two log functions:
 * logind gets them as its failure handler, while an installed request hands back its reason in
 * error.
 */
#include "foundation/SystemFunctions.h"

#include "foundation/Logind.h"
#include "platform/DebugLog.h"

#include <QDBusConnection>
#include <QMutex>
#include <QThread>

namespace {

QMutex requestMutex;
SystemShutdown::Request installedRequest;
SystemSuspend::Request installedSuspendRequest;

void reportSleepDenial(const QString& reason)
{
    DebugLog::sendError(QStringLiteral("System sleep is not refused: %1").arg(reason));
}

void reportShutdownRefusal(const QString& reason)
{
    DebugLog::sendError(QStringLiteral("The computer was not shut down: %1").arg(reason));
}

} // namespace

std::unique_ptr<SystemSuspend::Refusal> RefuseSystemSuspend()
{
    SystemSuspend::Request request;
    {
        // Copied under the lock but run after it is released: a request that itself called
        // setRequest would otherwise deadlock on this mutex, which is not recursive.
        QMutexLocker lock(&requestMutex);
        request = installedSuspendRequest;
    }
    if (!request)
        return Logind::inhibitSleep(QDBusConnection::systemBus(), reportSleepDenial);
    QString error;
    std::unique_ptr<SystemSuspend::Refusal> refusal = request(error);
    if (!refusal)
        reportSleepDenial(error);
    return refusal;
}

void ShutdownComputer()
{
    SystemShutdown::Request request;
    {
        QMutexLocker lock(&requestMutex);
        request = installedRequest;
    }
    if (!request) {
        Logind::powerOff(QDBusConnection::systemBus(), reportShutdownRefusal);
        return;
    }
    QString error;
    if (!request(error))
        reportShutdownRefusal(error);
}

unsigned GetProcessorCount()
{
    // The floor is applied while the number is still signed; a -1 converted first would become a
    // huge count.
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
