#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace TestSupport {

// A program this process has started and that has not yet been reaped.
struct ChildProgram {
    qint64 pid = 0;
    QString name;
};

// This process's children as /proc shows them, so that a test sees which engines run at once and that
// none is left behind.
QList<ChildProgram> childProcesses();
// Their names, sorted.
QStringList childPrograms();

} // namespace TestSupport
