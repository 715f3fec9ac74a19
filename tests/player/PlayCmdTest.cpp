/*
 * Checks the argument vectors that TPlayCmd builds to preview an item in mplayer. Items supplies
 * one ready item of each previewed kind, a test alters the fields it is about, and build() runs
 * BuildCommand() and returns the arguments for comparison. Items is changed in place, so within a
 * test the later checks rely on the changes made before them.
 */
#include "player/PlayCmd.h"

#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/OnlineVideoInfo.h"
#include "items/TitleData.h"
#include "items/YoutubeData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace TVideoConverter;
using ConverterCmd::TPlayCmd;
using Args = QList<QByteArray>;

namespace {

// Items of every previewed kind over a real disc folder and file (the short path of a missing one is empty).
struct Items {
    QTemporaryDir folder;
    TDvdData disc;
    // Declared after disc because it points to the disc and to one of its title records; members
    // are destroyed in reverse order, so it goes first. In the same way youtube comes after
    // online.
    std::unique_ptr<TTitleData> title;
    TVideoData video;
    TOnlineVideoInfo online;
    TYoutubeData youtube;
    QWidget area;

    Items()
    {
        disc.DiscInfo = std::make_unique<CompactDiscInfo>();
        disc.DiscInfo->m_DiscPath = folder.path();
        disc.DiscInfo->m_TitleCount = 1;
        disc.DiscInfo->m_Titles.reset(new MediaFileInfo[1]);
        MediaFileInfo& record = disc.DiscInfo->m_Titles[0];
        record.m_TitleNo = 3;
        record.m_VideoCount = 1;
        record.m_Video = std::make_shared<Video[]>(1);
        title = std::make_unique<TTitleData>(&record, &disc);
        title->VideoEditInfo.AudioTrack = { true, 128, 0, false, {} };

        video.VideoFile = std::make_unique<MediaFileInfo>();
        // The folder stands in for a video file: the path only has to exist.
        video.VideoFile->m_FilePath = folder.path();
        video.VideoFile->m_Format = QStringLiteral("MPEG-TS (MPEG-2 Transport Stream)");
        video.VideoFile->m_VideoCount = 1;
        video.VideoFile->m_AudioCount = 2;
        // Track id 257 and index 1 differ on purpose, so that the number after "-aid" shows which
        // of the two was used.
        video.VideoEditInfo.AudioTrack = { true, 257, 1, false, {} };

        // One format, so 0 is the only valid index. Its 1000000 bytes over 30 seconds give a cache
        // of 0, as in the cache table at the end.
        online.Formats = { { QStringLiteral("mp4"), nullptr, 1000000, "http://media.invalid/v.mp4" } };
        online.Duration = 30;
        youtube.OnlineVideo = &online;
        // The area needs a real size, since an empty one is refused for discs, titles and files.
        area.resize(365, 237);
    }
    QByteArray path() const { return folder.path().toUtf8(); }
};

// Uses a new TPlayCmd each time, so no argument is left over from an earlier call. A refusal
// becomes the single entry "<false>", which no real vector equals because those begin with the
// program name.
Args build(TDataBase& item, QWidget* area, bool keepAspect, const QString& proxy = {})
{
    TPlayCmd cmd;
    cmd.Proxy = proxy;
    if (!cmd.BuildCommand(&item, area, keepAspect))
        return { "<false>" };
    return cmd.GetArgs();
}

} // namespace

