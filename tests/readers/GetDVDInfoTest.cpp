/*
 * Checks how the DVD reader turns a disc into titles, streams, a main title and a log. Some tests
 * read the generated holiday disc; others put a hand-made record into the scripted module, which
 * allows codes and title mixes that disc does not have. Both go through one helper that runs a new
 * reader with a throwaway log and returns the result, the disc and the log text together. The last
 * tests call the reader's helper functions directly, without any disc. The scripts and the default
 * locale outlive a single read, so tests set them before reading and must not rely on what was
 * there before.
 */
#include "readers/GetDVDInfo.h"

#include "DiscTestSupport.h"
#include "items/CompactDiscInfo.h"
#include "support/TestDisc.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Read {
    bool ok = false;
    CompactDiscInfo disc;
    QString log;
};

// The log is copied into the result before the temporary folder is removed on return. If the
// reader wrote no log, the text stays empty, and that is not treated as an error.
Read read(const QString& path, const QString& language = QStringLiteral("English"))
{
    QTemporaryDir logs;
    const QString logPath = logs.filePath(QStringLiteral("titlelog.log"));
    TGetDVDInfo reader;
    reader.PreferredAudioLanguage = language;
    Read result;
    result.ok = reader.Read(path, result.disc, logPath);
    QFile log(logPath);
    if (log.open(QIODevice::ReadOnly))
        result.log = QString::fromUtf8(log.readAll());
    return result;
}

// Lists the language of each track marked as default, in track order. Comparing the list with a
// single name therefore also proves that no second track was marked.
QStringList defaults(const MediaFileInfo& title)
{
    QStringList marked;
    for (uint32_t i = 0; i < title.m_AudioCount; ++i) {
        if (title.m_Audio[i].m_Default)
            marked.append(title.m_Audio[i].m_Language);
    }
    return marked;
}

// The record is linked here, after the test has finished the disc, so changes made to the disc
// later need another call. The path names no real disc; it only has to be non-empty, because an
// empty one makes the read fail.
Read readScripted(FakeDiscModules& modules, ScriptedDisc& disc)
{
    modules.iforead().disc = disc.disc();
    return read(QStringLiteral("/media/disc"));
}

} // namespace

// The four paths are different ways to the same disc, so each must give the same titles. Only the
// stored path differs.
TEST(GetDVDInfo, ReadsTheHolidayDiscFromItsFolderVideoTsAndImages)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    for (const QString& path : { fixture.folder, fixture.videoTs, fixture.labelledImage, fixture.unlabelledImage }) {
        SCOPED_TRACE(path.toStdString());
        const Read result = read(path);
        ASSERT_TRUE(result.ok);
        const CompactDiscInfo& disc = result.disc;
        EXPECT_EQ(disc.m_DiscPath, path);
        EXPECT_EQ(disc.m_VolumeName, QString()); // only drives have labels here
        ASSERT_EQ(disc.m_TitleCount, 3u);
        // The main title is an index from 0, while title numbers start at 1. Of the lengths 1, 4
        // and 2 seconds, the first belongs to a title that is no candidate, so the 4-second title
        // wins: index 1, number 2.
        EXPECT_EQ(disc.m_MainTitle, 1);
        const uint32_t durations[] = { 1, 4, 2 };
        const bool candidates[] = { false, true, true };
        for (uint32_t i = 0; i < 3; ++i) {
            const MediaFileInfo& title = disc.m_Titles[i];
            EXPECT_EQ(title.m_TitleNo, int(i) + 1);
            EXPECT_EQ(title.m_Duration, durations[i]);
            EXPECT_EQ(title.m_Checked, i == 1);
            EXPECT_EQ(title.m_IsMainCandidate, candidates[i]);
            ASSERT_EQ(title.m_VideoCount, 1u);
            EXPECT_EQ(title.m_Video[0].m_Width, 720);
            EXPECT_EQ(title.m_Video[0].m_Height, 576);
            EXPECT_EQ(title.m_Video[0].m_FrameRate, "25");
            EXPECT_EQ(title.m_Video[0].m_AspectRatio, "16:9");
            ASSERT_EQ(title.m_AudioCount, 2u);
            for (uint32_t a = 0; a < 2; ++a) {
                // The AC3 tracks count from 128, so the second track of each title has 129. The
                // subtitle checked below counts from 0 instead.
                EXPECT_EQ(title.m_Audio[a].m_ID, 128 + int(a));
                EXPECT_EQ(title.m_Audio[a].m_Codec, "AC3");
                EXPECT_EQ(title.m_Audio[a].m_SampleRate, 48000);
                EXPECT_EQ(title.m_Audio[a].m_Channels, "2");
                EXPECT_EQ(title.m_Audio[a].m_Duration, int(durations[i]));
            }
            EXPECT_EQ(title.m_Audio[0].m_Language, "English");
            EXPECT_EQ(title.m_Audio[1].m_Language, "German");
            // English is the helper's default preference, and exactly one track may carry the
            // mark.
            EXPECT_EQ(defaults(title), QStringList { "English" });
            ASSERT_EQ(title.m_SubtitleCount, i == 1 ? 1u : 0u);
        }
        EXPECT_EQ(disc.m_Titles[1].m_Subtitle[0].m_Language, "French");
        EXPECT_EQ(disc.m_Titles[1].m_Subtitle[0].m_ID, 0);
        EXPECT_TRUE(result.log.contains("Title 2: 00:00:04")) << result.log.toStdString();
    }
}

