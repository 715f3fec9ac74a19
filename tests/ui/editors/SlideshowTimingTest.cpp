/*
 * Checks the arithmetic that ties the interval between pictures to the video's length, in both
 * directions, and the text forms of durations and intervals.
 */
#include "ui/editors/SlideshowTiming.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace SlideshowTiming;

TEST(SlideshowTiming, DurationsAreHoursMinutesSeconds)
{
    EXPECT_EQ(FormatDuration(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(FormatDuration(3725), QStringLiteral("01:02:05"));
    EXPECT_EQ(FormatDuration(7450), QStringLiteral("02:04:10"));
    EXPECT_EQ(FormatDuration(360000), QStringLiteral("100:00:00"));
}

TEST(SlideshowTiming, VideoLengthOfPicturesAtAnInterval)
{
    // The expected seconds follow (interval + 1) x pictures - 1, rounded and held at 0 or above:
    // 5.7 with 30 pictures gives 6.7 x 30 - 1 = 200, and no pictures give 0, not -1.
    struct Case {
        double interval;
        size_t pictures;
        uint64_t seconds;
    };
    const Case cases[] = {
        { 2.0, 10, 29 }, { 4.0, 25, 124 }, { 4.0, 0, 0 }, { 8.0, 20, 179 }, { 5.7, 30, 200 }, { -0.45, 20, 10 },
        { 2.25, 2, 6 }, // 5.5 rounds up
        { -3.0, 4, 0 }, // a stored interval below -1 gives no negative length
    };
    for (const Case& c : cases)
        EXPECT_EQ(VideoSeconds(c.interval, c.pictures), c.seconds) << c.interval << " x " << c.pictures;
}

TEST(SlideshowTiming, FittingIntervalIsWrittenWithTwoDecimalsAndAPointInEveryLocale)
{
    // German writes a decimal comma, so formatting or reading by the default locale would fail
    // below. That default is process-wide and is put back for later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatInterval(FittingInterval(179, 20)), QStringLiteral("8.00"));
    EXPECT_EQ(FormatInterval(FittingInterval(200, 30)), QStringLiteral("5.70"));
    EXPECT_EQ(FormatInterval(FittingInterval(10, 20)), QStringLiteral("-0.45"));
    EXPECT_EQ(FormatInterval(3.5), QStringLiteral("3.50"));
    EXPECT_DOUBLE_EQ(ReadInterval(QStringLiteral("5.70")), 5.7);
    EXPECT_DOUBLE_EQ(ReadInterval(QStringLiteral("-0.45")), -0.45);
    QLocale::setDefault(saved);
}
