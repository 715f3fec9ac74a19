/*
 * Formats trace lines in fixed buffers for the log, and shows the last system error in a box.
 */
#include "platform/EngineDiagnostics.h"

#include "platform/DebugLog.h"
#include "platform/MessageBoxPresenter.h"
#include "platform/SystemError.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int TraceLimit = 1024;

} // namespace

void TraceLog(const char* function, int line, const char* format, ...)
{
    char message[TraceLimit];
    va_list values;
    va_start(values, format);
    std::vsnprintf(message, sizeof message, format, values);
    va_end(values);

    // A line longer than the limit is cut, as the header says.
    char entry[TraceLimit];
    // The prefix shares the limit, so a message that nearly fills it loses its end and the line
    // feed.
    if (std::snprintf(entry, sizeof entry, "<%s(%d)>-%s\n", function, line, message) < 0)
        return;
    DebugLog::send(QString::fromUtf8(entry));
}

void ShowLastErrorBox()
{
    // Read here because the error belongs to the calling thread.
    const int code = SystemError::lastCode();
    MessageBoxPresenter::show(SystemError::lastText(), QStringLiteral("Error(%1)").arg(code));
}