// German is the second track of each title, so this passes only if the language decides and not
// the order of the tracks.
TEST(GetDVDInfo, PrefersTheOptionsAudioLanguage)
{
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    ASSERT_TRUE(fixture.isValid());
    const Read result = read(fixture.folder, QStringLiteral("German"));
    ASSERT_TRUE(result.ok);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(defaults(result.disc.m_Titles[i]), QStringList { "German" });
}

// Each failure has its own cause: a folder without a disc, a record without titles, no record at
// all, and an empty path.
TEST(GetDVDInfo, NoDiscNoTitlesOrAnEmptyPathFail)
{
    QTemporaryDir empty;
    EXPECT_FALSE(read(empty.path()).ok);

    FakeDiscModules modules;
    ScriptedDisc none;
    EXPECT_FALSE(readScripted(modules, none).ok);
    // A record without titles is still a record, so the reader has to give it back even though the
    // read fails.
    EXPECT_EQ(modules.iforead().freeCalls, 1);
    modules.iforead().disc = nullptr;
    EXPECT_FALSE(read(QStringLiteral("/media/disc")).ok);
    // The count stays at 1, because a null record leaves nothing to free.
    EXPECT_EQ(modules.iforead().freeCalls, 1);

    // This disc has a valid title, so the empty path is the only thing left that can make the read
    // fail.
    ScriptedDisc disc;
    disc.addTitle(10);
    modules.iforead().disc = disc.disc();
    // The earlier reads left their path in the script; without clearing it the last check would
    // see that old value.
    modules.iforead().readPath.clear();
    EXPECT_FALSE(read(QString()).ok);
    EXPECT_EQ(modules.iforead().readPath, "");
}