TEST(PlayCmd, BuildsTheVectorOfEachKind)
{
    Items items;
    const QByteArray disc = items.path();
    // The 3 in the address is the title's number, not its position in the array. With keepAspect
    // the vector has "-vo gl", without it "-nokeepaspect".
    EXPECT_EQ(build(*items.title, &items.area, true),
        (Args { "mplayer.exe", "dvdnav://3", "-dvd-device", disc, "-vc", "mpeg12", "-aid", "128", "-nosub", "-slave",
            "-vf", "pp,screenshot", "-vo", "gl", "-osdlevel", "0" })); // sixteen arguments
    // The whole disc has no title number and no chosen audio track, so "-aid" is missing.
    EXPECT_EQ(build(items.disc, &items.area, false),
        (Args { "mplayer.exe", "dvdnav://", "-dvd-device", disc, "-vc", "mpeg12", "-nosub", "-slave", "-vf",
            "pp,screenshot", "-nokeepaspect", "-osdlevel", "0" }));
    // Two tracks in an MPEG-TS file: the chosen track's id.
    EXPECT_EQ(build(items.video, &items.area, false),
        (Args { "mplayer.exe", disc, "-aid", "257", "-nosub", "-slave", "-vf", "screenshot", "-nokeepaspect",
            "-osdlevel", "0" }));
    // Another format: the track's index; ASF counts as "Windows Media".
    items.video.VideoFile->m_Format = QStringLiteral("Matroska / WebM");
    // mid(2, 2) skips the program and the source, which leaves the audio choice.
    EXPECT_EQ(build(items.video, &items.area, true).mid(2, 2), (Args { "-aid", "1" }));
    items.video.VideoFile->m_Format = QStringLiteral("ASF (Advanced / Active Streaming Format)");
    EXPECT_EQ(build(items.video, &items.area, true).mid(2, 2), (Args { "-aid", "257" }));
    // One track and audio on: neither "-aid" nor "-nosound"; audio off: "-nosound"; subtitles on: "-sid".
    items.video.VideoFile->m_AudioCount = 1;
    items.video.VideoEditInfo.SubtitleTrack.Enable = true;
    items.video.VideoEditInfo.SubtitleTrack.Index = 2;
    // "-sid" directly after the source proves that no audio argument was added.
    EXPECT_EQ(build(items.video, &items.area, true).mid(1, 3), (Args { disc, "-sid", "2" }));
    items.title->VideoEditInfo.AudioTrack.Enable = false;
    // For a title the program, address, device and decoder arguments fill places 0 to 5, so the
    // audio choice starts at 6.
    EXPECT_EQ(build(*items.title, &items.area, true).mid(6, 2), (Args { "-nosound", "-nosub" }));
    // Online videos: no "-slave", keepAspect has no effect, the proxy prefixes the address.
    EXPECT_EQ(build(items.youtube, &items.area, false, QStringLiteral("proxy.invalid:3128")),
        (Args { "mplayer.exe", "-cache", "0", "-vf", "screenshot",
            "http_proxy://proxy.invalid:3128/http://media.invalid/v.mp4", "-osdlevel", "0" }));
}

TEST(PlayCmd, TurnsAPictureUprightBeforeItsScreenshots)
{
    const std::pair<int32_t, QByteArray> cases[] = {
        { 0, "screenshot" },
        { 90, "rotate=1,screenshot" },
        { 180, "flip,mirror,screenshot" },
        { 270, "rotate=2,screenshot" },
    };
    Items items;
    // Items leaves this array unset for the video file, and the rotation below needs a record to
    // be written to.
    items.video.VideoFile->m_Video = std::make_shared<Video[]>(1);
    for (const auto& [clockwise, filters] : cases) {
        // The correction must come before "screenshot" in the filter chain, otherwise saved
        // pictures would stay turned. A half turn is made of two filters, flip and mirror.
        items.video.VideoFile->m_Video[0].m_Rotation = clockwise;
        const Args vector = build(items.video, &items.area, true);
        const qsizetype at = vector.indexOf("-vf");
        // Without this stop a missing "-vf" would give -1, and the next line would compare the
        // program name.
        ASSERT_GE(at, 0) << clockwise;
        EXPECT_EQ(vector.value(at + 1), filters) << clockwise;
    }
}

