// The job list's own controls: a row's profile badge and the destination folder's Browse.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

// Two files get one profile; the second row's badge gives that row another, and only that row.
TEST(Journey, TheRowsProfileBadgeChangesThatRowsTargetOnly)
{
    QTemporaryDir inputs;
    // The file dialog hands typed names over in the typed order or, once its folder has been read, sorted;
    // names whose sorted order is their typed order make the rows' order the same either way.
    const QStringList clips { clip(inputs.path(), QStringLiteral("1-kept"), 2),
        clip(inputs.path(), QStringLiteral("2-changed"), 2) };
    ASSERT_FALSE(clips.contains(QString()));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, clips);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    user.click(user.mainWindow(), rowProfileBadge(1));
    chooseProfile(user, Category::CommonVideo, Mp4Mpeg4Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList kept = user.filesInHome(QStringLiteral("/1-kept.mp4"));
    const QStringList changed = user.filesInHome(QStringLiteral("/2-changed.mp4"));
    ASSERT_EQ(kept.size(), 1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(MediaCheck::probe(kept.front()).codecs, (QStringList { QStringLiteral("h264"), QStringLiteral("aac") }));
    EXPECT_EQ(
        MediaCheck::probe(changed.front()).codecs, (QStringList { QStringLiteral("mpeg4"), QStringLiteral("aac") }));
    EXPECT_TRUE(user.quit());
}

TEST(Journey, BrowsePicksTheDestinationAndTheOutputLandsThere)
{
    QTemporaryDir inputs;
    const QString input = clip(inputs.path(), QStringLiteral("elsewhere"), 2);
    ASSERT_FALSE(input.isEmpty());
    JourneyProgram user;
    const QString destination = QDir(user.home()).filePath(QStringLiteral("Chosen Folder"));
    ASSERT_TRUE(QDir().mkpath(destination));
    ASSERT_TRUE(user.start());
    browseDestination(user, destination);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    addVideoFilesForMp4(user, { input });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral("/elsewhere.mp4"));
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(QFileInfo(outputs.front()).absolutePath(), QFileInfo(destination).absoluteFilePath());
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, 2.0, 0.2);
    EXPECT_TRUE(user.quit());
}
