#pragma once

#include <QString>

// The trim page's times: whole seconds and the hours, minutes and seconds of a time picker, and the
// corrections its two pickers make. A correction changes only the first field that is out of line, so a
// start can stay later than its end (the window's Done refuses that range then).
namespace TrimTimes {

struct ClockTime {
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;

    bool operator==(const ClockTime&) const = default;
};

// Hours = seconds / 3600, minutes = seconds / 60 mod 60, seconds mod 60.
ClockTime FromSeconds(int seconds);
// Hours x 3600 + minutes x 60 + seconds.
int ToSeconds(const ClockTime& time);

// "HH:MM:SS", two digits each, of whole seconds.
QString ClockText(int seconds);

// A start later than the end: the first of its hours, minutes, seconds that is greater than the end's
// becomes the end's. Otherwise the start as it is.
ClockTime CorrectStart(const ClockTime& start, const ClockTime& end);

// An end past the duration (seconds): the first of its fields greater than the duration's becomes the
// duration's. Then an end earlier than the start: the first of its fields smaller than the start's becomes
// the start's.
ClockTime CorrectEnd(const ClockTime& end, const ClockTime& start, int duration);

} // namespace TrimTimes
