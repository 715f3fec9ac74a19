// DVD sources through the DVD source chooser: a DVD folder converted with a DVD profile at the title's shape,
// a cropped title converted for a phone, an NTSC disc's titles converted in step, a main title that opens
// with a still picture without sound converted in step, a disc image's main movie copied by a backup profile,
// a trimmed main movie copied in step from its trim, a title's second sound track that starts before its picture
// picked and copied trimmed from the trim's start, a disc's titles merged into one backup in step, a trimmed
// film of a title mixing video kept at its rate, a trimmed title's subtitle file burnt in at its cues' times,
// a main title whose files end halfway named at the end of the run, an NTSC main title converted at the 25
// frames a second of a web profile in step, a PAL title converted to DivX and MP3 in AVI and to FLV in step, a
// trimmed title converted for a game console in step, a PAL title of chapters converted at 29.97 frames a second
// for a game console in step, a title trimmed across a still picture with its sound kept in step, a still opening a
// title held with its tone (PAL in FLV, NTSC in MP4, PAL in MP4 in safe mode, copied by the backup profile, and
// trimmed from the start to its end with its sound), a title trimmed after a still laid out before it, a title
// trimmed to its end, from a second or from its start, with
// every picture to its last, a PAL title converted to DivX in safe mode with every picture in step, a late-sound title
// converted with its sound copied in step, and a disc with a damaged title set whose other titles are offered.

#include "JourneySteps.h"

#include "support/FlashBeep.h"
#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace JourneySteps;

namespace {

// The disc folder added for "MP4 Video" and run, the run confirmed at its end. A step that does not
// come is the test's fatal failure.
void convertToMp4(const JourneyProgram& user, const QString& disc)
{
    addDvdFolderForMp4(user, disc);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));
}

// The disc folder's main title converted with the tile of a category for DVD sources (Common Video unless named)
// and run, in safe mode where asked, the run confirmed at its end: the one output whose name ends in the suffix. A
// step that does not come is the test's fatal failure.
enum class Mode { Normal, Safe };
void convertWithDvdProfile(const JourneyProgram& user, const QString& disc, int tile, const QString& suffix,
    QString& output, Category category = Category::DvdCommonVideo, Mode mode = Mode::Normal)
{
    addDvd(user, DvdSource::Folder, disc);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, category, tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    if (mode == Mode::Safe)
        useSafeMode(user);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));
    const QStringList outputs = user.filesInHome(suffix);
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    output = outputs.front();
}

// The title of the disc folder's row (counted from 0) with the tile of a category, trimmed in its video edit window
// (the start's seconds and the end's whole time typed as `trim` takes them). A step that does not come is the test's
// fatal failure.
struct TitleProfile {
    Category category;
    int tile;
    int row;
};
struct TypedTrim {
    QString startSeconds;
    QString end;
};
void trimATitle(const JourneyProgram& user, const QString& disc, const TitleProfile& profile, const TypedTrim& typed)
{
    addDvd(user, DvdSource::Folder, disc);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, profile.category, profile.tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window editor = openDiscTitleEditor(user, profile.row);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    trim(user, editor, typed.startSeconds, typed.end);
    done(user, editor);
}

// Run, the run confirmed at its end: the one output whose name ends in the suffix. A step that does not come is the
// test's fatal failure.
void runToTheOneOutput(const JourneyProgram& user, const QString& suffix, QString& output)
{
    ASSERT_TRUE(runAndConfirm(user));
    const QStringList outputs = user.filesInHome(suffix);
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    output = outputs.front();
}

// trimATitle, then runToTheOneOutput.
void convertATrimmedTitle(const JourneyProgram& user, const QString& disc, const TitleProfile& profile,
    const TypedTrim& typed, const QString& suffix, QString& output)
{
    trimATitle(user, disc, profile, typed);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    runToTheOneOutput(user, suffix, output);
}

// Adds the folder of `title`'s disc for MP4 and trims the title in its edit window from second `startSeconds` to
// `end`, typed as the user types them (trim()). A step that does not come is the test's fatal failure.
void trimForMp4(
    const JourneyProgram& user, const FlashBeep::Title& title, const QString& startSeconds, const QString& end)
{
    addDvdFolderForMp4(user, title.disc);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window editor = openDiscTitleEditor(user, title.title - 1);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    trim(user, editor, startSeconds, end);
    done(user, editor);
}

// The output holds as many flashes as are counted, each with its beep within the seconds given.
void expectFlashesWithTheirBeeps(const QString& output, qsizetype flashes, double within)
{
    const QList<double> apart = FlashBeep::beepsAgainstFlashes(output);
    EXPECT_EQ(apart.size(), flashes);
    for (const double seconds : apart)
        EXPECT_LE(std::abs(seconds), within) << "a beep " << seconds << " s after its flash";
}

// The marks of a copy of the title trimmed from second `start` to `end`, whose sound starts at the trim's start:
// each flash of the trim with its beep, within a frame, at its place from there.
void expectTheTrimsFlashesFromItsStart(
    const FlashBeep::Marks& marks, const FlashBeep::Title& title, double start, double end)
{
    const QList<double> expected = title.flashesOfTrim(start, end);
    ASSERT_EQ(marks.flashes.size(), expected.size())
        << testing::PrintToString(marks.flashes) << " from " << marks.soundStart;
    ASSERT_EQ(marks.beeps.size(), expected.size()) << testing::PrintToString(marks.beeps);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(marks.beeps[i], marks.flashes[i], title.frameSeconds);
        EXPECT_NEAR(marks.flashes[i] - marks.soundStart, expected[i], title.frameSeconds);
    }
}

// The output of a trim of the title from second `start` to `end`, encoded again, which starts at the picture shown at
// the trim (an MP4 by its edit list): each flash of the trim with its beep, within a frame, at its place from there.
void expectTheTrimsFlashesWithTheirBeeps(const QString& output, const FlashBeep::Title& title, double start, double end)
{
    const auto marks = FlashBeep::marks(output);
    ASSERT_TRUE(marks.has_value()) << output.toStdString();
    expectTheTrimsFlashesFromItsStart(*marks, title, start, end);
}

