// A photo folder with music: the slideshow editor's music, then Run.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

TEST(Journey, APhotoFolderWithMusicBecomesASlideshowVideo)
{
    QTemporaryDir photos;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(TestMedia::runFfmpeg(TestMedia::videoInput(1, QStringLiteral("640x480"))
            + QStringList { QStringLiteral("-frames:v"), QStringLiteral("1"),
                QDir(photos.path()).filePath(QStringLiteral("photo%1.jpg").arg(i)) }));
    }
    const QString music = TestMedia::mp3Tone(4);
    ASSERT_FALSE(music.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addPhotoFolder(user, photos.path());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window editor = openFirstRowsSlideshowEditor(user);
    ASSERT_TRUE(editor.isValid()) << "no slideshow editor";
    addMusicAndClose(user, editor, music);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    const MediaCheck::Probed probed = MediaCheck::probe(outputs.front());
    EXPECT_EQ(probed.codecs, (QStringList { QStringLiteral("h264"), QStringLiteral("aac") }));
    // Three photos at the editor's 4-second interval with their transitions, as the editor shows it.
    EXPECT_NEAR(probed.duration, 14.0, 0.5);
    EXPECT_NEAR(MediaCheck::toneFrequency(outputs.front()), 440.0, 20.0);
    EXPECT_TRUE(user.quit());
}
