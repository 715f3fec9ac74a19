// The main window's preview: a Matroska clip played, a snapshot taken with the camera button while it plays;
// a phone's portrait clip played upright, and converted afterwards as the portrait it is.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

namespace {

// The preview panel of the main window (from 599, 87): its play area, Play and the camera button.
constexpr QRect PreviewPlayArea { 599 + 7, 87 + 5, 365, 237 };
constexpr QPoint PreviewPlayButton { 599 + 24 + 44, 87 + 278 + 16 };
constexpr QPoint PreviewShotButton { 599 + 195 + 41, 87 + 278 + 16 };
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

} // namespace

TEST(Journey, TheCameraButtonSavesThePlayingPreviewsPictureAndThePreviewPlaysOn)
{
    QTemporaryDir inputs;
    const QString input = matroskaClip(inputs.path(), QStringLiteral("previewed"));
    ASSERT_FALSE(input.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, { input });
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // The picture moves: two looks at it differ.
    const auto moving = [&] {
        const QByteArray before = user.greyPixels(user.mainWindow(), PreviewPlayArea);
        const QByteArray after = user.greyPixels(user.mainWindow(), PreviewPlayArea);
        return !before.isEmpty() && !after.isEmpty() && before != after;
    };
    // Play starts the preview of the new row (a second press would stop it).
    user.click(user.mainWindow(), PreviewPlayButton);
    ASSERT_TRUE(JourneyProgram::waitFor(moving)) << "the preview did not play";

    const QDir snapshots(QDir(user.home()).filePath(QStringLiteral("VeltScreenshots")));
    const auto taken = [&] { return snapshots.entryList({ QStringLiteral("shot*.png") }, QDir::Files); };
    user.click(user.mainWindow(), PreviewShotButton);
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return !taken().isEmpty(); }))
        << "no snapshot in " << snapshots.path().toStdString();
    // The picture of the clip as it is, whatever the play area's size.
    EXPECT_EQ(MediaCheck::pictureSize(snapshots.filePath(taken().front())), ClipSize);
    // The preview plays on after the snapshot.
    EXPECT_TRUE(JourneyProgram::waitFor(moving)) << "the preview stopped after the snapshot";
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
    chooseProfile(user, Category::Android, SamsungGalaxyS3Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    makeRowCurrent(user, 0);
    user.click(user.mainWindow(), PreviewPlayButton);
    EXPECT_TRUE(JourneyProgram::waitFor([&] { return playsUprightPortrait(user, user.mainWindow(), PreviewPlayArea); }))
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
        // The phone's frame, the upright picture at its shape (404x720) padded out to it.
        const MediaCheck::Shown shown = MediaCheck::shown(outputs.front());
        EXPECT_EQ(shown.stored, QSize(1280, 720));
        EXPECT_EQ(shown.rotation, 0);
        const QString upright
            = QStringLiteral("movie=%1,transpose=clock,scale=404:720,pad=1280:720:438:0").arg(portrait);
        const QList<double> psnrs = MediaCheck::framePsnrs(outputs.front(), { "-f", "lavfi", "-i", upright }, 3);
        EXPECT_EQ(psnrs.size(), 3);
        for (const double psnr : psnrs)
            EXPECT_GT(psnr, 20.0) << "the picture is not the upright portrait padded out";
    }
    EXPECT_TRUE(user.quit());
}