TEST(PlayCmd, ShowsTheSubtitlesThatTheConversionBurnsIn)
{
    Items items;
    // The comma and the space in the name must reach the player unchanged, within one argument.
    const QString srt = items.folder.filePath(QStringLiteral("lines, english.srt"));
    QFile file(srt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough, because the command depends on the file being there and not on its
    // text.
    file.close();
    using Track = TVideoEditInfo::TSubtitleTrack;
    // The stream list keeps its choice (the second stream) while a file is chosen.
    const auto track = [](bool enable, bool external, const QString& file = {}, const QString& codePage = {}) {
        Track chosen;
        chosen.Enable = enable;
        chosen.Index = 1;
        chosen.External = external;
        chosen.FileName = file;
        chosen.CodePage = codePage;
        return chosen;
    };
    struct Case {
        const char* what;
        Track track;
        Args expected; // between the source and "-slave"
    };
    const Case cases[] = {
        { "subtitles off", track(false, false), { "-nosub" } },
        { "a stream of the source", track(true, false), { "-sid", "1" } },
        { "the external file instead of every stream", track(true, true, srt, QStringLiteral("WINDOWS-1252")),
            { "-nosub", "-sub", srt.toUtf8(), "-subcp", "WINDOWS-1252" } },
        { "no character set detected", track(true, true, srt), { "-nosub", "-sub", srt.toUtf8() } },
        { "a file that is gone", track(true, true, items.folder.filePath(QStringLiteral("gone.srt"))), { "-nosub" } },
        { "a file chosen, subtitles off", track(false, true, srt), { "-nosub" } },
    };
    // With one audio track there is no "-aid", so the subtitle arguments start right after the
    // source, at place 2.
    items.video.VideoFile->m_AudioCount = 1;
    for (const Case& c : cases) {
        items.video.VideoEditInfo.SubtitleTrack = c.track;
        const Args vector = build(items.video, &items.area, true);
        // With file and character set, "-slave" stands at place 7, so 7 - 2 = 5 arguments are
        // compared.
        EXPECT_EQ(vector.mid(2, vector.indexOf("-slave") - 2), c.expected) << c.what;
        // A DVD title shows the same choice.
        items.title->VideoEditInfo.SubtitleTrack = c.track;
        const Args title = build(*items.title, &items.area, true);
        // A title also carries "-aid 128" at places 6 and 7, so its subtitle arguments start at 8.
        EXPECT_EQ(title.mid(8, title.indexOf("-slave") - 8), c.expected) << c.what;
    }
}

TEST(PlayCmd, RefusesWhatCannotBePreviewed)
{
    Items items;
    EXPECT_EQ(build(*items.title, nullptr, true), Args { "<false>" });
    QWidget empty;
    empty.resize(0, 0);
    EXPECT_EQ(build(*items.title, &empty, true), Args { "<false>" });
    EXPECT_EQ(build(items.disc, &empty, true), Args { "<false>" });
    EXPECT_EQ(build(items.video, &empty, true), Args { "<false>" });
    EXPECT_EQ(build(items.youtube, &empty, true).size(), 8); // online videos play in any window

    // Used directly because build() hides the vector of a refused item.
    TPlayCmd cmd;
    items.video.VideoFile->m_VideoCount = 0; // a file without video: false, a partial vector
    EXPECT_FALSE(cmd.BuildCommand(&items.video, &items.area, true));
    // The refusal comes after arguments have been added, so a caller must go by the result of
    // BuildCommand() and not by whether GetArgs() is empty.
    EXPECT_EQ(cmd.GetArgs().last(), "-slave");
    // The title was built on a pointer to this record, so the change reaches it.
    items.disc.DiscInfo->m_Titles[0].m_VideoCount = 0;
    EXPECT_EQ(build(*items.title, &items.area, true), Args { "<false>" });
    TMergeData merge;
    TImageData pictures;
    EXPECT_EQ(build(merge, &items.area, true), Args { "<false>" });
    EXPECT_EQ(build(pictures, &items.area, true), Args { "<false>" });
    // A chosen format outside the list: false, nothing thrown, the cache size untouched.
    items.online.CacheSize = 77;
    items.online.FormatIndex = 1;
    EXPECT_EQ(build(items.youtube, &items.area, true), Args { "<false>" });
    EXPECT_EQ(items.online.CacheSize, 77u);
}

TEST(PlayCmd, CacheSizeIsFortySecondsOfTheStreamAndAtLeast512)
{
    struct Case {
        double bytes;
        uint32_t seconds;
        uint32_t kilobytes;
    };
    // The size is bytes / seconds * 40 / 1024, rounded down: 104857600 bytes over 600 seconds give
    // 6826. The result 0 needs a download that is both small and short: 1000000 bytes over 120
    // seconds still get 512, and 3000000 bytes over 10 seconds get 11718, more than the whole
    // file.
    const Case cases[] = {
        { 1000000, 30, 0 },
        { 1000000, 120, 512 }, // 325 raised
        { 100.0 * 1024 * 1024, 600, 6826 },
        { 3000000, 10, 11718 },
        { 4.0 * 1024 * 1024, 0, 512 }, // no duration: 512, undivided
        { 1000000, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TPlayCmd::CacheKilobytes(c.bytes, c.seconds), c.kilobytes) << c.bytes << " " << c.seconds;
    // This choice decides between track id and index after "-aid" for video files.
    EXPECT_TRUE(ConverterCmd::SelectsAudioByStreamNumber(QStringLiteral("MPEG-TS (MPEG-2 Transport Stream)")));
    EXPECT_FALSE(ConverterCmd::SelectsAudioByStreamNumber(QStringLiteral("MPEG-PS (MPEG-2 Program Stream)")));
}
