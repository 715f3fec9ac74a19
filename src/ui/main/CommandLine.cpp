/*
 * Decodes the process arguments and looks through them for the debug switch.
 */
#include "ui/main/CommandLine.h"

#include "platform/DebugLog.h"

#include <QFile>

Q_LOGGING_CATEGORY(lcCommandLine, "velt.commandline", QtWarningMsg)

namespace CommandLine {

QStringList RawArguments(int argc, char** argv)
{
    QStringList arguments;
    // A null entry becomes an empty string, so list positions still match argv.
    for (int i = 0; i < argc; ++i)
        arguments.append(argv[i] ? QFile::decodeName(argv[i]) : QString());
    return arguments;
}

void Scan(const QStringList& arguments)
{
    DebugLog::setEnabled(false);
    for (const QString& argument : arguments) {
        qCDebug(lcCommandLine).noquote() << argument;
        // The comparison is exact and case-sensitive: "-Debug" does not match.
        if (argument == u"-debug") {
            DebugLog::setEnabled(true);
            DebugLog::clear();
            return;
        }
    }
}

} // namespace CommandLine
