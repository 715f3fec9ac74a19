/*
 * Finds this process's direct children by scanning the numbered folders of /proc for stat files
 * whose parent pid is its own; the name list is drawn from that same scan.
 */
#include "support/ChildPrograms.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace TestSupport {

QList<ChildProgram> childProcesses()
{
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    QList<ChildProgram> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        // "pid (name) state ppid ...": the name may hold blanks and parentheses, so it ends at the last ")".
        const QByteArray line = stat.readAll();
        const qsizetype nameStart = line.indexOf('(');
        const qsizetype nameEnd = line.lastIndexOf(')');
        if (nameStart < 0 || nameEnd < nameStart)
            continue;
        // Past the ") " come the state and then the parent pid: "41 (a) b) S 7 ..." gives "S" at 0
        // and "7" at 1.
        const QList<QByteArray> rest = line.mid(nameEnd + 2).split(' ');
        if (rest.size() > 1 && rest[1] == self)
            children.append({ pid, QString::fromUtf8(line.mid(nameStart + 1, nameEnd - nameStart - 1)) });
    }
    return children;
}

QStringList childPrograms()
{
    QStringList names;
    for (const ChildProgram& child : childProcesses())
        names << child.name;
    // Sorted by name, the result no longer depends on pids; duplicates stay.
    names.sort();
    return names;
}

} // namespace TestSupport
