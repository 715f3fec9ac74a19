// The main window's preview: a Matroska clip and a VP9 WebM played, a snapshot taken with the camera button
// while each plays; a phone's portrait clip played upright, and converted afterwards as the portrait it is;
// a camcorder's wide DV clip, whose pixels are not square, shown and snapped at its 16:9; a clip with a
// subtitle file of its name beside it, previewed without that file's cues while no subtitles are chosen.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/RoundPicture.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace JourneySteps;

namespace {

// The preview panel of the main window (from 599, 87): its play area, Play and the camera button.
constexpr QRect PreviewPlayArea { 599 + 7, 87 + 5, 365, 237 };
// Play, and Stop while a preview plays.
constexpr QPoint PreviewPlayButton { 599 + 24 + 44, 87 + 278 + 16 };
constexpr QPoint PreviewShotButton { 599 + 195 + 41, 87 + 278 + 16 };
// The playing time beside the position bar ("00:00:00").
constexpr QRect PreviewTime { 599 + 331, 87 + 245, 56, 14 };
constexpr QSize ClipSize { 640, 360 };

// A minute of H.264 and AAC in Matroska, as <folder>/<name>.mkv.
QString matroskaClip(const QString& folder, const QString& name)
{
    const QString made = TestMedia::ffmpegFixture(QStringLiteral("journey-preview.mkv"),
        TestMedia::videoInput(60, QStringLiteral("%1x%2").arg(ClipSize.width()).arg(ClipSize.height()))
            + TestMedia::toneInput(60) + TestMedia::h264Options()
            + QStringList { QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"),
                QStringLiteral("-f"), QStringLiteral("matroska") });
    const QString named = QDir(folder).filePath(name + QStringLiteral(".mkv"));
    return !made.isEmpty() && QFile::copy(made, named) ? named : QString();
}

// A screen recording as <folder>/<name>.webm, ten minutes long: the recording repeated, copied without being
// encoded again. It plays on through every step of a journey on a busy machine, so that no step sees the
// preview stopped because the clip ended.
QString longScreenRecording(const QString& folder, const QString& name)
{
    const QString recording = TestMedia::screenRecording();
    if (recording.isEmpty())
        return {};
    const QString made = TestMedia::ffmpegFixture(QStringLiteral("journey-long-screen-recording.webm"),
        { QStringLiteral("-stream_loop"), QStringLiteral("19"), QStringLiteral("-i"), recording, QStringLiteral("-c"),
            QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("webm") });
    const QString named = QDir(folder).filePath(name + QStringLiteral(".webm"));
    return !made.isEmpty() && QFile::copy(made, named) ? named : QString();
}

// The picture in the play area moves: two looks at it differ.
bool previewMoves(const JourneyProgram& user)
{
    const QByteArray before = user.greyPixels(user.mainWindow(), PreviewPlayArea);
    const QByteArray after = user.greyPixels(user.mainWindow(), PreviewPlayArea);
    return !before.isEmpty() && !after.isEmpty() && before != after;
}

// Starts the program and adds the clip for MP4.
void startWith(JourneyProgram& user, const QString& clip)
{
    ASSERT_FALSE(clip.isEmpty());
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, { clip });
}

// Presses the camera button while the preview plays: the picture that came into the snapshot folder, empty
// when none came.
QString snapshot(const JourneyProgram& user)
{
    const QDir snapshots(QDir(user.home()).filePath(QStringLiteral("VeltScreenshots")));
    const auto taken = [&] { return snapshots.entryList({ QStringLiteral("shot*.png") }, QDir::Files); };
    user.click(user.mainWindow(), PreviewShotButton);
    if (!JourneyProgram::waitFor([&] { return !taken().isEmpty(); })) {
        ADD_FAILURE() << "no snapshot in " << snapshots.path().toStdString();
        return {};
    }
    return snapshots.filePath(taken().front());
}

// How many times a preview may play to its end without showing what it is watched for: a preview that plays
// but never shows it fails then, rather than being played on without end.
constexpr int MaxPlays = 3;

