// The video edit window: a typed trim and a typed crop, played before Done, give the output its length and
// size; a phone's portrait clip plays upright each time the window opens; the preview shows the subtitles that
// the conversion burns in; a subtitle file with nothing to read is refused as it is chosen; DVD titles, whose
// pixels are not square, play at their 4:3 or 16:9.

#include "JourneySteps.h"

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

// A Matroska clip of 30 s of black picture with its own ASS subtitle track: one narrow line ("I") all along.
QString clipWithItsOwnSubtitles(const QString& folder)
{
    const QByteArray ownLines = "[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 360\n\n"
                                "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
                                "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, "
                                "Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, "
                                "Encoding\nStyle: Default,DejaVu Sans,24,&H00FFFFFF,&H00FFFFFF,&H00000000,&H00000000,"
                                "0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,1\n\n"
                                "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                                "Effect, Text\nDialogue: 0,0:00:00.00,0:00:30.00,Default,,0,0,0,,I\n";
    const QString made = TestMedia::ffmpegFixture(QStringLiteral("journey-own-subtitles.mkv"),
        { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("color=black:size=640x360:rate=10:duration=30"), QStringLiteral("-f"), QStringLiteral("ass"),
            QStringLiteral("-i"), TestMedia::SubtitleFile, QStringLiteral("-c:v"), QStringLiteral("libx264"),
            QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"),
            QStringLiteral("yuv420p"), QStringLiteral("-c:s"), QStringLiteral("ass"), QStringLiteral("-f"),
            QStringLiteral("matroska") },
        ownLines);
    const QString named = QDir(folder).filePath(QStringLiteral("talk.mkv"));
    return !made.isEmpty() && QFile::copy(made, named) ? named : QString();
}

// How wide the text is that shows on the black picture in the lower third of the edit window's preview: from
// its leftmost to its rightmost bright pixel, 0 when none shows.
int shownTextWidth(const JourneyProgram& user, const JourneyProgram::Window& editor)
{
    const QRect lowerThird(EditorPlayArea.left(), EditorPlayArea.top() + EditorPlayArea.height() * 2 / 3,
        EditorPlayArea.width(), EditorPlayArea.height() / 3);
    const QByteArray grey = user.greyPixels(editor, lowerThird);
    const int width = lowerThird.width();
    int left = width;
    int right = -1;
    for (int i = 0; i < grey.size(); ++i) {
        if (uchar(grey[i]) > 160) {
            left = std::min(left, i % width);
            right = std::max(right, i % width);
        }
    }
    return right < left ? 0 : right - left + 1;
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

TEST(Journey, TheEditWindowPreviewsTheSubtitleFileThatIsBurntInInsteadOfTheClipsOwn)
{
    QTemporaryDir inputs;
    const QString video = clipWithItsOwnSubtitles(inputs.path());
    ASSERT_FALSE(video.isEmpty());
    // The file's one line is wide, the clip's own narrow.
    const QString subtitles = QDir(inputs.path()).filePath(QStringLiteral("talk-english.srt"));
    ASSERT_TRUE(TestMedia::writeFile(subtitles, "1\n00:00:00,000 --> 00:00:30,000\nWIDE LINE OF THE FILE\n"));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, { video });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window choosing = openFirstRowsVideoEditor(user);
    ASSERT_TRUE(choosing.isValid()) << "no video edit window";
    burnInSubtitleFile(user, choosing, subtitles);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // Opened again, the window previews what the conversion will burn in.
    const JourneyProgram::Window editor = openFirstRowsVideoEditor(user);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    ASSERT_TRUE(JourneyProgram::waitFor([&] { return shownTextWidth(user, editor) > 0; })) << "no subtitle showed";
    EXPECT_GT(shownTextWidth(user, editor), EditorPlayArea.width() / 3) << "the clip's own subtitle showed";
    done(user, editor);
    EXPECT_TRUE(user.quit());
}

// Each file that holds no subtitles to read is refused as it is chosen, with a notice, before any conversion
// could fail on it; a file in a legacy set is then taken, and the conversion with it ends in its output.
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
    for (const auto& recipe : recipes) {
        if (recipe.name == u"windows-1250.srt")
            legacy = recipe.path;
        if (recipe.refusal != SubtitleRecipes::Refusal::NoSubtitles)
            continue;
        SCOPED_TRACE(recipe.name.toStdString());
        addSubtitleFile(user, editor, recipe.path);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_TRUE(confirmMessage(user)) << "the file was taken without a word";
    }
    ASSERT_FALSE(legacy.isEmpty());
    addSubtitleFile(user, editor, legacy);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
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
        addDvd(user, DvdSource::Folder, disc);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        chooseProfile(user, Category::DvdCommonVideo, DvdMp4Tile);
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
