/*
 * Scans /proc once and picks the processes whose raw command line contains the text, leaving out
 * the calling process.
 */
#include "support/ProcessList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace TestSupport {

QList<pid_t> processesNaming(const QString& text)
{
    QList<pid_t> found;
    const QByteArray wanted = QFile::encodeName(text);
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const pid_t pid = pid_t(entry.toLongLong(&isNumber));
        if (!isNumber || pid == pid_t(QCoreApplication::applicationPid()))
            continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        // Arguments in cmdline are separated by NUL bytes, so a text with a space matches only
        // inside one argument.
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(wanted))
            found.append(pid);
    }
    return found;
}

} // namespace TestSupport
