// Files that cannot be read among the added videos: one message names them once loading ends, the others are
// converted; and after the question that a new kind of source asks, such files alone leave the list empty.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace JourneySteps;

namespace {

// The message naming the unreadable files: one line for its heading and one per file make it taller than a
// message of one line. It comes before the chooser of the first profile.
void expectTheUnreadableFilesNamed(const JourneyProgram& user)
{
    const JourneyProgram::Window message = waitForLongMessage(user);
    ASSERT_TRUE(message.isValid()) << "the unreadable files were not named";
    EXPECT_FALSE(chooserShown(user)) << "the profile was asked for before the files were named";
    ASSERT_TRUE(confirm(user, message)) << "the message stayed";
}

} // namespace

TEST(Journey, UnreadableFilesAreNamedAndTheReadableOnesAreConverted)
{
    QTemporaryDir inputs;
    const QStringList unreadable = TestMedia::unreadableVideos(inputs.path());
    ASSERT_EQ(unreadable.size(), 3);
    const QStringList clips { clip(inputs.path(), QStringLiteral("1-readable"), 2),
        clip(inputs.path(), QStringLiteral("2-readable"), 2) };
    ASSERT_FALSE(clips.contains(QString()));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFiles(user, { clips[0], unreadable[0], unreadable[1], clips[1], unreadable[2] });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    expectTheUnreadableFilesNamed(user);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    // Two rows were converted, and nothing of the unreadable files.
    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 2) << outputs.join(u' ').toStdString();
    for (const QString& output : outputs) {
        EXPECT_TRUE(output.endsWith(QStringLiteral("-readable.mp4"))) << output.toStdString();
        EXPECT_NEAR(MediaCheck::probe(output).duration, 2.0, 0.2);
    }
    EXPECT_TRUE(user.quit());
}

TEST(Journey, WhileUnreadableFilesAreNamedTheListShowsItsRowsWithoutTheEmptyListsButton)
{
    QTemporaryDir inputs;
    const QStringList unreadable = TestMedia::unreadableVideos(inputs.path());
    ASSERT_EQ(unreadable.size(), 3);
    const QString readable = clip(inputs.path(), QStringLiteral("readable"), 2);
    ASSERT_FALSE(readable.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    // The empty list's add button, left of where the message stands: its frame on the list's plain ground.
    const QRect buttonLeft(8 + 133, 96 + 140, 130, 180);
    const QByteArray empty = user.greyPixels(user.mainWindow(), buttonLeft);
    ASSERT_FALSE(empty.isEmpty());
    ASSERT_NE(*std::min_element(empty.begin(), empty.end()), *std::max_element(empty.begin(), empty.end()))
        << "the empty list shows no add button there";
    addVideoFiles(user, QStringList { readable } + unreadable);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window message = waitForLongMessage(user);
    ASSERT_TRUE(message.isValid()) << "the unreadable files were not named";
    // One row at the top; below it the list's ground alone.
    const QByteArray below = user.greyPixels(user.mainWindow(), buttonLeft);
    ASSERT_FALSE(below.isEmpty());
    EXPECT_EQ(below, QByteArray(below.size(), below.front())) << "the add button of the empty list is still shown";
    ASSERT_TRUE(confirm(user, message)) << "the message stayed";
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(user.quit());
}

TEST(Journey, OnlyUnreadableFilesInPlaceOfAPhotoFolderAreNamedAndLeaveTheListEmpty)
{
    QTemporaryDir photos;
    ASSERT_TRUE(TestMedia::runFfmpeg(TestMedia::videoInput(1, QStringLiteral("640x480"))
        + QStringList { QStringLiteral("-frames:v"), QStringLiteral("1"),
            QDir(photos.path()).filePath(QStringLiteral("photo1.jpg")) }));
    QTemporaryDir inputs;
    const QStringList unreadable = TestMedia::unreadableVideos(inputs.path());
    ASSERT_EQ(unreadable.size(), 3);
    const QString readable = clip(inputs.path(), QStringLiteral("afterwards"), 2);
    ASSERT_FALSE(readable.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addPhotoFolder(user, photos.path());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    addVideoFilesInPlaceOfTheList(user, unreadable);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    expectTheUnreadableFilesNamed(user);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // The list is empty: a readable file is added without the question, asks for the first profile, and the
    // run converts it alone.
    addVideoFilesForMp4(user, { readable });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));
    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    EXPECT_TRUE(outputs.front().endsWith(QStringLiteral("/afterwards.mp4"))) << outputs.front().toStdString();
    EXPECT_TRUE(user.quit());
}