// The still disc's title of `system` that opens with a still picture with a second of a tone, held 2 s more by a
// player, converted whole with the tile of a category for DVD sources (Common Video unless named): the output holds
// the still as a player does, its tone whole, every flash as much later with its beep within a frame, and plays as
// long as the title does in a player, or `statedLonger` more where the writer counts what plays before the first
// picture in its length. A step that does not come is the test's fatal failure.
void convertsAnOpeningStillHeld(FlashBeep::TvSystem system, int tile, const QString& suffix,
    Category category = Category::DvdCommonVideo, double statedLonger = 0, Mode mode = Mode::Normal)
{
    const FlashBeep::Title title = FlashBeep::stillTitle(FlashBeep::StillFirst, system);
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    // The disc's first title, this one, is ticked as its main one.
    QString output;
    convertWithDvdProfile(user, title.disc, tile, suffix, output, category, mode);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const FlashBeep::Still still = FlashBeep::stillOf(FlashBeep::StillFirst, system);
    const double hold = still.playedSeconds - title.frameSeconds;
    EXPECT_NEAR(MediaCheck::probe(output).duration, title.seconds + hold, title.frameSeconds + statedLonger);
    expectFlashesWithTheirBeeps(output, title.flashes.size(), title.frameSeconds);
    const auto marks = FlashBeep::marks(output);
    ASSERT_TRUE(marks.has_value());
    ASSERT_FALSE(marks->flashes.isEmpty());
    EXPECT_NEAR(marks->flashes.front() - marks->pictureStart, title.flashes.front() + hold, title.frameSeconds);
    // The still's tone sounds from the output's first picture for its second.
    ASSERT_FALSE(marks->sounding.isEmpty());
    EXPECT_NEAR(marks->sounding.front().start - marks->pictureStart, 0, title.frameSeconds);
    EXPECT_NEAR(marks->sounding.front().end - marks->sounding.front().start, still.toneSeconds, title.frameSeconds);
    EXPECT_TRUE(user.quit());
}

// The sync disc's folder added with the tile of a category, and the title of the row given ticked beside its main
// title, the third, which comes ticked. A step that does not come is the test's fatal failure.
void addTheSyncDisc(const JourneyProgram& user, const TitleProfile& profile)
{
    addDvd(user, DvdSource::Folder, FlashBeep::syncDisc());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, profile.category, profile.tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    tickDiscTitle(user, profile.row);
}

// The PAL title converted with the tile of Common Video for DVD sources, in safe mode where asked: the output holds
// the codecs named, in any order (FLV lists its streams in the order their first packets come), each beep within half
// a frame of its flash, and every picture of the title to its last. A step that does not come is the test's fatal
// failure.
void convertsThePalTitleInStep(int tile, const QString& suffix, QStringList codecs, Mode mode = Mode::Normal)
{
    const FlashBeep::Title& title = FlashBeep::palTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    QString output;
    convertWithDvdProfile(user, title.disc, tile, suffix, output, Category::DvdCommonVideo, mode);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    QStringList probed = MediaCheck::probe(output).codecs;
    probed.sort();
    codecs.sort();
    EXPECT_EQ(probed, codecs);
    expectFlashesWithTheirBeeps(output, title.flashes.size(), title.frameSeconds / 2);
    // Every picture of the title, its last as well.
    EXPECT_EQ(MediaCheck::videoFrames(output), std::lround(title.seconds / title.frameSeconds));
    EXPECT_TRUE(user.quit());
}

} // namespace

TEST(Journey, ADvdFolderIsConvertedWithADvdProfile)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    ASSERT_TRUE(disc.isValid());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    convertToMp4(user, disc.folder);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    const MediaCheck::Probed probed = MediaCheck::probe(outputs.front());
    EXPECT_TRUE(probed.container.contains(QStringLiteral("mp4")));
    EXPECT_EQ(probed.codecs, (QStringList { QStringLiteral("mpeg4"), QStringLiteral("aac") }));
    // The main title, the disc's longest.
    EXPECT_NEAR(probed.duration, 4.0, 0.3);
    // Shown at the title's 16:9 with its 100 frames (the decoder keeps the last), the first one whole.
    EXPECT_NEAR(MediaCheck::shown(outputs.front()).shape(), 16.0 / 9, 0.02);
    EXPECT_NEAR(MediaCheck::videoFrames(outputs.front()), 100, 1);
    const QList<double> firstFrame
        = MediaCheck::framePsnrs(outputs.front(), TestMedia::videoInput(4, QStringLiteral("720x576")), 1);
    ASSERT_EQ(firstFrame.size(), 1);
    EXPECT_GE(firstFrame.front(), 35);
    EXPECT_TRUE(user.quit());
}

// The main title's middle band, cropped on the edit window's Crop page, for the 852x480 screen (854x480 cut to
// multiples of 4) of a 16:9 phone: the band is 704 of the title's 720 samples wide and 400 of its 576 lines
// high, so it shows much wider than 16:9, and all of it fits within the screen at that shape.
TEST(Journey, ACroppedDiscTitleStaysWithinAPhonesScreenAtItsShape)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    ASSERT_TRUE(disc.isValid());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addDvd(user, DvdSource::Folder, disc.folder);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseGroupedProfile(user, Category::DvdDevices, DvdAndroidGroup, DvdGalaxyS3Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    constexpr int MainTitleRow = 1; // the disc's second title, its longest
    const JourneyProgram::Window editor = openDiscTitleEditor(user, MainTitleRow);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    typeCrop(user, editor, QRect(8, 88, 704, 400));
    done(user, editor);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    const MediaCheck::Shown shown = MediaCheck::shown(outputs.front());
    EXPECT_LE(shown.stored.width(), 852);
    EXPECT_LE(shown.stored.height(), 480);
    EXPECT_EQ(shown.stored.width() % 2, 0);
    EXPECT_EQ(shown.stored.height() % 2, 0);
    EXPECT_NEAR(shown.shape(), 704.0 / 720 * 16 / 9 * 576 / 400, 0.03);
    EXPECT_TRUE(user.quit());
}