// Play in the preview of the current row, until the condition holds. The button stays pressed while the
// player starts, which on a busy machine takes a while (a second press would stop it); it is pressed again
// only once its preview visibly ended: its time had run and is back at its start, as when the clip played
// out before the condition was seen. The wait follows the preview's time and fails when nothing moves, or
// once the preview has ended MaxPlays times without the condition holding. The condition is told how many
// times Play was pressed.
bool playUntil(const JourneyProgram& user, const std::function<bool(int plays)>& condition)
{
    const auto timeShown = [&] { return user.greyPixels(user.mainWindow(), PreviewTime); };
    const QByteArray atStart = timeShown();
    bool ran = false;
    int plays = 1;
    bool playedOut = false;
    user.click(user.mainWindow(), PreviewPlayButton);
    const bool held = JourneyProgram::waitWhileProgressing(
        [&] {
            if (condition(plays))
                return true;
            const QByteArray now = timeShown();
            if (now.isEmpty())
                return false;
            const bool running = now != atStart;
            if (ran && !running) {
                playedOut = plays == MaxPlays;
                if (playedOut)
                    return true;
                user.click(user.mainWindow(), PreviewPlayButton);
                ++plays;
            }
            ran = running;
            return false;
        },
        // Each play shows the clip's times anew; the plays themselves are counted above.
        [&] { return timeShown() + QByteArray::number(plays); });
    if (held && !playedOut)
        return true;
    if (playedOut)
        ADD_FAILURE() << "the preview played to its end " << plays << " times without showing what was watched for";
    else
        ADD_FAILURE() << "the preview's time stopped " << (ran ? "running" : "at its start") << " in play " << plays;
    return false;
}

// Plays the new row in the preview and presses the camera button while it plays: the picture that came into
// the snapshot folder, empty when none came.
QString playAndSnapshot(const JourneyProgram& user)
{
    // Play starts the preview of the new row (a second press would stop it).
    user.click(user.mainWindow(), PreviewPlayButton);
    if (!JourneyProgram::waitFor([&] { return previewMoves(user); })) {
        ADD_FAILURE() << "the preview did not play";
        return {};
    }
    return snapshot(user);
}

} // namespace

TEST(Journey, TheCameraButtonSavesThePlayingPreviewsPictureAndThePreviewPlaysOn)
{
    QTemporaryDir inputs;
    JourneyProgram user;
    startWith(user, matroskaClip(inputs.path(), QStringLiteral("previewed")));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const QString shot = playAndSnapshot(user);
    ASSERT_FALSE(shot.isEmpty());
    // The picture of the clip as it is, whatever the play area's size.
    EXPECT_EQ(MediaCheck::pictureSize(shot), ClipSize);
    EXPECT_TRUE(JourneyProgram::waitFor([&] { return previewMoves(user); }))
        << "the preview stopped after the snapshot";
    EXPECT_TRUE(user.quit());
}

// The player's snapshot filter wrote a black picture for VP9 or tore the player's memory, which then froze
// the picture for good.
TEST(Journey, TheCameraButtonSavesAPictureOfAPlayingVp9WebmAndThePreviewPlaysOnAndAgain)
{
    QTemporaryDir inputs;
    const QString input = longScreenRecording(inputs.path(), QStringLiteral("lecture"));
    JourneyProgram user;
    startWith(user, input);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const auto moving = [&] { return previewMoves(user); };
    const auto timeShown = [&] { return user.greyPixels(user.mainWindow(), PreviewTime); };
    const QByteArray timeAtStart = timeShown();

    const QString shot = playAndSnapshot(user);
    ASSERT_FALSE(shot.isEmpty());
    EXPECT_EQ(MediaCheck::pictureSize(shot), QSize(TestMedia::ScreenRecordingWidth, TestMedia::ScreenRecordingHeight));
    // The clip's picture, not a black or torn one (the test picture's colours change little over time).
    EXPECT_LE(MediaCheck::colourDistance(MediaCheck::frameColour(shot, 0), MediaCheck::frameColour(input, 1)), 16);
    EXPECT_TRUE(JourneyProgram::waitFor(moving)) << "the preview stopped after the snapshot";
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return timeShown() != timeAtStart; })) << "the time did not run";

    // Stop, then Play once the time is back at its start: the clip plays again.
    user.click(user.mainWindow(), PreviewPlayButton);
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return timeShown() == timeAtStart; })) << "the preview did not stop";
    user.click(user.mainWindow(), PreviewPlayButton);
    EXPECT_TRUE(JourneyProgram::waitFor(moving)) << "the preview did not play again";
    EXPECT_TRUE(user.quit());
}

