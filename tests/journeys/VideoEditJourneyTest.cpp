// The video edit window: a typed trim and a typed crop, played before Done, give the output its length and
// size, and a camcorder's clip trimmed starts with the trim's own pictures in step; a phone's portrait clip
// plays upright each time the window opens; the preview shows the subtitles that the conversion burns in, in any
// script; a subtitle file with nothing to read is refused as it is chosen; DVD titles, whose pixels are not square,
// play at their 4:3 or 16:9.

#include "JourneySteps.h"

#include "support/FlashBeep.h"
#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/RoundPicture.h"
#include "support/SubtitleRecipes.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace JourneySteps;

namespace {

// The line above the edit window's preview that names the title.
constexpr QPoint EditorTitleLine { 262, 41 };

// One narrow line ("I") all along, as a clip's own subtitles.
const QByteArray OwnLines = "[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 360\n\n"
                            "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
                            "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, "
                            "Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, "
                            "Encoding\nStyle: Default,DejaVu Sans,24,&H00FFFFFF,&H00FFFFFF,&H00000000,&H00000000,"
                            "0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,1\n\n"
                            "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                            "Effect, Text\nDialogue: 0,0:00:00.00,0:00:30.00,Default,,0,0,0,,I\n";

// A Matroska clip of 30 s of black picture with its own subtitle track showing OwnLines, as <folder>/talk.mkv:
// 640 x 360 with one ASS track, or 2560 x 1440 with two sound tracks and a SubRip track.
QString clipWithItsOwnSubtitles(const QString& folder, bool large = false)
{
    QStringList arguments { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        large ? QStringLiteral("color=black:size=2560x1440:rate=5:duration=30")
              : QStringLiteral("color=black:size=640x360:rate=10:duration=30"),
        QStringLiteral("-f"), QStringLiteral("ass"), QStringLiteral("-i"), TestMedia::SubtitleFile };
    if (large) {
        for (const QString& tone :
            { QStringLiteral("sine=frequency=440:duration=30"), QStringLiteral("sine=frequency=660:duration=30") })
            arguments += { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), tone };
        for (const char* input : { "0", "1", "2", "3" })
            arguments += { QStringLiteral("-map"), QString::fromLatin1(input) };
        arguments += { QStringLiteral("-c:a"), QStringLiteral("aac") };
    }
    arguments += { QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
        QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:s"),
        large ? QStringLiteral("srt") : QStringLiteral("ass"), QStringLiteral("-f"), QStringLiteral("matroska") };
    const QString made = TestMedia::ffmpegFixture(
        large ? QStringLiteral("journey-large-own-subtitles.mkv") : QStringLiteral("journey-own-subtitles.mkv"),
        arguments, OwnLines);
    const QString named = QDir(folder).filePath(QStringLiteral("talk.mkv"));
    return !made.isEmpty() && QFile::copy(made, named) ? named : QString();
}

// The box around the text that shows on the black picture in the lower third of the edit window's preview:
// its bright pixels; empty when none shows.
QRect shownText(const JourneyProgram& user, const JourneyProgram::Window& editor)
{
    const QRect lowerThird(EditorPlayArea.left(), EditorPlayArea.top() + EditorPlayArea.height() * 2 / 3,
        EditorPlayArea.width(), EditorPlayArea.height() / 3);
    const QByteArray grey = user.greyPixels(editor, lowerThird);
    const int width = lowerThird.width();
    QRect box;
    for (int i = 0; i < grey.size(); ++i) {
        if (uchar(grey[i]) > 160)
            box |= QRect(i % width, i / width, 1, 1);
    }
    return box;
}

// How wide the text is: from its leftmost to its rightmost bright pixel, 0 when none shows.
int shownTextWidth(const JourneyProgram& user, const JourneyProgram::Window& editor)
{
    return shownText(user, editor).width();
}

// The clip added for MP4, its edit window opened and the subtitle file chosen to be burnt in, then closed.
void chooseSubtitleFileToBurnIn(const JourneyProgram& user, const QString& video, const QString& subtitles)
{
    addVideoFilesForMp4(user, { video });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window choosing = openFirstRowsVideoEditor(user);
    ASSERT_TRUE(choosing.isValid()) << "no video edit window";
    burnInSubtitleFile(user, choosing, subtitles);
}

} // namespace