// The third number of a video record selects the picture size: 0 to 3 are known, and 3 halves both
// sides of the full picture, as in 352 by 288 for PAL. An unknown standard or size gives 0 by 0,
// and an unknown rate or aspect gives an empty text. Each value falls back on its own: size 4
// loses the picture size but keeps "25" and "16:9".
TEST(GetDVDInfo, PictureSizesRatesAndAspectsFromTheirCodes)
{
    struct Case {
        IforeadVideo video;
        uint32_t frameRate;
        int width, height;
        const char* rate;
        const char* aspect;
    };
    const Case cases[] = {
        { { IFOREAD_STANDARD_PAL, IFOREAD_ASPECT_16_9, 0 }, IFOREAD_FRAME_RATE_25, 720, 576, "25", "16:9" },
        { { IFOREAD_STANDARD_PAL, IFOREAD_ASPECT_4_3, 1 }, IFOREAD_FRAME_RATE_25, 704, 576, "25", "4:3" },
        { { IFOREAD_STANDARD_PAL, IFOREAD_ASPECT_4_3, 2 }, IFOREAD_FRAME_RATE_25, 352, 576, "25", "4:3" },
        { { IFOREAD_STANDARD_PAL, IFOREAD_ASPECT_4_3, 3 }, IFOREAD_FRAME_RATE_25, 352, 288, "25", "4:3" },
        { { IFOREAD_STANDARD_NTSC, IFOREAD_ASPECT_4_3, 0 }, IFOREAD_FRAME_RATE_2997, 720, 480, "29.97", "4:3" },
        { { IFOREAD_STANDARD_NTSC, IFOREAD_ASPECT_4_3, 1 }, IFOREAD_FRAME_RATE_2997, 704, 480, "29.97", "4:3" },
        { { IFOREAD_STANDARD_NTSC, IFOREAD_ASPECT_4_3, 2 }, IFOREAD_FRAME_RATE_2997, 352, 480, "29.97", "4:3" },
        { { IFOREAD_STANDARD_NTSC, 1, 3 }, 0, 352, 240, "", "" },
        { { 2, IFOREAD_ASPECT_16_9, 0 }, 2, 0, 0, "", "16:9" },
        { { IFOREAD_STANDARD_PAL, IFOREAD_ASPECT_16_9, 4 }, IFOREAD_FRAME_RATE_25, 0, 0, "25", "16:9" },
    };
    FakeDiscModules modules;
    ScriptedDisc disc;
    // Each case becomes one title, in order, so the result's title i belongs to case i. The
    // reference is used up before the next addTitle can move the titles.
    for (const Case& c : cases) {
        IforeadTitle& title = disc.addTitle(60);
        title.frameRate = c.frameRate;
        disc.setVideo(title, c.video);
    }
    const Read result = readScripted(modules, disc);
    ASSERT_TRUE(result.ok);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Video& video = result.disc.m_Titles[i].m_Video[0];
        EXPECT_EQ(video.m_Width, cases[i].width);
        EXPECT_EQ(video.m_Height, cases[i].height);
        EXPECT_EQ(video.m_FrameRate, cases[i].rate);
        EXPECT_EQ(video.m_AspectRatio, cases[i].aspect);
        EXPECT_EQ(video.m_Duration, 60);
    }
}

// The module leaves out the titles it could not read: the others keep their numbers on the disc, the main
// title is ticked by its place among them, and the lost ones are named in disc order.
TEST(GetDVDInfo, TitlesKeepTheirNumbersOnTheDiscAndTheUnreadableOnesAreNamed)
{
    FakeDiscModules modules;
    ScriptedDisc disc;
    // Readable and unreadable titles draw from one counter. The six calls hand out 1 to 6, which
    // leaves 1, 3 and 6 for the readable titles and 2, 4 and 5 for the lost ones.
    disc.addTitle(60);
    disc.addUnreadableTitle();
    disc.addTitle(120);
    disc.addUnreadableTitle();
    disc.addUnreadableTitle();
    disc.addTitle(30);
    const Read result = readScripted(modules, disc);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.disc.m_TitleCount, 3u);
    const int numbers[] = { 1, 3, 6 };
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(result.disc.m_Titles[i].m_TitleNo, numbers[i]) << i;
    // The longest candidate is the 120-second title. Its number on the disc is 3, but its index
    // among the readable titles is 1, and the index is what is stored.
    EXPECT_EQ(result.disc.m_MainTitle, 1);
    EXPECT_TRUE(result.disc.m_Titles[1].m_Checked);
    EXPECT_EQ(result.disc.m_UnreadableTitles, (QList<int32_t> { 2, 4, 5 }));
}

