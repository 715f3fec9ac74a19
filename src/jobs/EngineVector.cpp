/*
 * Turns a built command into the plain pointer array an engine takes, and reads the display aspect
 * back out of such an array. Read checks the count before Join writes any pointer, and logs the
 * line only once every entry has passed. The pointers still belong to the command. DisplayShape
 * relies on a null after the last entry, which Read does not write, so the caller passes a zeroed
 * array.
 */
#include "jobs/EngineVector.h"

#include "commands/base/ConverterCmd.h"
#include "jobs/JobResult.h"
#include "platform/DebugLog.h"

#include <QString>

#include <cstdio>

namespace EngineVector {

bool Join(const ConverterCmd::TCmdBase& vector, const char** arguments, QByteArray& joined)
{
    for (int i = 0; i < vector.GetArgCount(); ++i) {
        arguments[i] = vector.GetArg(unsigned(i));
        // The entries before an empty one are already in both outputs, so a caller drops them on
        // false.
        if (!*arguments[i])
            return false;
        joined += arguments[i];
        joined += ' ';
    }
    return true;
}

int Read(const ConverterCmd::TCmdBase& vector, bool echo, const char** arguments)
{
    const int count = vector.GetArgCount();
    if (count < 1 || count > MaxArguments)
        return JobResult::BadArgumentCount;
    QByteArray joined;
    if (!Join(vector, arguments, joined))
        return JobResult::EmptyArgument;
    DebugLog::send(QString::fromUtf8(joined));
    if (echo) {
        std::fwrite("\r\n", 1, 2, stdout);
        std::fwrite(joined.constData(), 1, size_t(joined.size()), stdout);
        std::fwrite("\r\n", 1, 2, stdout);
        std::fflush(stdout);
    }
    return JobResult::Success;
}

QSize DisplayShape(const char* const* arguments)
{
    QByteArray aspect;
    // Looking one entry ahead skips a final "-aspect" without a value; of several, the last
    // counts.
    for (int i = 0; arguments[i] && arguments[i + 1]; ++i) {
        if (qstrcmp(arguments[i], "-aspect") == 0)
            aspect = arguments[i + 1];
    }
    bool widthRead = false;
    bool heightRead = false;
    if (const qsizetype colon = aspect.indexOf(':'); colon >= 0) {
        const int width = aspect.left(colon).toInt(&widthRead);
        const int height = aspect.mid(colon + 1).toInt(&heightRead);
        return widthRead && heightRead && width > 0 && height > 0 ? QSize(width, height) : QSize();
    }
    // A ratio counted in ten-thousandths, finer than any frame's pixels.
    const double ratio = aspect.toDouble(&widthRead);
    // For example, "1.7778" becomes 17778 by 10000.
    return widthRead && ratio > 0 && ratio < 100 ? QSize(qRound(ratio * 10000), 10000) : QSize();
}

} // namespace EngineVector
