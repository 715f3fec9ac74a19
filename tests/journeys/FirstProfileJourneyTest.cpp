// The same profile and quality slider on a fresh home and later in the same session, as a new list's first
// profile or through a row's profile badge: the engine is given the same rate settings every time.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/TestDisc.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

namespace {

// What the pattern's first group catches in the program's -debug log so far (the engine vectors are logged as
// each run starts), in the order logged.
QStringList logged(const JourneyProgram& user, const QRegularExpression& pattern)
{
    QFile log(QDir(user.dataFolder()).filePath(QStringLiteral("debug.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList caught;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(QString::fromUtf8(log.readAll())))
        caught << match.captured(1);
    return caught;
}

// The video bit rates of mencoder's vectors: "vbitrate=" of lavc and "bitrate=" of x264, never the sound's
// "abitrate=".
QStringList loggedVideoBitrates(const JourneyProgram& user)
{
    static const QRegularExpression videoBitrate(QStringLiteral("(?<![a-z])v?bitrate=(\\d+)"));
    return logged(user, videoBitrate);
}

// The quality scale of ffmpeg's MPEG-4 vectors at variable rate, which the quality level picks.
QStringList loggedQualityScales(const JourneyProgram& user)
{
    static const QRegularExpression scale(QStringLiteral("-qscale:v (\\d+)"));
    return logged(user, scale);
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

// "MP4 Video (MPEG-4)" with its slider at the low stop: chosen as a fresh home's first profile, and again after
// Clear through the row's profile badge, over the first profile "MP4 Video (H.264)" at its normal stop. The
// badge used to leave the row the H.264 profile's level, and so the MPEG-4 vector its normal quality scale.
TEST(Journey, AProfilesQualitySliderCountsWhenARowsBadgeChoosesIt)
{
    QTemporaryDir inputs;
    const QString video = clip(inputs.path(), QStringLiteral("walk"), 2);
    ASSERT_FALSE(video.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start({ QStringLiteral("-debug") }));
    addVideoFiles(user, { video });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfileAtLowQuality(user, Category::CommonVideo, Mp4Mpeg4Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));
    const QStringList first = loggedQualityScales(user);
    ASSERT_FALSE(first.isEmpty()) << "no engine vector logged";

    user.click(user.mainWindow(), ClearButton);
    addVideoFilesForMp4(user, { video });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    user.click(user.mainWindow(), rowProfileBadge(0));
    chooseProfileAtLowQuality(user, Category::CommonVideo, Mp4Mpeg4Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));
    const QStringList both = loggedQualityScales(user);
    ASSERT_GT(both.size(), first.size()) << "no engine vector logged for the second run";

    // The low level's scale, the coarsest.
    const std::string firstRun = first.join(u' ').toStdString();
    EXPECT_EQ(firstRun, QStringList(first.size(), QStringLiteral("10")).join(u' ').toStdString());
    EXPECT_EQ(both.mid(first.size()).join(u' ').toStdString(), firstRun);
    EXPECT_EQ(user.filesInHome(QStringLiteral(".mp4")).size(), 2);
    EXPECT_TRUE(user.quit());
}
