/*
 * Converts between whole seconds and clock fields, and pulls a picker's time back to a limit. Both
 * corrections first compare the times as seconds and only then let alignFirst change a single
 * field. No state is kept: times come in and go out as values.
 */
#include "ui/editors/TrimTimes.h"

#include <array>
#include <cstddef>

namespace TrimTimes {

namespace {

std::array<int*, 3> fieldsOf(ClockTime& time)
{
    return { &time.Hours, &time.Minutes, &time.Seconds };
}

std::array<int, 3> valuesOf(const ClockTime& time)
{
    return { time.Hours, time.Minutes, time.Seconds };
}

// Sets the first field of `time` that `outOfLine(field, counterpart)` marks to its counterpart in `limit`.
template <typename Predicate> ClockTime alignFirst(ClockTime time, const ClockTime& limit, Predicate outOfLine)
{
    const std::array<int, 3> bounds = valuesOf(limit);
    // These pointers lead into the by-value parameter, so the caller's time stays as it was.
    const std::array<int*, 3> fields = fieldsOf(time);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (outOfLine(*fields[i], bounds[i])) {
            *fields[i] = bounds[i];
            break;
        }
    }
    return time;
}

ClockTime lowerFirstGreater(const ClockTime& time, const ClockTime& limit)
{
    return alignFirst(time, limit, [](int field, int bound) { return field > bound; });
}

ClockTime raiseFirstSmaller(const ClockTime& time, const ClockTime& limit)
{
    return alignFirst(time, limit, [](int field, int bound) { return field < bound; });
}

} // namespace

ClockTime FromSeconds(int seconds)
{
    // For example, 3725 gives 1 hour, 62 % 60 = 2 minutes and 5 seconds.
    return { seconds / 3600, seconds / 60 % 60, seconds % 60 };
}

int ToSeconds(const ClockTime& time)
{
    return time.Hours * 3600 + time.Minutes * 60 + time.Seconds;
}

ClockTime CorrectStart(const ClockTime& start, const ClockTime& end)
{
    // With start 01:10:50 and end 01:05:20 only the minutes change, giving 01:05:50, which is
    // still past the end.
    return ToSeconds(start) > ToSeconds(end) ? lowerFirstGreater(start, end) : start;
}

ClockTime CorrectEnd(const ClockTime& end, const ClockTime& start, int duration)
{
    ClockTime result = end;
    if (ToSeconds(result) > duration)
        result = lowerFirstGreater(result, FromSeconds(duration));
    // This runs on the already lowered end, so the start has the last word.
    if (ToSeconds(result) < ToSeconds(start))
        result = raiseFirstSmaller(result, start);
    return result;
}

QString ClockText(int seconds)
{
    const ClockTime time = FromSeconds(seconds);
    return QString::asprintf("%02d:%02d:%02d", time.Hours, time.Minutes, time.Seconds);
}

} // namespace TrimTimes