TEST(Journey, ATypedTrimAndATypedCropKeptThroughPlayShapeTheOutput)
{
    QTemporaryDir inputs;
    const QString input = clip(inputs.path(), QStringLiteral("edited"), 8);
    ASSERT_FALSE(input.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFiles(user, { input });
    // The MP4 of the source's size, so that the output keeps the crop's size.
    chooseProfile(user, Category::HdAndEditing, SourceSizeMp4Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    const JourneyProgram::Window editor = openFirstRowsVideoEditor(user);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    trim(user, editor, QStringLiteral("02"), QStringLiteral("000005"));
    // Every value begins with an odd digit: a box holds what is typed and makes it even only when it is left.
    const QRect crop(10, 30, 160, 100);
    typeCrop(user, editor, crop);
    playAndDone(user, editor);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral("/edited.mp4"));
    ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, 3.0, 0.2);
    EXPECT_EQ(MediaCheck::pictureSize(outputs.front()), crop.size());
    EXPECT_TRUE(user.quit());
}

// A camcorder's clip (an MPEG transport stream) trimmed from 2 s to 7 s in the edit window and converted to MP4: the
// output starts with the trim's own pictures, each flash at its time from the trim's start and its beep with it. The
// engine's seek had landed between key pictures: the flash at 2.16 s was lost.
TEST(Journey, ATrimmedCamcorderClipStartsWithItsOwnPicturesInStep)
{
    constexpr int Start = 2;
    constexpr int End = 7;
    constexpr double Frame = FlashBeep::RecordingFrameSeconds;
    constexpr double MeasureSlack = 0.002;
    QTemporaryDir inputs;
    const QString camcorder = QDir(inputs.path()).filePath(QStringLiteral("camcorder.mts"));
    ASSERT_TRUE(QFile::copy(FlashBeep::recordingClip(FlashBeep::Recording::TransportStream), camcorder));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, { camcorder });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window editor = openFirstRowsVideoEditor(user);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    trim(user, editor, QStringLiteral("0%1").arg(Start), QStringLiteral("00000%1").arg(End));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    done(user, editor);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user)) << "the run did not end as done";

    const QStringList outputs = user.filesInHome(QStringLiteral("/camcorder.mp4"));
    ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    const std::optional<FlashBeep::Marks> marks = FlashBeep::marks(outputs.front());
    ASSERT_TRUE(marks);
    const QList<double> expected = FlashBeep::recordingFlashesOfTrim(Start, End);
    ASSERT_EQ(marks->flashes.size(), expected.size()) << "a flash of the trim is lost";
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(marks->flashes[i] - marks->pictureStart, expected[i], Frame + MeasureSlack) << "flash " << i + 1;
    for (const double offset : FlashBeep::beepsAgainstFlashes(outputs.front()))
        EXPECT_LE(std::abs(offset), Frame) << "a beep this far from its flash";
    EXPECT_TRUE(user.quit());
}

TEST(Journey, APortraitClipPlaysUprightEachTimeTheEditWindowOpens)
{
    QTemporaryDir inputs;
    // Stored 320x180 and turned a quarter clockwise, as phones store portrait clips: shown 180x320.
    const QString portrait = QDir(inputs.path()).filePath(QStringLiteral("portrait.mp4"));
    ASSERT_TRUE(QFile::copy(TestMedia::rotatedClip(90, QStringLiteral("320x180"), 12), portrait));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, { portrait });
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    for (const int opening : { 1, 2 }) {
        SCOPED_TRACE(opening);
        const JourneyProgram::Window editor = openFirstRowsVideoEditor(user);
        ASSERT_TRUE(editor.isValid()) << "no video edit window";
        EXPECT_TRUE(JourneyProgram::waitFor([&] { return playsUprightPortrait(user, editor, EditorPlayArea); }))
            << "the portrait clip did not play upright at its shape";
        done(user, editor);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
    }
    EXPECT_TRUE(user.quit());
}