TEST(Journey, APreviewedPortraitClipPlaysUprightAndStillConvertsAfterAutoExpandForAll)
{
    QTemporaryDir inputs;
    // Stored 320x180 and turned a quarter clockwise, as phones store portrait clips: shown 180x320.
    const QString turned = TestMedia::rotatedClip(90, QStringLiteral("320x180"), 12);
    const QStringList portraits { QDir(inputs.path()).filePath(QStringLiteral("assembly.mp4")),
        QDir(inputs.path()).filePath(QStringLiteral("choir.mp4")) };
    for (const QString& portrait : portraits)
        ASSERT_TRUE(QFile::copy(turned, portrait));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFiles(user, portraits);
    // A phone profile of a quick encoder: the conversion is not what is tried here.
    chooseProfile(user, Category::Android, AndroidPhoneTile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    makeRowCurrent(user, 0);
    EXPECT_TRUE(playUntil(user, [&](int) { return playsUprightPortrait(user, user.mainWindow(), PreviewPlayArea); }))
        << "the portrait clip did not play upright at its shape";
    // Stop.
    user.click(user.mainWindow(), PreviewPlayButton);

    // Auto expand for every row, chosen in the other portrait row's edit window.
    const JourneyProgram::Window editor = openRowsVideoEditor(user, 1);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    autoExpandForAll(user, editor);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user)) << "the run did not end with its message";

    for (const QString& portrait : portraits) {
        const QString name = u'/' + QFileInfo(portrait).fileName();
        SCOPED_TRACE(name.toStdString());
        const QStringList outputs = user.filesInHome(name);
        ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
        // The phone's frame, the upright picture at its shape (200x360, sides multiples of 4) padded out to it.
        const MediaCheck::Shown shown = MediaCheck::shown(outputs.front());
        EXPECT_EQ(shown.stored, QSize(640, 360));
        EXPECT_EQ(shown.rotation, 0);
        const QString upright
            = QStringLiteral("movie=%1,transpose=clock,scale=200:360,pad=640:360:220:0").arg(portrait);
        const QList<double> psnrs = MediaCheck::framePsnrs(outputs.front(), { "-f", "lavfi", "-i", upright }, 3);
        EXPECT_EQ(psnrs.size(), 3);
        for (const double psnr : psnrs)
            EXPECT_GT(psnr, 20.0) << "the picture is not the upright portrait padded out";
    }
    EXPECT_TRUE(user.quit());
}