// Unknown codes must not drop a track: it stays in the list with an empty codec or language, or a
// sample rate of 0. For languages, a space ends the code, so "fr x" is French, while "jaxx" is not
// cut down to its first two letters and stays unnamed.
TEST(GetDVDInfo, AudioAndSubtitleRecordsFromTheirCodes)
{
    struct Case {
        IforeadAudio audio;
        const char* codec;
        const char* language;
        int sampleRate;
    };
    const Case cases[] = {
        { { 128, IFOREAD_AUDIO_AC3, { 'e', 'n' }, IFOREAD_SAMPLE_RATE_48000, 6 }, "AC3", "English", 48000 },
        { { 1, IFOREAD_AUDIO_MPEG1, { 'd', 'e' }, IFOREAD_SAMPLE_RATE_48000, 2 }, "MPEG1", "German", 48000 },
        { { 2, IFOREAD_AUDIO_MPEG2, { 'f', 'r', ' ', 'x' }, 1, 2 }, "MPEG2", "French", 0 },
        { { 160, IFOREAD_AUDIO_LPCM, { 'j', 'a', 'x', 'x' }, IFOREAD_SAMPLE_RATE_48000, 2 }, "LPCM", "", 48000 },
        { { 137, IFOREAD_AUDIO_DTS, {}, IFOREAD_SAMPLE_RATE_48000, 6 }, "DTS", "", 48000 },
        { { 3, 5, { 'x', 'x' }, IFOREAD_SAMPLE_RATE_48000, 1 }, "", "", 48000 },
    };
    FakeDiscModules modules;
    ScriptedDisc disc;
    // addTitle splits this into 3 hours, 2 minutes and 1 second, and the reader has to add them up
    // again: 10800 + 120 + 1 = 10921 seconds. The reference stays good below because no other
    // title is added.
    IforeadTitle& title = disc.addTitle(3 * 3600 + 2 * 60 + 1);
    for (const Case& c : cases)
        disc.addAudio(title, c.audio);
    disc.addSubtitle(title, { 0, { 'e', 's' } });
    disc.addSubtitle(title, { 3, { 'q', 'q' } });
    const Read result = readScripted(modules, disc);
    ASSERT_TRUE(result.ok);
    const MediaFileInfo& read = result.disc.m_Titles[0];
    EXPECT_EQ(read.m_Duration, 10921u);
    ASSERT_EQ(read.m_AudioCount, std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.m_Audio[i].m_ID, int(cases[i].audio.id));
        EXPECT_EQ(read.m_Audio[i].m_Codec, cases[i].codec);
        EXPECT_EQ(read.m_Audio[i].m_Language, cases[i].language);
        EXPECT_EQ(read.m_Audio[i].m_SampleRate, cases[i].sampleRate);
        EXPECT_EQ(read.m_Audio[i].m_Channels, QString::number(cases[i].audio.channels));
        EXPECT_EQ(read.m_Audio[i].m_Duration, 10921);
    }
    ASSERT_EQ(read.m_SubtitleCount, 2u);
    EXPECT_EQ(read.m_Subtitle[0].m_Language, "Spanish");
    EXPECT_EQ(read.m_Subtitle[1].m_Language, "");
    // A subtitle with an unknown language keeps its own id, 3, which is not its place in the list.
    EXPECT_EQ(read.m_Subtitle[1].m_ID, 3);
    EXPECT_EQ(modules.iforead().freeCalls, 1);
}

// A mark on the disc beats candidates of any length: in the first case the 10-second title wins
// although it is no candidate and another lasts 90 seconds. Without marks the longest candidate
// wins, and the first one on a tie. A length of 0 never wins, so nothing is ticked then.
TEST(GetDVDInfo, MainTitleFromTheMarkOrTheLongestCandidate)
{
    struct Title {
        uint32_t seconds, candidate, mainTitle;
    };
    struct Case {
        const char* name;
        std::vector<Title> titles;
        std::vector<bool> checked;
        // An index from 0. It is also 0 when no title was chosen, so only the ticks tell that case
        // from a chosen first title.
        int mainTitle;
    };
    const Case cases[] = {
        { "the third title is marked", { { 50, 1, 0 }, { 90, 1, 0 }, { 10, 0, 1 } }, { false, false, true }, 2 },
        { "the longest candidate", { { 50, 1, 0 }, { 90, 1, 0 }, { 10, 1, 0 } }, { false, true, false }, 1 },
        { "the first of two equally long", { { 90, 1, 0 }, { 90, 1, 0 } }, { true, false }, 0 },
        { "a longer non-candidate is ignored", { { 30, 1, 0 }, { 90, 0, 0 } }, { true, false }, 0 },
        { "every marked title, the last is main", { { 30, 0, 1 }, { 90, 1, 0 }, { 20, 0, 1 } }, { true, false, true },
            2 },
        { "neither mark nor candidate", { { 30, 0, 0 }, { 90, 0, 0 } }, { false, false }, 0 },
        { "candidates of no length", { { 0, 1, 0 }, { 0, 1, 0 } }, { false, false }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDiscModules modules;
        ScriptedDisc disc;
        for (const Title& t : c.titles)
            disc.addTitle(t.seconds, t.candidate, t.mainTitle);
        const Read result = readScripted(modules, disc);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.disc.m_MainTitle, c.mainTitle);
        for (size_t i = 0; i < c.checked.size(); ++i) {
            EXPECT_EQ(result.disc.m_Titles[i].m_Checked, c.checked[i]) << i;
            // The candidate flag follows the record even where a mark decided the main title.
            EXPECT_EQ(result.disc.m_Titles[i].m_IsMainCandidate, c.titles[i].candidate != 0) << i;
        }
    }
}

