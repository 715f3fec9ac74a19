// A new list's first profile on a fresh home and the same choice later in the same session: the engine is
// given the same video bit rate both times.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/TestDisc.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace JourneySteps;

namespace {

// The video bit rates of the engine vectors the program has logged so far with -debug, in the order run.
QStringList loggedVideoBitrates(const JourneyProgram& user)
{
    QFile log(QDir(user.dataFolder()).filePath(QStringLiteral("debug.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // mencoder's "vbitrate=" of lavc and "bitrate=" of x264; never the sound's "abitrate=".
    static const QRegularExpression videoBitrate(QStringLiteral("(?<![a-z])v?bitrate=(\\d+)"));
    QStringList rates;
    for (const QRegularExpressionMatch& match : videoBitrate.globalMatch(QString::fromUtf8(log.readAll())))
        rates << match.captured(1);
    return rates;
}

} // namespace

// "MP4 Video (MPEG-4)" for a disc with the quality slider untouched: its normal rate, 1500 kbit/s, the first
// time as after Clear (the first time used to get the profile's minimum).
TEST(Journey, ADiscsFirstProfileOnAFreshHomeGivesTheBitRateItGivesAfterClear)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    ASSERT_TRUE(disc.isValid());
    JourneyProgram user;
    ASSERT_TRUE(user.start({ QStringLiteral("-debug") }));
    addDvdFolderForMp4(user, disc.folder);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));
    const QStringList first = loggedVideoBitrates(user);
    ASSERT_FALSE(first.isEmpty()) << "no engine vector logged";

    user.click(user.mainWindow(), ClearButton);
    addDvdFolderForMp4(user, disc.folder);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));
    const QStringList both = loggedVideoBitrates(user);
    ASSERT_GT(both.size(), first.size()) << "no engine vector logged for the second run";

    const std::string firstRun = first.join(u' ').toStdString();
    EXPECT_EQ(firstRun, QStringList(first.size(), QStringLiteral("1500")).join(u' ').toStdString());
    EXPECT_EQ(both.mid(first.size()).join(u' ').toStdString(), firstRun);
    // Both runs' outputs are there.
    EXPECT_EQ(user.filesInHome(QStringLiteral(".mp4")).size(), 2);
    EXPECT_TRUE(user.quit());
}
