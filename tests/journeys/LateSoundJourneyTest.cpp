// A camera's clip whose sound starts half a second after its picture, converted for editing as DV, for an old
// player as AVI with MP3, alone and merged with more of its kind, and as RealMedia with AC-3: each conversion ends
// as done, and its file plays its flashes and beeps in step.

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

// RealMedia lays the sound out from the picture's start too, and cannot mark the block ffmpeg's AC-3 encoder puts
// before the sound (5.8 ms at the profile's 44.1 kHz): each beep came 5.2 ms after its flash. AC-3 codes its blocks
// to the sample: each beep now lies with its flash to within what the measure reads of the clip's own sound.
TEST(Journey, AClipConvertedToRealMediaPlaysEachBeepWithItsFlash)
{
    constexpr double MeasureSlack = 0.002;
    convertsTheClipInStep([](JourneyProgram& user) { chooseProfile(user, Category::CommonVideo, RealMediaTile); },
        QStringLiteral(".rm"), MeasureSlack);
}

// Three clips merged into an Xvid AVI: the merge makes each a part of its own at 23.976 frames a second, the clips'
// rate, and copies the parts one after the other. AVI lays the sound out end to end, and each part's sound outlasts
// its picture by what is left of its last MP3 frame: the second part's beeps came 19 ms after their flashes. Each
// part's beeps now lie within half an MP3 frame of their flashes (at the profile's 44.1 kHz), under half a picture.
TEST(Journey, ClipsMergedIntoAnXvidAviPlayEveryPartsBeepsWithTheirFlashes)
{
    constexpr int Parts = 3;
    constexpr double HalfMp3Frame = 1152 / 44100.0 / 2;
    constexpr double MeasureSlack = 0.002;
    QTemporaryDir inputs;
    QStringList clips;
    for (int part = 1; part <= Parts; ++part) {
        clips << QDir(inputs.path()).filePath(QStringLiteral("part%1.mp4").arg(part));
        ASSERT_TRUE(QFile::copy(FlashBeep::lateSoundFilmClip(), clips.back()));
    }

    JourneyProgram user;
    ASSERT_TRUE(user.start());
    user.click(user.mainWindow(), MergeCheckBox);
    addVideoFiles(user, clips);
    chooseFirstShownProfile(user, FirstShownAviXvidTile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user)) << "the run did not end as done";

    const QStringList outputs = user.filesInHome(QStringLiteral(".avi"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    const QList<double> offsets = FlashBeep::beepsAgainstFlashes(outputs.front());
    ASSERT_EQ(offsets.size(), Parts * qsizetype(std::size(FlashBeep::LateSoundClipFlashes)));
    for (qsizetype i = 0; i < offsets.size(); ++i)
        EXPECT_LE(std::abs(offsets[i]), HalfMp3Frame + MeasureSlack) << "flash " << i + 1 << " has its beep this far";
    ASSERT_TRUE(user.quit());
}
