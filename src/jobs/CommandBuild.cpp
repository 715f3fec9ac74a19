/*
 * Runs a command's build step and, when it fails, turns the errors reported meanwhile into one
 * line for the logs.
 */
#include "jobs/CommandBuild.h"

#include "jobs/FailureLog.h"
#include "platform/DebugLog.h"

namespace CommandBuild {

bool Run(const QString& key, const QString& subject, TEngineLog* failureLog, const std::function<bool()>& build)
{
    QStringList reasons;
    bool built = false;
    {
        // The capture covers the build alone: its errors are copied out before the block ends, and
        // the summary line is sent after it.
        const DebugLog::ErrorCapture capture;
        built = build();
        reasons = capture.Errors();
    }
    if (built)
        return true;
    const QString line = FailureLine(key, subject, reasons);
    DebugLog::sendError(line);
    if (failureLog) {
        failureLog->StartRecordLog();
        failureLog->WriteLine((line + u'\n').toUtf8().constData());
        failureLog->StopRecordLog();
    }
    return false;
}

QString FailureLine(const QString& key, const QString& subject, const QStringList& reasons)
{
    // A build whose steps gave no reason is still named with what it was for.
    const QString why = reasons.isEmpty() ? QStringLiteral("the command gave no reason") : reasons.join(u"; ");
    // The three-argument arg() fills all places in one pass, so a "%1" inside a path or reason
    // stays as it is.
    return QStringLiteral("The command %1 could not be built for %2: %3").arg(key, subject, why);
}

} // namespace CommandBuild
