// A camera's clip whose sound starts half a second after its picture, converted for editing as DV, and for an old
// player as AVI with MP3: each conversion ends as done, and its file plays its flashes and beeps in step.

#include "JourneySteps.h"

#include "support/FlashBeep.h"
#include "support/JourneyProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace JourneySteps;

namespace {

// Adds the camera's clip, chooses a profile with `choose`, runs the list: the run ends as done, and the file it
// writes, named as the clip with `suffix`, plays each beep within `slack` of its flash.
void convertsTheClipInStep(const std::function<void(JourneyProgram&)>& choose, const QString& suffix, double slack)
{
    QTemporaryDir inputs;
    const QString camera = QDir(inputs.path()).filePath(QStringLiteral("camera.mp4"));
    ASSERT_TRUE(QFile::copy(FlashBeep::lateSoundClip(), camera));

    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFiles(user, { camera });
    choose(user);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user)) << "the run did not end as done";

    const QStringList outputs = user.filesInHome(QStringLiteral("/camera") + suffix);
    ASSERT_EQ(outputs.size(), 1);
    const QList<double> offsets = FlashBeep::beepsAgainstFlashes(outputs.front());
    ASSERT_EQ(offsets.size(), qsizetype(std::size(FlashBeep::LateSoundClipFlashes)));
    for (const double offset : offsets)
        EXPECT_LE(std::abs(offset), slack) << "a beep this far from its flash";
    ASSERT_TRUE(user.quit());
}

} // namespace

TEST(Journey, AClipWhoseSoundStartsLateBecomesDvThatPlaysInStep)
{
    convertsTheClipInStep([](JourneyProgram& user) { chooseProfile(user, Category::CommonVideo, DvVideoTile); },
        QStringLiteral(".dv"), FlashBeep::LateSoundClipFrameSeconds);
}

// AVI cannot mark the lead-in ffmpeg's MP3 encoder puts before the sound: without its cut each beep came 15 ms
// before its flash, the picture a frame late and the sound 25 ms late.
TEST(Journey, AClipConvertedToAnXvidAviPlaysEachBeepWithItsFlash)
{
    constexpr double CodingSlack = 0.005;
    convertsTheClipInStep([](JourneyProgram& user) { chooseFirstShownProfile(user, FirstShownAviXvidTile); },
        QStringLiteral(".avi"), CodingSlack);
}
