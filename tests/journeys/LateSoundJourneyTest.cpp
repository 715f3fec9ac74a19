// A camera's clip whose sound starts half a second after its picture, converted for editing as DV, and for an old
// player as AVI with MP3: each conversion ends as done, and its file plays its flashes and beeps in step.

#include "JourneySteps.h"

#include "support/FlashBeep.h"
#include "support/JourneyProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

TEST(Journey, AClipWhoseSoundStartsLateBecomesDvThatPlaysInStep)
{
    QTemporaryDir inputs;
    const QString camera = QDir(inputs.path()).filePath(QStringLiteral("camera.mp4"));
    ASSERT_TRUE(QFile::copy(FlashBeep::lateSoundClip(), camera));

    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFiles(user, { camera });
    chooseProfile(user, Category::CommonVideo, DvVideoTile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user)) << "the run did not end as done";

    const QStringList outputs = user.filesInHome(QStringLiteral("/camera.dv"));
    ASSERT_EQ(outputs.size(), 1);
    const QList<double> offsets = FlashBeep::beepsAgainstFlashes(outputs.front());
    ASSERT_EQ(offsets.size(), qsizetype(std::size(FlashBeep::LateSoundClipFlashes)));
    for (const double offset : offsets)
        EXPECT_LE(std::abs(offset), FlashBeep::LateSoundClipFrameSeconds) << "a beep this far from its flash";
    ASSERT_TRUE(user.quit());
}

// AVI cannot mark the lead-in ffmpeg's MP3 encoder puts before the sound: without its cut each beep came 15 ms
// before its flash, the picture a frame late and the sound 25 ms late.
TEST(Journey, AClipConvertedToAnXvidAviPlaysEachBeepWithItsFlash)
{
    constexpr double CodingSlack = 0.005;
    QTemporaryDir inputs;
    const QString camera = QDir(inputs.path()).filePath(QStringLiteral("camera.mp4"));
    ASSERT_TRUE(QFile::copy(FlashBeep::lateSoundClip(), camera));

    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFiles(user, { camera });
    chooseFirstShownProfile(user, FirstShownAviXvidTile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user)) << "the run did not end as done";

    const QStringList outputs = user.filesInHome(QStringLiteral("/camera.avi"));
    ASSERT_EQ(outputs.size(), 1);
    const QList<double> offsets = FlashBeep::beepsAgainstFlashes(outputs.front());
    ASSERT_EQ(offsets.size(), qsizetype(std::size(FlashBeep::LateSoundClipFlashes)));
    for (const double offset : offsets)
        EXPECT_LE(std::abs(offset), CodingSlack) << "a beep this far from its flash";
    ASSERT_TRUE(user.quit());
}
