/*
 * Checks the conversion between seconds and clock times, and the corrections that hold a trim's
 * start and end against each other and the duration. The corrections work on single fields, not on
 * the whole time, so several expected results are still out of order.
 */
#include "ui/editors/TrimTimes.h"

#include <gtest/gtest.h>

using TrimTimes::ClockTime;

TEST(TrimTimes, SecondsAndClockTimesConvertBothWays)
{
    struct Case {
        int seconds;
        ClockTime time;
    };
    const Case cases[] = {
        { 0, { 0, 0, 0 } },
        { 59, { 0, 0, 59 } },
        { 330, { 0, 5, 30 } },
        { 3600, { 1, 0, 0 } },
        { 86399, { 23, 59, 59 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimTimes::FromSeconds(c.seconds), c.time) << c.seconds;
        EXPECT_EQ(TrimTimes::ToSeconds(c.time), c.seconds) << c.seconds;
    }
}

TEST(TrimTimes, AStartLaterThanTheEndLowersOnlyItsFirstGreaterField)
{
    // Fields are compared from the hours down, and the first that differs decides: 00:00:59
    // against 00:01:00 stays, as its minutes are already lower.
    struct Case {
        ClockTime start;
        ClockTime end;
        ClockTime corrected;
    };
    const Case cases[] = {
        { { 1, 30, 0 }, { 1, 20, 0 }, { 1, 20, 0 } },
        // Only the hours: the start stays later than the end.
        { { 2, 59, 0 }, { 1, 10, 0 }, { 1, 59, 0 } },
        { { 0, 0, 45 }, { 0, 0, 30 }, { 0, 0, 30 } },
        { { 0, 1, 0 }, { 0, 1, 0 }, { 0, 1, 0 } },
        { { 0, 0, 59 }, { 0, 1, 0 }, { 0, 0, 59 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimTimes::CorrectStart(c.start, c.end), c.corrected) << TrimTimes::ToSeconds(c.start);
}

TEST(TrimTimes, AnEndIsLoweredToTheDurationThenRaisedToTheStart)
{
    // The duration is in seconds and is compared as a clock time: 330 is 00:05:30, so an end of
    // 00:07:10 has only its minutes lowered and becomes 00:05:10, keeping its own seconds.
    struct Case {
        ClockTime end;
        ClockTime start;
        int duration;
        ClockTime corrected;
    };
    const Case cases[] = {
        { { 0, 7, 10 }, { 0, 0, 0 }, 330, { 0, 5, 10 } },
        { { 0, 0, 10 }, { 0, 0, 40 }, 3600, { 0, 0, 40 } },
        { { 1, 0, 0 }, { 0, 0, 0 }, 3600, { 1, 0, 0 } },
        { { 1, 0, 1 }, { 0, 0, 0 }, 3600, { 1, 0, 0 } },
        // Lowered to 00:00:00 by the hours, then raised by the minutes only.
        { { 1, 0, 0 }, { 0, 20, 30 }, 3599, { 0, 20, 0 } },
        { { 0, 0, 0 }, { 0, 0, 0 }, 0, { 0, 0, 0 } },
        { { 0, 3, 0 }, { 0, 0, 0 }, 0, { 0, 0, 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimTimes::CorrectEnd(c.end, c.start, c.duration), c.corrected) << TrimTimes::ToSeconds(c.end);
}