TEST(GetDVDInfo, ModuleLinesGoToTheReaderLogAsTheyCome)
{
    FakeDiscModules modules;
    ScriptedDisc disc;
    disc.addTitle(5);
    // The second line arrives in two pieces. The log must join them as they are, because a line
    // end added after each piece would split it.
    modules.iforead().logLines = { "first line\n", "second", " line\n" };
    const Read result = readScripted(modules, disc);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.log, "first line\nsecond line\n");
    EXPECT_EQ(modules.iforead().readPath, "/media/disc");
    // Outside a read the lines go nowhere.
    DvdReaderLog("late line\n");
}

TEST(GetDVDInfo, MissingModuleShowsTheLoadFailure)
{
    QTemporaryDir empty;
    // The override takes the folder with its closing slash. The folder is empty, so the module
    // cannot be found there.
    TestSupport::ProgramFolderOverride folder(empty.path() + u'/');
    TestSupport::MessageBoxRecorder boxes;
    EXPECT_FALSE(read(QStringLiteral("/media/disc")).ok);
    // One failed read must show exactly one message, not one for each attempt or module.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].startsWith("Error(126)|")) << boxes.boxes()[0].toStdString();
}

// A new reader takes its system language from the default locale, so the locale is set before each
// reader is made. A language the reader has no name for, here Swahili, gives an empty text.
TEST(GetDVDInfo, SystemLanguageFromTheDefaultLocale)
{
    const struct {
        QLocale::Language language;
        const char* name;
    } cases[] = { { QLocale::German, "German" }, { QLocale::Chinese, "Chinese" }, { QLocale::Thai, "Thai" },
        { QLocale::Swahili, "" }, { QLocale::English, "English" } };
    // The default locale belongs to the whole process and is put back at the end, so that later
    // tests do not run in the last language tried.
    const QLocale saved;
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(c.language));
        EXPECT_EQ(TGetDVDInfo().SystemLanguage, c.name);
    }
    QLocale::setDefault(saved);
}