TEST(Journey, ACropFrameTypedAfterAPortraitClipPlayedOutLiesOnThePicture)
{
    QTemporaryDir inputs;
    // Stored 320x180 and turned a quarter clockwise: shown 180x320, a narrow picture amid black. Long enough
    // that a busy machine sees it play before it ends.
    const QString portrait = QDir(inputs.path()).filePath(QStringLiteral("portrait.mp4"));
    ASSERT_TRUE(QFile::copy(TestMedia::rotatedClip(90, QStringLiteral("320x180"), 40), portrait));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, { portrait });
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    const JourneyProgram::Window editor = openFirstRowsVideoEditor(user);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    // The window plays the clip as it opens: its time bar and clock move on. Four presses of the skip button
    // take it 40 seconds on, past the end, where the preview stops and its button turns back from pause to
    // play.
    const QRect clock(84, 343, 428, 28);
    const QRect playButton(12, 342, 30, 30);
    const QPoint skipButton(46 + 15, 342 + 15);
    const QByteArray firstLook = user.greyPixels(editor, clock);
    ASSERT_FALSE(firstLook.isEmpty());
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return user.greyPixels(editor, clock) != firstLook; }))
        << "the clip did not play";
    const QByteArray pauseButton = user.greyPixels(editor, playButton);
    ASSERT_FALSE(pauseButton.isEmpty());
    for (int press = 0; press < 4; ++press)
        user.click(editor, skipButton);
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return user.greyPixels(editor, playButton) != pauseButton; }))
        << "the clip did not play out";
    // The whole picture: its frame's lines stand just outside it, on the black beside it.
    typeCrop(user, editor, QRect(0, 0, 180, 320));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // 180 x 320 shows 156 x 272 in the 484 x 272 area, from 164 pixels in; a line is 4 pixels thick.
    const int pictureLeft = EditorPlayArea.left() + 164;
    const int pictureRight = pictureLeft + 156;
    const int middle = EditorPlayArea.top() + EditorPlayArea.height() / 2;
    const auto lit = [&](int left) {
        const QByteArray grey = user.greyPixels(editor, QRect(left, middle - 20, 4, 40));
        return std::any_of(grey.begin(), grey.end(), [](char level) { return uchar(level) > 40; });
    };
    EXPECT_TRUE(JourneyProgram::waitFor([&] { return lit(pictureLeft - 4) && lit(pictureRight); }))
        << "the crop frame is not drawn at the picture's sides";
    EXPECT_FALSE(lit(EditorPlayArea.left()));
    EXPECT_FALSE(lit(EditorPlayArea.right() - 3));
    done(user, editor);
    EXPECT_TRUE(user.quit());
}

TEST(Journey, TheEditWindowPreviewsTheSubtitleFileThatIsBurntInInsteadOfTheClipsOwn)
{
    QTemporaryDir inputs;
    const QString video = clipWithItsOwnSubtitles(inputs.path());
    ASSERT_FALSE(video.isEmpty());
    // The file's one line is wide, the clip's own narrow.
    const QString subtitles = QDir(inputs.path()).filePath(QStringLiteral("talk-english.srt"));
    ASSERT_TRUE(
        TestMedia::writeFile(subtitles, "1\n00:00:00,000 --> 00:00:30,000\nA WIDE LINE OF THE SUBTITLE FILE\n"));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    chooseSubtitleFileToBurnIn(user, video, subtitles);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // Opened again, the window previews what the conversion will burn in.
    const JourneyProgram::Window editor = openFirstRowsVideoEditor(user);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    // Judged on the picture that showed a subtitle: the preview moves on, and a later picture may show none.
    int shownWidth = 0;
    ASSERT_TRUE(JourneyProgram::waitWhileProgressing([&] { return (shownWidth = shownTextWidth(user, editor)) > 0; },
        [&] { return user.greyPixels(editor, EditorPreviewControls); }))
        << "no subtitle showed";
    EXPECT_GT(shownWidth, EditorPlayArea.width() / 3) << "the clip's own subtitle showed";
    done(user, editor);
    EXPECT_TRUE(user.quit());
}

