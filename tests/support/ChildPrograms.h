#pragma once

#include <QStringList>

namespace TestSupport {

// The names of the programs this process has started and that have not yet been reaped, sorted; read
// from /proc, so that a test sees which engines run at once and that none is left behind.
QStringList childPrograms();

} // namespace TestSupport