// The NTSC disc's titles: on video, on film, and the longest mixing both.
TEST(Journey, AnNtscDiscsTitlesKeepPictureAndSoundTogether)
{
    const QString disc = TestDisc::ntscDisc();
    ASSERT_FALSE(disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    convertToMp4(user, disc);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_FALSE(outputs.isEmpty());
    for (const QString& output : outputs) {
        SCOPED_TRACE(output.toStdString());
        // Within a frame, besides the sound's own frames: the disc's AC-3 and the AAC made from it each end on
        // a whole frame.
        const double rate = MediaCheck::frameRate(output);
        ASSERT_GT(rate, 0);
        EXPECT_NEAR(MediaCheck::videoFrames(output) / rate, MediaCheck::decodedAudioSeconds(output),
            1 / rate + TestDisc::SoundFramesSeconds);
    }
    EXPECT_TRUE(user.quit());
}

// The NTSC disc's longest title plays 2 s of video and then 4 s of film; trimmed to 2 s of its film, it is a
// film, kept at its own rate, whatever the rest of the title is. The output starts at the unit of the disc that
// holds the trim's start, up to a unit (under a second) before it, still in the film.
TEST(Journey, ATrimmedFilmOfAnNtscTitleMixingVideoKeepsTheFilmsOwnRate)
{
    const QString disc = TestDisc::ntscDisc();
    ASSERT_FALSE(disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addDvdFolderForMp4(user, disc);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    constexpr int MixedTitleRow = 3; // the disc's fourth title
    const JourneyProgram::Window editor = openDiscTitleEditor(user, MixedTitleRow);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    trim(user, editor, QStringLiteral("03"), QStringLiteral("000005"));
    done(user, editor);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral("_Title4.mp4"));
    ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    EXPECT_NEAR(MediaCheck::frameRate(outputs.front()), MediaCheck::framesPerSecond(TestDisc::NtscFilmRate), 0.01);
    // Film pictures for as long as it plays, 2 s and up to a unit more; with the film's repeated fields made
    // frames, as the whole title needs, a quarter more.
    const double seconds = MediaCheck::probe(outputs.front()).duration;
    EXPECT_GT(seconds, 2 - 0.1);
    EXPECT_LT(seconds, 2 + 1.0);
    EXPECT_NEAR(MediaCheck::videoFrames(outputs.front()), seconds * 24000 / 1001, 2);
    EXPECT_TRUE(user.quit());
}

// A subtitle file burnt into a title trimmed from 3 to 5 s shows each cue in exactly the pictures of its time
// on the title, from where the output starts, within a frame: the cue before the trim not at all. The output
// starts at the unit of the disc that holds the trim's start, up to a unit before it; where, the title's flash
// at 3 s tells, as none lies in the unit before it.
TEST(Journey, ATrimmedTitlesSubtitleFileIsBurntInAtItsCuesTimes)
{
    const FlashBeep::Title& title = FlashBeep::palTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    QTemporaryDir inputs;
    const QString subtitles = QDir(inputs.path()).filePath(QStringLiteral("holiday.srt"));
    ASSERT_TRUE(TestMedia::writeFile(
        subtitles, "1\n00:00:01,500 --> 00:00:02,500\nBEFORE\n\n2\n00:00:04,200 --> 00:00:04,600\nWITHIN\n"));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addDvdFolderForMp4(user, title.disc);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window editor = openDiscTitleEditor(user, 0);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    trim(user, editor, QStringLiteral("03"), QStringLiteral("000005"));
    burnInSubtitleFile(user, editor, subtitles);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    const QList<FlashBeep::CuePicture> pictures = FlashBeep::cuePictures(outputs.front());
    ASSERT_FALSE(pictures.isEmpty());
    constexpr double TrimStart = 3, Unit = 1;
    const auto flash
        = std::find_if(pictures.begin(), pictures.end(), [](const auto& picture) { return picture.flash; });
    ASSERT_NE(flash, pictures.end());
    ASSERT_TRUE(title.flashes.contains(TrimStart));
    const double start = TrimStart - flash->time;
    EXPECT_LE(start, TrimStart + title.frameSeconds);
    EXPECT_GT(start, TrimStart - Unit);
    const QList<double> wrong
        = FlashBeep::wronglyCued(pictures, { { 4.2 - start, 4.6 - start } }, title.frameSeconds + 0.001);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " pictures drawn wrong, the first at "
                                 << (wrong.isEmpty() ? 0 : wrong.front()) << " s";
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const auto& picture) { return picture.cue; }));
    EXPECT_TRUE(user.quit());
}

// The disc's own subtitle, chosen for the main title on the editor's Subtitle page, is burnt into the pictures
// of its time on the title, in the colours the disc gives it;
// the output keeps every picture of the title.
TEST(Journey, ADiscsOwnSubtitleChosenForItsTitleIsBurntInAtItsTime)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    ASSERT_TRUE(disc.isValid());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addDvdFolderForMp4(user, disc.folder);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    constexpr int SubtitledTitleRow = 1; // the disc's second title, its main one
    const JourneyProgram::Window editor = openDiscTitleEditor(user, SubtitledTitleRow);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    useOwnSubtitle(user, editor);
    done(user, editor);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral("_Title2.mp4"));
    ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    const QList<FlashBeep::CuePicture> pictures = TestDisc::subPicturePictures(outputs.front());
    ASSERT_FALSE(pictures.isEmpty());
    // Each picture whose time holds the subtitle shows it, that at its end aside.
    const QList<double> wrong
        = FlashBeep::wronglyCued(pictures, { { TestDisc::SubPictureStart, TestDisc::SubPictureEnd } }, 0.01);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " pictures drawn wrong, the first at "
                                 << (wrong.isEmpty() ? 0 : wrong.front()) << " s";
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const auto& picture) { return picture.cue; }));
    constexpr int TitlePictures = 4 * 25; // its last too
    EXPECT_EQ(pictures.size(), TitlePictures);
    // The subtitle's red box over the green bar (luma 150) as dark as the disc's red.
    constexpr int RedBoxLuma = 120;
    const QList<int> red = TestDisc::subPictureRedBoxLumas(outputs.front());
    ASSERT_EQ(red.size(), pictures.size());
    for (qsizetype i = 0; i < red.size(); ++i) {
        if (pictures[i].cue) {
            EXPECT_LT(red[i], RedBoxLuma) << "picture " << i << " draws the subtitle in colours not the disc's";
        }
    }
    EXPECT_TRUE(user.quit());
}