// Each file that holds no subtitles to read is refused as it is chosen, with a notice, before any conversion
// could fail on it; a file in a legacy set is then taken without a word, as is one in UTF-8 whose second cue
// holds a stray Latin-1 byte, and the conversion with the latter ends in its output.
TEST(Journey, SubtitleFilesWithNothingToReadAreRefusedAsTheyAreChosen)
{
    QTemporaryDir inputs;
    const QString input = clip(inputs.path(), QStringLiteral("talk"), 2);
    ASSERT_FALSE(input.isEmpty());
    const auto recipes = SubtitleRecipes::make(inputs.path());
    ASSERT_FALSE(recipes.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, { input });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window editor = openFirstRowsVideoEditor(user);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    useSubtitleFile(user, editor);

    QString legacy;
    QString strayByte;
    for (const auto& recipe : recipes) {
        if (recipe.name == u"windows-1250.srt")
            legacy = recipe.path;
        if (recipe.name == u"stray-latin-1.srt")
            strayByte = recipe.path;
        if (!recipe.holdsNothingToRead())
            continue;
        SCOPED_TRACE(recipe.name.toStdString());
        addSubtitleFile(user, editor, recipe.path);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_TRUE(confirmMessage(user)) << "the file was taken without a word";
    }
    ASSERT_FALSE(legacy.isEmpty() || strayByte.isEmpty());
    for (const QString& taken : { legacy, strayByte }) {
        addSubtitleFile(user, editor, taken);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
    }
    done(user, editor);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral("/talk.mp4"));
    ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, 2.0, 0.2);
    EXPECT_TRUE(user.quit());
}

TEST(Journey, DvdTitlesPlayInTheEditWindowAtTheirDisplayShape)
{
    struct Title {
        const char* what;
        RoundPicture::Standard standard;
        QSize aspect;
        const char* picture; // in the gallery
    };
    // Stored at 3:2 and at 5:4.
    for (const Title& title :
        { Title { "NTSC at 4:3", RoundPicture::Standard::Ntsc, { 4, 3 }, "journey-edit-dvd-ntsc-4x3.png" },
            Title { "PAL at 16:9", RoundPicture::Standard::Pal, { 16, 9 }, "journey-edit-dvd-pal-16x9.png" } }) {
        SCOPED_TRACE(title.what);
        const QString disc = TestDisc::roundDisc(title.standard, title.aspect);
        ASSERT_FALSE(disc.isEmpty());
        JourneyProgram user;
        ASSERT_TRUE(user.start());
        addDvdFolderForMp4(user, disc);
        ASSERT_FALSE(testing::Test::HasFatalFailure());

        const JourneyProgram::Window editor = openDiscTitleEditor(user, 0);
        ASSERT_TRUE(editor.isValid()) << "no video edit window";
        // The window opens under the pointer; the user moves it off the picture to watch.
        user.pointAt(editor, EditorTitleLine);
        double shape = 0;
        EXPECT_TRUE(JourneyProgram::waitFor([&] {
            shape = shownDiscShape(user, editor, EditorPlayArea);
            return std::abs(shape - 1) <= RoundWithin;
        })) << "the title showed the disc at "
            << shape;
        EXPECT_TRUE(saveToGallery(user, editor, QString::fromLatin1(title.picture)));
        done(user, editor);
        EXPECT_TRUE(user.quit());
    }
}

TEST(Journey, TheEditWindowPreviewsAJapaneseSubtitleFileOnALargeClipWithItsOwnTrack)
{
    QTemporaryDir inputs;
    const QString video = clipWithItsOwnSubtitles(inputs.path(), true);
    ASSERT_FALSE(video.isEmpty());
    // "こんにちは世界" in Shift-JIS, from half a second on.
    const QString subtitles = QDir(inputs.path()).filePath(QStringLiteral("talk-japanese.srt"));
    ASSERT_TRUE(TestMedia::writeFile(subtitles,
        "1\r\n00:00:00,500 --> 00:00:30,000\r\n\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x90\xA2\x8A\x45\r\n"));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    chooseSubtitleFileToBurnIn(user, video, subtitles);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // Opened again, the window previews the file's line: glyphs, not a stroke, not the clip's own "I", and not
    // the bright moment of a window still being drawn. The player starts slowly on a busy machine: the line is
    // waited for while the preview's controls move.
    const JourneyProgram::Window editor = openFirstRowsVideoEditor(user);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    QRect shown;
    EXPECT_TRUE(JourneyProgram::waitWhileProgressing(
        [&] {
            shown = shownText(user, editor);
            return shown.width() > EditorPlayArea.width() / 10 && shown.height() > 5
                && shown.height() < EditorPlayArea.height() / 6;
        },
        [&] { return user.greyPixels(editor, EditorPreviewControls); }))
        << "the preview is at rest; the text shown last was " << shown.width() << " x " << shown.height() << " pixels";
    done(user, editor);
    EXPECT_TRUE(user.quit());
}