// Language is settled first: the preferred one, then the system's, then English, then all tracks.
// Six channels and the codec count only among the tracks that remain. In "English last" the
// two-channel English track therefore beats the six-channel German one. A track with id 0 is
// passed over while there is another, even if its language fits, but it is marked when it is the
// only one.
TEST(GetDVDInfo, OrderAudioTracksPicksLanguageThenSixChannelsThenCodec)
{
    struct Track {
        int id;
        const char* language;
        const char* codec;
        const char* channels;
    };
    struct Case {
        const char* name;
        const char* preferred;
        const char* system;
        std::vector<Track> tracks;
        // The place in the list, not the track's id.
        int marked; // -1: none
    };
    const Case cases[] = {
        { "preferred German, six channels", "German", "French",
            { { 128, "English", "AC3", "6" }, { 129, "German", "AC3", "2" }, { 137, "German", "DTS", "6" } }, 2 },
        { "two six-channel German tracks: the AC3 one", "German", "",
            { { 128, "German", "AC3", "6" }, { 137, "German", "DTS", "6" } }, 0 },
        { "six channels but neither AC3 nor DTS", "German", "",
            { { 1, "German", "MPEG1", "2" }, { 2, "German", "MPEG2", "6" }, { 3, "German", "LPCM", "6" } }, 1 },
        { "no six channels: the first", "German", "", { { 1, "German", "MPEG1", "2" }, { 2, "German", "AC3", "2" } },
            0 },
        { "the system language next", "Italian", "French",
            { { 128, "English", "AC3", "2" }, { 129, "French", "AC3", "2" } }, 1 },
        { "English last", "Italian", "French", { { 128, "German", "AC3", "6" }, { 129, "English", "AC3", "2" } }, 1 },
        { "no language matches: all tracks", "Italian", "French",
            { { 128, "German", "AC3", "2" }, { 129, "Spanish", "DTS", "6" } }, 1 },
        { "the only track has id 0", "English", "", { { 0, "English", "MPEG1", "2" } }, 0 },
        { "id 0 is passed over", "English", "", { { 0, "English", "AC3", "6" }, { 128, "German", "AC3", "2" } }, 1 },
        { "an empty preference matches an unnamed track", "", "",
            { { 128, "English", "AC3", "6" }, { 129, "", "AC3", "2" } }, 1 },
        { "no tracks", "English", "", {}, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGetDVDInfo reader;
        reader.PreferredAudioLanguage = c.preferred;
        reader.SystemLanguage = c.system;
        // In the case without tracks this is empty and its data pointer may be null, so the call
        // has to accept a count of 0.
        std::vector<Audio> tracks(c.tracks.size());
        for (size_t i = 0; i < tracks.size(); ++i) {
            tracks[i].m_ID = c.tracks[i].id;
            tracks[i].m_Language = c.tracks[i].language;
            tracks[i].m_Codec = c.tracks[i].codec;
            tracks[i].m_Channels = c.tracks[i].channels;
        }
        OrderAudioTracks(reader, uint32_t(tracks.size()), tracks.data());
        // Every track is compared, so a second mark fails the test just as a missing one does.
        for (size_t i = 0; i < tracks.size(); ++i)
            EXPECT_EQ(tracks[i].m_Default, int(i) == c.marked) << i;
    }
}

// Closing slashes and any VIDEO_TS parts, in either case, are taken off the end, and the last part
// left is the name. "/m/Holiday/video_ts//" thus gives "Holiday". A name counts only with a slash
// before it, so "Holiday" alone gives nothing while "./Holiday" does. An image keeps its
// extension.
TEST(GetDVDInfo, DiscNameFromPathTakesTheFolderAboveVideoTs)
{
    const std::pair<const char*, const char*> cases[] = {
        { "/m/Holiday/VIDEO_TS", "Holiday" },
        { "/m/Holiday/", "Holiday" },
        { "/m/Holiday/video_ts//", "Holiday" },
        { "/m/Holiday/VIDEO_TS/VIDEO_TS", "Holiday" },
        { "/VIDEO_TS", "" },
        { "/m/holiday.iso", "holiday.iso" },
        { "Holiday", "" },
        { "./Holiday", "Holiday" },
        { "Holiday/VIDEO_TS", "" },
        { "VIDEO_TS/", "" },
        { "", "" },
        { "/", "" },
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(DiscNameFromPath(path), name) << path;
}

// None of these is an optical drive: a folder, the root, a device of another kind, a disc image,
// an empty path and a missing one. Each must get a plain no and an empty label.
TEST(GetDVDInfo, OnlyOpticalDrivesHaveVolumeLabels)
{
    QTemporaryDir folder;
    const TestDisc::HolidayDisc& fixture = TestDisc::holidayDisc();
    for (const QString& path : { folder.path(), QStringLiteral("/"), QStringLiteral("/dev/null"), fixture.labelledImage,
             QString(), QStringLiteral("/no/such/drive") }) {
        EXPECT_FALSE(IsOpticalDrive(path)) << path.toStdString();
        EXPECT_EQ(VolumeLabelOf(path), QString()) << path.toStdString();
    }
}