// The sync disc's main title, its longest, opens with a still picture without sound: the feature after it
// flashes and beeps together in the output as on the disc, from the first flash to the last.
TEST(Journey, AMainTitleOpeningWithASilentStillKeepsItsFlashesWithTheirBeeps)
{
    const QString disc = FlashBeep::syncDisc();
    ASSERT_FALSE(disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    convertToMp4(user, disc);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    EXPECT_NEAR(
        MediaCheck::probe(outputs.front()).duration, FlashBeep::SyncMuteSeconds + FlashBeep::SyncFeatureSeconds, 0.3);
    const QList<double> apart = FlashBeep::beepsAgainstFlashes(outputs.front());
    EXPECT_EQ(apart.size(), std::size(FlashBeep::SyncFlashSeconds));
    // Within a frame at 25 a second.
    for (const double seconds : apart)
        EXPECT_LE(std::abs(seconds), 0.04) << "a beep " << seconds << " s after its flash";
    EXPECT_TRUE(user.quit());
}

// A title that holds a still picture with a second of a tone inside its chapter, held 2 s more by a player,
// trimmed from 2 to 7 s across the still: the output holds the still as a player does, its tone whole, and each
// flash beeps with it, within a frame, the flash after the still as much later.
TEST(Journey, ATitleTrimmedAcrossAStillWithItsSoundKeepsItsFlashesWithTheirBeeps)
{
    const FlashBeep::Title title = FlashBeep::stillTitle(FlashBeep::StillInChapter);
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    trimForMp4(user, title, QStringLiteral("02"), QStringLiteral("000007"));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // The disc's first title is ticked as its main one, all three being as long.
    tickDiscTitle(user, 0);
    tickDiscTitle(user, title.title - 1);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral("_Title%1.mp4").arg(title.title));
    ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    const QList<double> apart = FlashBeep::beepsAgainstFlashes(outputs.front());
    // The flashes at 3 s and just after 5 s.
    EXPECT_EQ(apart.size(), 2);
    for (const double seconds : apart)
        EXPECT_LE(std::abs(seconds), title.frameSeconds) << "a beep " << seconds << " s after its flash";
    const FlashBeep::Still still = FlashBeep::stillOf(FlashBeep::StillInChapter);
    const double hold = still.playedSeconds - title.frameSeconds;
    const auto marks = FlashBeep::marks(outputs.front());
    ASSERT_TRUE(marks.has_value());
    ASSERT_EQ(marks->flashes.size(), 2);
    EXPECT_NEAR(marks->flashes[1] - marks->flashes[0], title.flashes[2] + hold - title.flashes[1], title.frameSeconds);
    // The still's tone sounds from a second after the flash before it, for its second.
    const double toneStart = marks->flashes[0] + still.start - title.flashes[1];
    const auto tone = std::find_if(marks->sounding.begin(), marks->sounding.end(),
        [&](const auto& sounding) { return std::abs(sounding.start - toneStart) <= title.frameSeconds; });
    ASSERT_NE(tone, marks->sounding.end()) << "no sound from " << toneStart << " s";
    EXPECT_NEAR(tone->end - tone->start, still.toneSeconds, title.frameSeconds);
    EXPECT_TRUE(user.quit());
}

// A PAL title that opens with a held still, converted with "FLV Video" (25 frames a second, MP3 at 44.1 kHz): FLV
// counts the MP3 encoder's lead-in in its length.
TEST(Journey, AStillOpeningATitleIsHeldWithItsToneInAnFlvVideo)
{
    constexpr double Mp3LeadIn = (576 + 529) / 44100.0;
    convertsAnOpeningStillHeld(
        FlashBeep::TvSystem::Pal, DvdFlvTile, QStringLiteral(".flv"), Category::DvdCommonVideo, Mp3LeadIn);
}

// An NTSC title that opens with a held still, converted with "MP4 Video" at its own 29.97 frames a second.
TEST(Journey, AnNtscStillOpeningATitleIsHeldWithItsToneInAnMp4Video)
{
    convertsAnOpeningStillHeld(FlashBeep::TvSystem::Ntsc, DvdMp4Tile, QStringLiteral(".mp4"));
}

// The same PAL title converted with "MP4 Video" in safe mode: the still is held as without it.
TEST(Journey, AStillOpeningATitleIsHeldWithItsToneInSafeMode)
{
    convertsAnOpeningStillHeld(
        FlashBeep::TvSystem::Pal, DvdMp4Tile, QStringLiteral(".mp4"), Category::DvdCommonVideo, 0, Mode::Safe);
}

// The PAL title that opens with a held still copied by "Main Movie Backup": the copy of the disc's picture and sound
// holds the still as a player does, its tone whole, and every flash after it as much later with its beep.
TEST(Journey, AStillOpeningATitleIsHeldWithItsToneInAMainMovieBackup)
{
    convertsAnOpeningStillHeld(
        FlashBeep::TvSystem::Pal, MainMovieBackupTile, QStringLiteral(".mpg"), Category::DvdBackup);
}

// The PAL title that opens with a held still, trimmed to its first 6 s and converted with "MP4 Video": the output
// holds the still, and its sound, the still's tone first, runs with the picture to the trim's end, every flash of the
// trim with its beep.
TEST(Journey, ATitleOpeningWithAStillTrimmedFromItsStartKeepsItsSoundToTheEnd)
{
    const FlashBeep::Title title = FlashBeep::stillTitle(FlashBeep::StillFirst);
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    constexpr double TrimEnd = 6;
    trimForMp4(user, title, QStringLiteral("00"), QStringLiteral("000006"));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    const FlashBeep::Still still = FlashBeep::stillOf(FlashBeep::StillFirst);
    const double hold = still.playedSeconds - title.frameSeconds;
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, TrimEnd + hold, title.frameSeconds);
    EXPECT_NEAR(MediaCheck::soundEndAfterPicture(outputs.front()), 0, title.frameSeconds);
    const auto inTheTrim
        = std::count_if(title.flashes.begin(), title.flashes.end(), [](double flash) { return flash < TrimEnd; });
    expectFlashesWithTheirBeeps(outputs.front(), inTheTrim, title.frameSeconds);
    EXPECT_TRUE(user.quit());
}

// The same title trimmed after its still, from 2 s to 6 s, and converted with "MP4 Video": the run reads the trim from
// the unit that holds its start, and both flashes of the trim come with their beeps within a frame, at their places
// from the trim's start. It had fallen back to mencoder's own seek and failed, its sound a second off; then it started
// at that unit, before the trim.
TEST(Journey, ATitleOpeningWithAStillTrimmedAfterItKeepsItsFlashesWithTheirBeeps)
{
    const FlashBeep::Title title = FlashBeep::stillTitle(FlashBeep::StillFirst);
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    constexpr double TrimStart = 2, TrimEnd = 6;
    trimForMp4(user, title, QStringLiteral("02"), QStringLiteral("000006"));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    expectTheTrimsFlashesWithTheirBeeps(outputs.front(), title, TrimStart, TrimEnd);
    EXPECT_TRUE(user.quit());
}

