/*
 * Looks up one named field in a process's /proc status text and returns its number.
 */
#include "support/ProcessMemory.h"

#include <QFile>
#include <QList>

namespace TestSupport {

qint64 statusKiB(const char* name, qint64 pid)
{
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status") : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray field = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line "VmRSS:   1234 kB" loses its name, is trimmed to "1234 kB", and its first word
        // gives 1234.
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace TestSupport
