#pragma once

#include <QList>
#include <QString>

#include <sys/types.h>

namespace TestSupport {

// The processes other than this one whose command line names `text`; an ended process names nothing. For
// the tests of what a killed program leaves running.
QList<pid_t> processesNaming(const QString& text);

} // namespace TestSupport