namespace {

// The chapter title's trim from 0:20 to 0:26, which leaves most of a minute of the title after it.
constexpr double ChapterTrimStart = 20, ChapterTrimEnd = 26;

// The chapter title (or another with its chapters) trimmed so in its edit window and converted with the tile of a DVD
// category, to its one output of `suffix`. A step that does not come is the test's fatal failure.
void convertTheChapterTrim(const JourneyProgram& user, Category category, int tile, const QString& suffix,
    QString& output, const FlashBeep::Title& title = FlashBeep::chapterTitle())
{
    ASSERT_FALSE(title.disc.isEmpty());
    convertATrimmedTitle(user, title.disc, { category, tile, title.title - 1 },
        { QStringLiteral("20"), QStringLiteral("000026") }, suffix, output);
}

} // namespace

namespace {

// How a trim's sound alone is written: its output's suffix and codec, how much later than the trim it may start, and
// how much later than the trim has them its beeps may be heard (behind a block its encoder puts before them).
struct SoundAlone {
    QString suffix;
    QString codec;
    double late = 0;
    double heardLate = 0;
};

// A chapter title's sound alone, trimmed from 0:20 to 0:26 and converted with the tile of the DVD category Audio to
// the output `sound` names: it starts at the trim, or as late as `sound` allows, each beep of the trim at its place
// from there, and lasts as long as the trim.
void convertsTheTrimsSoundAlone(
    int tile, const SoundAlone& sound, const FlashBeep::Title& title = FlashBeep::chapterTitle())
{
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    QString output;
    convertTheChapterTrim(user, Category::DvdAudio, tile, sound.suffix, output, title);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const auto marks = FlashBeep::soundMarks(output);
    ASSERT_TRUE(marks.has_value()) << output.toStdString();
    const QList<double> expected = title.flashesOfTrim(ChapterTrimStart, ChapterTrimEnd);
    ASSERT_EQ(marks->beeps.size(), expected.size()) << testing::PrintToString(marks->beeps);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(marks->beeps[i] - marks->soundStart + (sound.late - sound.heardLate) / 2, expected[i],
            (sound.late + sound.heardLate) / 2 + 0.005);
    }
    const MediaCheck::Probed probed = MediaCheck::probe(output);
    EXPECT_EQ(probed.codecs, QStringList { sound.codec });
    EXPECT_NEAR(probed.duration, ChapterTrimEnd - ChapterTrimStart, 0.05);
    EXPECT_TRUE(user.quit());
}

} // namespace

// The chapter title's sound alone, trimmed from 0:20 to 0:26 and converted with "MP3 Audio". It had started at the
// first sound of the unit that holds the trim, 0.9 s before it.
TEST(Journey, ATitlesSoundTrimmedToMp3StartsAtTheTrim)
{
    convertsTheTrimsSoundAlone(DvdMp3Tile, { QStringLiteral(".mp3"), QStringLiteral("mp3") });
}

// The same trim converted with "AC-3 Audio", the disc's own sound frames copied: the output starts with the first at
// or after the trim, a frame (32 ms) at most after it. It had started with the unit's first sound, 0.85 s before the
// trim, and lasted 6.87 s.
TEST(Journey, ATitlesSoundCopiedToAc3StartsAtTheTrim)
{
    convertsTheTrimsSoundAlone(DvdAc3Tile, { QStringLiteral(".ac3"), QStringLiteral("ac3"), 1536.0 / 48000 });
}

// A home-made disc's title, its chapters as the chapter title's and its sound LPCM, trimmed so and converted with "AC-3
// Audio": mencoder cannot copy LPCM and refused the run, which ended failed. The sound is encoded as AC-3 from the
// trim, each beep at its place, heard as much later as the block AC-3's encoder puts before it.
TEST(Journey, AHomeMadeTitlesSoundConvertedToAc3StartsAtTheTrim)
{
    convertsTheTrimsSoundAlone(DvdAc3Tile, { QStringLiteral(".ac3"), QStringLiteral("ac3"), 0, 256.0 / 48000 },
        FlashBeep::homeMadeChapterTitle());
}

// A bought disc's title whose sound is DTS, its chapters as the chapter title's, trimmed so and converted with "AC-3
// Audio", which copies the title's own sound as it is: the DTS frames from the first at or after the trim, a frame
// (10.7 ms) at most after it, for the trim's length. The copy had started at the unit that holds the trim, 1.2 s
// before it, and lasted 7.2 s.
TEST(Journey, ADtsTitlesSoundCopiedStartsAtTheTrim)
{
    convertsTheTrimsSoundAlone(
        DvdAc3Tile, { QStringLiteral(".ac3"), QStringLiteral("dts"), 512.0 / 48000 }, FlashBeep::dtsChapterTitle());
}

namespace {

// A chapter title converted whole with "MTS Video (MPEG-2)", which copies the title's own sound beside a new picture:
// the sound is AC-3, each beep within a quarter of a frame of its flash, or `later` more after it, and every picture of
// the title is kept. A step that does not come is the test's fatal failure.
void convertsTheTitleToMtsWithAc3InStep(const FlashBeep::Title& title, double later = 0)
{
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    QString output;
    convertWithDvdProfile(user, title.disc, DvdMtsTile, QStringLiteral(".mts"), output);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(MediaCheck::probe(output).codecs, (QStringList { QStringLiteral("mpeg2video"), QStringLiteral("ac3") }));
    const QList<double> apart = FlashBeep::beepsAgainstFlashes(output);
    EXPECT_EQ(apart.size(), title.flashes.size());
    for (const double seconds : apart) {
        EXPECT_GE(seconds, -title.frameSeconds / 4);
        EXPECT_LE(seconds, title.frameSeconds / 4 + later);
    }
    EXPECT_EQ(MediaCheck::videoFrames(output), std::lround(title.seconds / title.frameSeconds));
    EXPECT_TRUE(user.quit());
}

} // namespace

// The DTS title converted so: the run had ended failed, ffmpeg having stamped the DTS frames that mencoder hands over
// in chunks all at one time.
TEST(Journey, ADtsTitleConvertedToMtsKeepsItsSoundInStep)
{
    convertsTheTitleToMtsWithAc3InStep(FlashBeep::dtsChapterTitle());
}

// A title whose sound is MPEG audio converted so: the run had ended failed as the DTS title's had. Its beeps may come
// as much later again as the filter bank of MPEG audio holds its sound back (481 samples), which its decoders place
// differently.
TEST(Journey, AnMpegAudioTitleConvertedToMtsKeepsItsSoundInStep)
{
    convertsTheTitleToMtsWithAc3InStep(FlashBeep::mpegAudioChapterTitle(), 481.0 / 48000);
}