TEST(Journey, AWideNtscDvClipShowsRoundInTheStillAndThePreviewAndIsSnappedAt169)
{
    QTemporaryDir inputs;
    // Stored 720 x 480, a shape of 3:2, and shown at 16:9; long enough to be watched on a loaded machine.
    const QString made = RoundPicture::dvClip(RoundPicture::Standard::Ntsc, { 16, 9 }, 20);
    ASSERT_FALSE(made.isEmpty());
    const QString wedding = QDir(inputs.path()).filePath(QStringLiteral("wedding.dv"));
    ASSERT_TRUE(QFile::copy(made, wedding));
    JourneyProgram user;
    startWith(user, wedding);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    double shape = 0;
    const auto round = [&] { return std::abs(shape - 1) <= RoundWithin; };

    // The row made current shows its picture in the preview.
    makeRowCurrent(user, 0);
    EXPECT_TRUE(JourneyProgram::waitFor([&] {
        shape = shownDiscShape(user, user.mainWindow(), PreviewPlayArea);
        return round();
    })) << "the still showed the disc at "
        << shape;
    EXPECT_TRUE(saveToGallery(user, user.mainWindow(), QStringLiteral("journey-main-still-dv-16x9.png")));

    // Play: the picture moves, and its disc is round; the camera button is pressed once while it plays. On a
    // busy machine the clip can play out before the press is handled, which takes no snapshot: the clip is
    // played again, and the camera pressed again.
    const QDir snapshots(QDir(user.home()).filePath(QStringLiteral("VeltScreenshots")));
    const auto taken = [&] { return snapshots.entryList({ QStringLiteral("shot*.png") }, QDir::Files); };
    bool seenRound = false;
    int snappedInPlay = 0;
    // The picture moves when it differs from the one seen at the last look: the square of the clip moves
    // from frame to frame, the still never does.
    QByteArray before;
    EXPECT_TRUE(playUntil(user,
        [&](int plays) {
            if (!taken().isEmpty())
                return true;
            const QByteArray after = user.greyPixels(user.mainWindow(), PreviewPlayArea);
            shape = before.isEmpty() || before == after ? 0 : RoundPicture::discShape(after, PreviewPlayArea.width());
            before = after;
            if (!round())
                return false;
            if (!seenRound) {
                EXPECT_TRUE(saveToGallery(user, user.mainWindow(), QStringLiteral("journey-main-preview-dv-16x9.png")));
            }
            seenRound = true;
            if (snappedInPlay != plays)
                user.click(user.mainWindow(), PreviewShotButton);
            snappedInPlay = plays;
            return false;
        }))
        << "the playing preview showed the disc at " << shape << (seenRound ? ", and no snapshot came" : "");
    ASSERT_FALSE(taken().isEmpty());
    const QString shot = snapshots.filePath(taken().front());
    const QSize snapped = MediaCheck::pictureSize(shot);
    EXPECT_EQ(snapped.height(), 480);
    EXPECT_NEAR(double(snapped.width()) / snapped.height(), 16.0 / 9, 16.0 / 9 * 0.01) << snapped.width();
    EXPECT_TRUE(user.quit());
}

// People keep a clip's subtitles beside it under its name. Without subtitles chosen the conversion burns in
// none, and the preview shows what the conversion makes: the player must not load that file by itself.
TEST(Journey, APreviewShowsNoSubtitleFileLyingBesideTheClipWhenNoneIsChosen)
{
    QTemporaryDir inputs;
    const QString clip = greyClip(inputs.path(), QStringLiteral("holiday"));
    QFile subtitles(QDir(inputs.path()).filePath(QStringLiteral("holiday.srt")));
    ASSERT_TRUE(subtitles.open(QIODevice::WriteOnly));
    subtitles.write("1\n00:00:00,000 --> 00:00:10,000\nWWWWWWWWWWWWWWWWWWWW\n");
    subtitles.close();
    JourneyProgram user;
    startWith(user, clip);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // The clip is plain mid grey: the white of a cue's letters is the only bright picture it can show.
    double brightest = 0;
    bool greyShown = false;
    EXPECT_TRUE(playUntil(user, [&](int plays) {
        const QByteArray grey = user.greyPixels(user.mainWindow(), PreviewPlayArea);
        if (!grey.isEmpty()) {
            const auto bright = std::count_if(grey.begin(), grey.end(), [](char value) { return uchar(value) > 200; });
            brightest = std::max(brightest, double(bright) / double(grey.size()));
            greyShown = greyShown || midGreyShare(grey) > 0.5;
        }
        // Watched through the whole first play: the cue lasts as long as the clip.
        return plays > 1;
    }));
    EXPECT_TRUE(greyShown) << "the clip's picture never showed";
    EXPECT_LT(brightest, 0.001) << "the preview showed subtitle text";
    EXPECT_TRUE(user.quit());
}
