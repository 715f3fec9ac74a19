#pragma once

#include <QtGlobal>

namespace TestSupport {

// A memory figure of a process from the kernel's status of it, in KiB: "VmRSS" (resident now) or "VmHWM"
// (the peak resident); `pid` 0 is this process. -1 when the process or the figure cannot be read.
qint64 statusKiB(const char* name, qint64 pid = 0);

} // namespace TestSupport