// The chapter title trimmed from 0:20 to 0:26 and converted with "AVI Video (DivX)": AVI holds no edit list, and the
// pictures the run reads before the trim are left out; each flash of the trim comes with its beep within a frame, at
// its place from the trim's start. It had started at the unit that holds the trim, 0.4 s before it.
TEST(Journey, ATitleTrimmedToAviStartsAtTheTrim)
{
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    QString output;
    convertTheChapterTrim(user, Category::DvdCommonVideo, DvdDivxAviTile, QStringLiteral(".avi"), output);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const FlashBeep::Title& title = FlashBeep::chapterTitle();
    expectTheTrimsFlashesWithTheirBeeps(output, title, ChapterTrimStart, ChapterTrimEnd);
    EXPECT_NEAR(MediaCheck::probe(output).duration, ChapterTrimEnd - ChapterTrimStart, title.frameSeconds + 0.05);
    EXPECT_TRUE(user.quit());
}

// A title that plays, between its two features, a still laid out on the disc before its first cell, trimmed after the
// still from 5 s to 8 s and converted with "MP4 Video": a read of the disc cannot reach the unit that holds the trim,
// and the run reads the disc reader's copy of the title from there; both flashes of the trim come with their beeps
// within a frame, at their places from the trim's start. It had fallen back to mencoder's own seek, every beep 0.35 s
// after its flash; then it started at the unit, 0.36 s before the trim.
TEST(Journey, ATitleTrimmedAfterAStillLaidOutBeforeItKeepsItsFlashesWithTheirBeeps)
{
    const FlashBeep::Title title = FlashBeep::stillTitle(FlashBeep::StillInChapter);
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    constexpr double TrimStart = 5, TrimEnd = 8;
    trimForMp4(user, title, QStringLiteral("05"), QStringLiteral("000008"));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // The disc's first title is ticked as its main one, all three being as long.
    tickDiscTitle(user, 0);
    tickDiscTitle(user, title.title - 1);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral("_Title%1.mp4").arg(title.title));
    ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    expectTheTrimsFlashesWithTheirBeeps(outputs.front(), title, TrimStart, TrimEnd);
    EXPECT_TRUE(user.quit());
}

namespace {

// The output of a trim of the feature whose chapters are cells of one VOB from second `trimStart` to its end (1:15):
// it keeps every picture from where it starts, at most a unit before the trim, to the title's last, and every flash
// of the trim with its beep. `outputFrame`: a frame of the profile's new rate, where a picture shows from a frame of
// that rate and the beeps lie within half of one; 0 at the title's own rate.
void expectEveryPictureFromTheTrimToTheEnd(const QString& output, int trimStart, double outputFrame = 0)
{
    const FlashBeep::Title& title = FlashBeep::chapterTitle();
    const auto inTheTrim = std::count_if(
        title.flashes.begin(), title.flashes.end(), [trimStart](double flash) { return flash >= trimStart; });
    expectFlashesWithTheirBeeps(output, inTheTrim, outputFrame > 0 ? outputFrame / 2 + 0.001 : title.frameSeconds);
    const auto marks = FlashBeep::marks(output);
    ASSERT_TRUE(marks.has_value());
    ASSERT_EQ(marks->flashes.size(), inTheTrim);
    // Where the output starts on the title's timeline, by its first flash.
    const double start
        = title.flashes[title.flashes.size() - inTheTrim] - (marks->flashes.front() - marks->pictureStart);
    EXPECT_LE(start, trimStart + title.frameSeconds + outputFrame);
    EXPECT_GT(start, trimStart - 1);
    if (outputFrame > 0)
        EXPECT_NEAR(MediaCheck::videoFrames(output), (title.seconds - start) / outputFrame, 1);
    else
        EXPECT_EQ(MediaCheck::videoFrames(output), std::lround((title.seconds - start) / title.frameSeconds));
}

// The feature trimmed from second `trimStart` to its end and converted with "MP4 Video".
void trimsToTheEndKeepingEveryPicture(int trimStart)
{
    const FlashBeep::Title& title = FlashBeep::chapterTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    trimForMp4(user, title, QStringLiteral("%1").arg(trimStart, 2, 10, QLatin1Char('0')), QStringLiteral("000115"));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    expectEveryPictureFromTheTrimToTheEnd(outputs.front(), trimStart);
    EXPECT_TRUE(user.quit());
}

} // namespace

TEST(Journey, ATitleTrimmedToItsEndKeepsEveryPictureToItsLast)
{
    trimsToTheEndKeepingEveryPicture(10);
}

// The same trim from the title's start: the end left at the title's end had mencoder spin there, and the run ended
// as stalled ten minutes later, short of its last second.
TEST(Journey, ATitleTrimmedFromItsStartToItsEndIsConvertedWhole)
{
    trimsToTheEndKeepingEveryPicture(0);
}

// All three titles of the sync disc (sound 1 s late, a still with a short sound first, a still without sound
// first) ticked and merged with the backup profile: the one file the user gets holds every flash of every title
// with its beep, within a frame.
TEST(Journey, MergedDiscTitlesKeepEveryFlashWithItsBeepInTheJoinedBackup)
{
    ASSERT_FALSE(FlashBeep::syncDisc().isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addTheSyncDisc(user, { Category::DvdBackup, MainMovieBackupTile, 0 });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    tickDiscTitle(user, 1);
    tickMergeTitles(user);
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral(".mpg"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    expectFlashesWithTheirBeeps(outputs.front(), 3 * std::size(FlashBeep::SyncFlashSeconds), 0.04);
    EXPECT_TRUE(user.quit());
}

// The main title of an NTSC disc whose titles flash with a beep, 3 s of video and then film, converted with
// "FLV Video", which makes 25 frames a second: its pictures are repeated and left out to fill the new rate, so
// each flash keeps its beep and the output plays as long as the title.
TEST(Journey, AnNtscMainTitleConvertedAt25FramesASecondKeepsItsFlashesWithTheirBeeps)
{
    const FlashBeep::Title& title = FlashBeep::mixedTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    QString output;
    convertWithDvdProfile(user, title.disc, DvdFlvTile, QStringLiteral(".flv"), output);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_NEAR(MediaCheck::frameRate(output), 25, 0.01);
    // As long as the title within a frame of it and one at 25 a second; each beep within half a frame of its
    // flash.
    EXPECT_NEAR(MediaCheck::probe(output).duration, title.seconds, title.frameSeconds + 1.0 / 25);
    expectFlashesWithTheirBeeps(output, title.flashes.size(), 0.5 / 25);
    EXPECT_TRUE(user.quit());
}

// A PAL title converted with "AVI Video (DivX)": the MP3 encoder's lead-in, which AVI cannot mark, would put
// the sound more than half a frame after its picture.
TEST(Journey, APalTitleConvertedToADivxAviKeepsItsFlashesWithTheirBeeps)
{
    convertsThePalTitleInStep(
        DvdDivxAviTile, QStringLiteral(".avi"), { QStringLiteral("mpeg4"), QStringLiteral("mp3") });
}

// The same in safe mode, whose named decoders read the title as without it: every picture, each flash with its beep.
TEST(Journey, APalTitleConvertedToADivxAviInSafeModeKeepsEveryPictureAndItsFlashesWithTheirBeeps)
{
    convertsThePalTitleInStep(
        DvdDivxAviTile, QStringLiteral(".avi"), { QStringLiteral("mpeg4"), QStringLiteral("mp3") }, Mode::Safe);
}

// A feature whose chapters are cells of one VOB, trimmed from 10 s for 10 s and converted with "Xbox 360 (WMV)",
// whose trim names the disc's decoders: both flashes of the trim come with their beeps within half a frame, the
// output starting at most a unit before the trim.
TEST(Journey, ATrimmedTitleConvertedForTheXboxKeepsItsFlashesWithTheirBeeps)
{
    const FlashBeep::Title& title = FlashBeep::chapterTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    QString output;
    convertATrimmedTitle(user, title.disc, { Category::DvdConsoles, DvdXboxTile, title.title - 1 },
        { QStringLiteral("10"), QStringLiteral("000020") }, QStringLiteral(".wmv"), output);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    constexpr qsizetype TrimmedFlashes = 2; // at 10.28 s and 15.28 s
    expectFlashesWithTheirBeeps(output, TrimmedFlashes, title.frameSeconds / 2);
    const auto marks = FlashBeep::marks(output);
    ASSERT_TRUE(marks.has_value());
    ASSERT_FALSE(marks->flashes.isEmpty());
    const double intoTheTrim = title.flashes[2] - 10;
    EXPECT_GE(marks->flashes.front() - marks->pictureStart, intoTheTrim - title.frameSeconds / 2);
    EXPECT_LT(marks->flashes.front() - marks->pictureStart, intoTheTrim + 1);
    EXPECT_TRUE(user.quit());
}

// The feature of 75 s whose chapters are cells of one VOB, converted with "Sony PSP", which makes 29.97 frames a
// second: each picture is shown from the last frame of that rate starting before it ends, late by anything from
// under a picture to a picture, and its flashes come on every place of the new rate's frames over the title. The
// sound waited a whole frame, and the beeps lay up to 31 ms after their flashes; each now lies within half a frame
// of that rate of its flash.
TEST(Journey, APalTitleConvertedAt2997FramesASecondKeepsItsFlashesWithTheirBeeps)
{
    constexpr double NtscFrame = 1001.0 / 30000;
    const FlashBeep::Title& title = FlashBeep::chapterTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    QString output;
    convertWithDvdProfile(user, title.disc, DvdPspTile, QStringLiteral(".mp4"), output, Category::DvdConsoles);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_NEAR(MediaCheck::frameRate(output), 1 / NtscFrame, 0.01);
    expectFlashesWithTheirBeeps(output, title.flashes.size(), NtscFrame / 2 + 0.001);
    EXPECT_TRUE(user.quit());
}

// The same feature trimmed from 10 s to its end (1:15) and converted with "Sony PSP": the output keeps every picture
// from where it starts, at most a unit before the trim, to the title's last, each flash with its beep within half a
// frame of that rate. It had lost the title's last picture.
TEST(Journey, APalTitleTrimmedToItsEndAt2997FramesASecondKeepsEveryPictureToItsLast)
{
    constexpr double NtscFrame = 1001.0 / 30000;
    constexpr int TrimStart = 10;
    const FlashBeep::Title& title = FlashBeep::chapterTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    QString output;
    convertATrimmedTitle(user, title.disc, { Category::DvdConsoles, DvdPspTile, title.title - 1 },
        { QString::number(TrimStart), QStringLiteral("000115") }, QStringLiteral(".mp4"), output);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    expectEveryPictureFromTheTrimToTheEnd(output, TrimStart, NtscFrame);
    EXPECT_TRUE(user.quit());
}

// A PAL title converted with "FLV Video" at its own 25 frames a second: FLV cannot mark the MP3 encoder's lead-in
// either.
TEST(Journey, APalTitleConvertedToAnFlvVideoKeepsItsFlashesWithTheirBeeps)
{
    convertsThePalTitleInStep(DvdFlvTile, QStringLiteral(".flv"), { QStringLiteral("flv1"), QStringLiteral("mp3") });
}

// The sync disc's title whose sound starts a second after its picture, ticked alone and converted with "MTS Video
// (MPEG-2)", which copies the title's own sound: its frames are kept end to end behind that second, and each beep
// comes within a quarter of a frame of its flash, none of them now and then up to a frame early. The output keeps
// every picture of the title, its last as well.
TEST(Journey, ALateSoundTitleConvertedWithItsSoundCopiedKeepsEveryBeepWithItsFlash)
{
    ASSERT_FALSE(FlashBeep::syncDisc().isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addTheSyncDisc(user, { Category::DvdCommonVideo, DvdMtsTile, FlashBeep::SyncLateSound - 1 });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // The main title comes ticked.
    tickDiscTitle(user, FlashBeep::SyncMuteStill - 1);
    ASSERT_TRUE(runAndConfirm(user));
    const QStringList outputs = user.filesInHome(QStringLiteral(".mts"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    constexpr double QuarterFrame = 0.25 / 25;
    expectFlashesWithTheirBeeps(outputs.front(), std::size(FlashBeep::SyncFlashSeconds), QuarterFrame + 0.001);
    EXPECT_EQ(MediaCheck::videoFrames(outputs.front()), std::lround(FlashBeep::SyncFeatureSeconds * 25));
    EXPECT_TRUE(user.quit());
}

TEST(Journey, ADiscImagesMainMovieIsCopiedByTheBackupProfile)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    ASSERT_TRUE(disc.isValid());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addDvd(user, DvdSource::Image, disc.labelledImage);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::DvdBackup, MainMovieBackupTile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    // The main title's picture and sound, copied unchanged into an MPEG file.
    const QStringList outputs = user.filesInHome(QStringLiteral(".mpg"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    const MediaCheck::Probed probed = MediaCheck::probe(outputs.front());
    EXPECT_TRUE(probed.container.contains(QStringLiteral("mpeg")));
    EXPECT_TRUE(probed.codecs.contains(QStringLiteral("mpeg2video")));
    EXPECT_TRUE(probed.codecs.contains(QStringLiteral("ac3")));
    EXPECT_NEAR(probed.duration, 4.0, 0.5);
    EXPECT_TRUE(user.quit());
}

// The main title of a disc whose titles flash with a beep, 3 s of video and then film, trimmed on the edit
// window's Trim page to seconds 3 to 7 and copied by the backup profile: the copy starts at the trim's start
// and holds each of its flashes with its beep, within a frame, and decodes cleanly.
TEST(Journey, ATrimmedMainMovieBackupStartsAtTheTrimAndKeepsPictureAndSoundInStep)
{
    const FlashBeep::Title& title = FlashBeep::mixedTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    constexpr int MainTitleRow = 1; // the disc's second title, its longest
    QString output;
    convertATrimmedTitle(user, title.disc, { Category::DvdBackup, MainMovieBackupTile, MainTitleRow },
        { QStringLiteral("03"), QStringLiteral("000007") }, QStringLiteral(".mpg"), output);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const auto marks = FlashBeep::marks(output);
    ASSERT_TRUE(marks.has_value());
    expectTheTrimsFlashesFromItsStart(*marks, title, 3, 7);
    EXPECT_EQ(FlashBeep::decodingErrors(output), QString());
    EXPECT_TRUE(user.quit());
}

// The title of the two-track disc whose second sound track starts 0.2 s before its picture, ticked alone, its second
// track picked in its row's audio list, trimmed on the edit window's Trim page to seconds 30 to 36 and copied by the
// backup profile: the copy holds that track, its beeps as long as that track's, and starts at the trim's start, not
// as much before it as the track leads the picture: each flash of the trim at its place from there with its beep,
// the last one's as well, and the picture from a key picture at most a group of pictures after the sound.
TEST(Journey, ATrimmedMainMovieBackupOfASecondTrackStartingEarlyStartsAtTheTrim)
{
    const FlashBeep::Title& title = FlashBeep::secondTrackEarlyTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    const int row = title.title - 1;
    trimATitle(user, title.disc, { Category::DvdBackup, MainMovieBackupTile, row },
        { QStringLiteral("30"), QStringLiteral("000036") });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // The disc's first title is ticked as its main one, both being as long.
    tickDiscTitle(user, 0);
    tickDiscTitle(user, row);
    constexpr int SecondTrack = 1;
    chooseTitleSoundTrack(user, row, SecondTrack);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    QString output;
    runToTheOneOutput(user, QStringLiteral(".mpg"), output);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    const auto marks = FlashBeep::marks(output);
    ASSERT_TRUE(marks.has_value());
    expectTheTrimsFlashesFromItsStart(*marks, title, 30, 36);
    // The longest a DVD's group of pictures lasts at 25 frames a second: 15 frames.
    constexpr double DvdGroupOfPictures = 0.6;
    EXPECT_GE(marks->pictureStart - marks->soundStart, -title.frameSeconds);
    EXPECT_LE(marks->pictureStart - marks->soundStart, DvdGroupOfPictures);
    const QList<double> other = FlashBeep::beepsOfAnotherTrack(
        title, *marks, SecondTrack, marks->soundStart + MediaCheck::probe(output).duration);
    EXPECT_TRUE(other.isEmpty()) << "beeps of another sound track at " << testing::PrintToString(other);
    EXPECT_TRUE(user.quit());
}

// The disc's structure says 4 s of the main title, its files hold about half: the run ends on the error list,
// which names the title's output, and the output stays for the user to judge.
TEST(Journey, AMainTitleShorterThanItsDiscSaysIsNamedAtTheEndOfTheRunAndKept)
{
    QTemporaryDir discs;
    const QString disc = TestDisc::damagedDisc(TestDisc::Damage::MainTitleCutInHalf, false, discs.path());
    ASSERT_FALSE(disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addDvdFolderForMp4(user, disc);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window errors = runToErrorList(user);
    ASSERT_TRUE(errors.isValid()) << "no error list";
    const QStringList lines = errorListText(user, errors).split(u'\n', Qt::SkipEmptyParts);
    user.click(errors, ErrorListCloseButton);
    EXPECT_TRUE(user.waitForWindowGone(errors)) << "the error list stayed";

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo(outputs.front()).fileName().contains(QStringLiteral("_Title2")))
        << outputs.front().toStdString();
    EXPECT_EQ(lines, QStringList { outputs.front() + QStringLiteral("    Abnormal termination, Error Code:-8") });
    // What the cut files hold of the title's 4 s, about half.
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, 2.0, 1.0);
    EXPECT_TRUE(user.quit());
}

// The disc's second title set is damaged: the title it holds is named in a note before the profile is asked
// for, and the disc is added with its other titles, which the chooser then gives a profile.
TEST(Journey, ADiscWithADamagedTitleSetNamesTheLostTitleAndOffersTheOthers)
{
    QTemporaryDir discs;
    const QString disc = TestDisc::damagedDisc(TestDisc::Damage::SecondTitleSetCut, false, discs.path());
    ASSERT_FALSE(disc.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addDvd(user, DvdSource::Folder, disc);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // A message box of two lines, as wide as its heading needs.
    const JourneyProgram::Window note = user.waitForWindow([](const JourneyProgram::Window& window) {
        const QSize size = window.place.size();
        return size.width() >= MessageWidth && size.width() < ChooserWidth && size.height() >= MessageHeight
            && size.height() < MessageHeight + 20;
    });
    ASSERT_TRUE(note.isValid()) << "the title that could not be read was not named";
    EXPECT_FALSE(chooserShown(user)) << "the profile was asked for before the title was named";
    EXPECT_TRUE(saveToGallery(user, note, QStringLiteral("journey-disc-titles-not-added.png")));
    ASSERT_TRUE(confirm(user, note)) << "the note stayed";
    chooseProfile(user, Category::DvdCommonVideo, DvdMp4Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure()) << "the disc's other titles were not offered";
    EXPECT_TRUE(user.quit());
}
