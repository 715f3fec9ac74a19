/*
 * Checks what TMediaProbe::Probe reports about a file and which snapshot runs it makes for the
 * thumbnail. With the real engine, probe() captures the log, picks the snapshot command lines from
 * it and lists what is left in the thumbnail folder. Tests with a FakeEngine script the module
 * instead: a ScriptedResult holds the streams to be reported, and the script hands them to Probe
 * and records the arguments of its runs. The script has to be set before Probe is called, and the
 * ScriptedResult has to live until Probe returns.
 */
#include "readers/MediaProbe.h"

#include "ProbeTestSupport.h"
#include "items/MediaFileInfo.h"
#include "items/ShownPicture.h"
#include "items/Thumbnails.h"
#include "platform/ProgramFolders.h"
#include "support/LogCapture.h"
#include "support/RoundPicture.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

namespace {

// Hidden files are listed too, so that a temporary picture with a leading dot would also count as
// left behind.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// The snapshot vectors of the runs, as the probe logged them.
QStringList loggedSnapshots(const QString& log)
{
    QStringList snapshots;
    for (const QString& line : log.split(u'\n')) {
        // The spaces on both sides make this match the whole argument: "-vframes 10" would not
        // count as a snapshot.
        if (line.contains(QStringLiteral(" -vframes 1 ")))
            snapshots.append(line);
    }
    return snapshots;
}

// What one probe did: its return value and description, the snapshot command lines in the order
// logged, and the files still in the thumbnail folder when it returned.
struct Probed {
    bool ok = false;
    MediaFileInfo info;
    QStringList snapshots;
    QStringList leftInFolder;
};

// The capture starts before Probe so that the snapshot lines land in it, and the folder is listed
// before it is deleted on return. Without a thumbnail Probe gets a null folder path, which asks
// for the description alone.
Probed probe(const QString& path, bool withThumbnail = true)
{
    TestSupport::LogCapture log;
    QTemporaryDir folder;
    Probed probed;
    probed.ok = TMediaProbe::Probe(path, probed.info, withThumbnail ? folder.path() : QString());
    probed.snapshots = loggedSnapshots(log.text());
    probed.leftInFolder = filesIn(folder.path());
    return probed;
}

// Whether the program folder's engine module is in the process: loaded and not yet freed by its last holder.
bool engineLoaded()
{
    const QByteArray path = QFile::encodeName(ProgramFolders::modulePath(QStringLiteral("AVEncoder")));
    // RTLD_NOLOAD gives a handle only if the module is already in the process, so asking does not
    // load it. A handle obtained this way still counts as a holder and has to be closed again, or
    // the check itself would keep the module loaded.
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

// The module brings a hundred libraries with it; none of them is needed once the file is described.
TEST(MediaProbe, TheEngineModuleLeavesTheProcessAfterAProbe)
{
    ASSERT_TRUE(probe(ProbeFixtures::mp4Clip()).ok);
    EXPECT_FALSE(engineLoaded());
}

TEST(MediaProbe, AnEngineHoldKeepsTheModuleBetweenProbesUntilTheHoldGoes)
{
    {
        // The inner block ends the hold before the last check. Inside it the module has to stay
        // even after a probe has finished, and serve a second file of another kind.
        const TMediaProbe::EngineHold hold;
        ASSERT_TRUE(probe(ProbeFixtures::mp4Clip()).ok);
        EXPECT_TRUE(engineLoaded());
        ASSERT_TRUE(probe(ProbeFixtures::mp3Tone()).ok);
        EXPECT_TRUE(engineLoaded());
    }
    EXPECT_FALSE(engineLoaded());
}

TEST(MediaProbe, Probe_Mp4WithH264AndAac_DescribesFileAndGrabsAtOneSecond)
{
    const QString clip = ProbeFixtures::mp4Clip();
    ASSERT_FALSE(clip.isEmpty());
    const Probed probed = probe(clip);
    ASSERT_TRUE(probed.ok);
    const MediaFileInfo& info = probed.info;
    EXPECT_EQ(info.m_Format, QStringLiteral("QuickTime / MOV"));
    EXPECT_EQ(info.m_Duration, 3u);
    EXPECT_EQ(info.m_FilePath, clip);

    // This has to be an ASSERT: with no video stream the array is null, as the subtitle check
    // below shows for its kind, and the next line would read through it.
    ASSERT_EQ(info.m_VideoCount, 1u);
    const Video& video = info.m_Video[0];
    EXPECT_EQ(video.m_ID, 0);
    EXPECT_EQ(video.m_Index, 0);
    EXPECT_EQ(video.m_Codec, QStringLiteral("h264"));
    EXPECT_EQ(video.m_CodecTag, QStringLiteral("avc1"));
    EXPECT_EQ(video.m_Duration, 3);
    EXPECT_EQ(video.m_Width, 320);
    EXPECT_EQ(video.m_Height, 240);
    EXPECT_EQ(video.m_FrameRate, QStringLiteral("25"));
    EXPECT_DOUBLE_EQ(video.m_FrameRateValue, 25.0);
    EXPECT_EQ(video.m_AspectRatio, QStringLiteral("4:3"));
    EXPECT_EQ(video.m_PixelFormat, QStringLiteral("yuv420p"));

    ASSERT_EQ(info.m_AudioCount, 1u);
    const Audio& audio = info.m_Audio[0];
    // The ID is the stream's number in the file, counted over all kinds, while the index counts
    // within one kind. The audio is therefore stream 1 but the audio with index 0.
    EXPECT_EQ(audio.m_ID, 1);
    EXPECT_EQ(audio.m_Index, 0);
    EXPECT_EQ(audio.m_Codec, QStringLiteral("aac"));
    EXPECT_EQ(audio.m_CodecTag, QStringLiteral("mp4a"));
    EXPECT_EQ(audio.m_Channels, QStringLiteral("1"));
    EXPECT_EQ(audio.m_SampleRate, 44100);
    EXPECT_EQ(audio.m_Duration, 3);

    EXPECT_EQ(info.m_SubtitleCount, 0u);
    EXPECT_EQ(info.m_Subtitle, nullptr);

    ASSERT_TRUE(HasThumbnail(info));
    // 236 * 4 / 3 is 314.67, rounded to 315.
    EXPECT_EQ(FullThumbnail(info).size(), QSize(315, 236)); // 236 high in the clip's 4:3
    // Only the engine's bytes are kept, and no room beside them: nothing stays decoded.
    EXPECT_TRUE(info.m_Thumbnail.isNull());
    EXPECT_EQ(info.m_ThumbnailJpeg.capacity(), info.m_ThumbnailJpeg.size());
    EXPECT_EQ(RowThumbnail(info.m_ThumbnailJpeg, DisplayAspectOf(info)).size(), QSize(100, 74));
    ASSERT_EQ(probed.snapshots.size(), 1);
    // The seek stands before -i, where ffmpeg applies it to the input instead of decoding up to
    // that time. The clip lasts three seconds, for which the seek is one second.
    EXPECT_TRUE(probed.snapshots[0].contains(QStringLiteral("mencoder -d -hide_banner -y -ss 1 -i ")));
    EXPECT_TRUE(probed.snapshots[0].contains(QStringLiteral(" -map 0:0 ")));
    EXPECT_TRUE(probed.leftInFolder.isEmpty()) << probed.leftInFolder.join(u' ').toStdString();
}

TEST(MediaProbe, Probe_PortraitPhoneClip_DescribesAndShowsTheUprightPicture)
{
    const QString clip = TestMedia::rotatedClip(90);
    ASSERT_FALSE(clip.isEmpty());
    const Probed probed = probe(clip);
    ASSERT_TRUE(probed.ok);
    ASSERT_EQ(probed.info.m_VideoCount, 1u);
    const Video& video = probed.info.m_Video[0];
    // The size is the upright one, and the aspect follows from it: 180 and 320 divided by 20 give
    // 9:16. The rotation is still reported beside it, so a reader of the description must not turn
    // the size once more.
    EXPECT_EQ(video.m_Width, 180);
    EXPECT_EQ(video.m_Height, 320);
    EXPECT_EQ(video.m_AspectRatio, QStringLiteral("9:16"));
    EXPECT_EQ(video.m_Rotation, 90);
    // The engine's picture is upright at the thumbnail height; a row draws it smaller, still upright.
    const QImage grabbed = QImage::fromData(probed.info.m_ThumbnailJpeg, "JPEG");
    EXPECT_EQ(grabbed.height(), 236);
    // The integer expression gives 2124 / 16 = 132, while the exact width is 132.75. The tolerance
    // of one pixel lets the engine round either way.
    EXPECT_NEAR(grabbed.width(), 236 * 9 / 16, 1);
    const QImage kept = RowThumbnail(probed.info.m_ThumbnailJpeg, DisplayAspectOf(probed.info));
    ASSERT_FALSE(kept.isNull());
    // The exact ratio is 0.5625. The row picture is small, so rounding its sides to whole pixels
    // moves the ratio noticeably, hence the wider tolerance.
    EXPECT_NEAR(double(kept.width()) / kept.height(), 9.0 / 16, 0.02);
}

// Camcorders' DV stores 720 pixels across for 4:3 and 16:9 alike: the description keeps the stored size and
// the display aspect, and the thumbnail shows at the display aspect.
TEST(MediaProbe, Probe_DvClips_KeepTheStoredSizeAndShowTheThumbnailAtTheDisplayAspect)
{
    struct Case {
        const char* what;
        RoundPicture::Standard standard;
        QSize aspect;
        QSize stored;
    };
    // In neither case does the stored shape match the shown one: 720 by 480 is 1.5 against 1.78
    // for 16:9, and 720 by 576 is 1.25 against 1.33 for 4:3. A thumbnail left at the stored shape
    // would miss the ratios checked below.
    const Case cases[] = {
        { "NTSC at 16:9", RoundPicture::Standard::Ntsc, { 16, 9 }, { 720, 480 } },
        { "PAL at 4:3", RoundPicture::Standard::Pal, { 4, 3 }, { 720, 576 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString clip = RoundPicture::dvClip(c.standard, c.aspect, 2);
        ASSERT_FALSE(clip.isEmpty());
        const Probed probed = probe(clip);
        ASSERT_TRUE(probed.ok);
        ASSERT_EQ(probed.info.m_VideoCount, 1u);
        const Video& video = probed.info.m_Video[0];
        EXPECT_EQ(QSize(video.m_Width, video.m_Height), c.stored);
        EXPECT_EQ(video.m_AspectRatio, QStringLiteral("%1:%2").arg(c.aspect.width()).arg(c.aspect.height()));
        const double shape = double(c.aspect.width()) / c.aspect.height();
        const QImage full = FullThumbnail(probed.info);
        ASSERT_FALSE(full.isNull());
        EXPECT_NEAR(double(full.width()) / full.height(), shape, shape * 0.01);
        const QImage kept = RowThumbnail(probed.info.m_ThumbnailJpeg, DisplayAspectOf(probed.info));
        ASSERT_FALSE(kept.isNull());
        // The row picture gets 3 percent where the full one gets 1, as whole pixels weigh more in
        // it. For 4:3 that allows 1.29 to 1.37, which still shuts out the stored 1.25.
        EXPECT_NEAR(double(kept.width()) / kept.height(), shape, shape * 0.03);
    }
}

TEST(MediaProbe, Probe_MatroskaWithTwoLanguages_NamesLanguagesAndGrabsAtTwoSeconds)
{
    const QString clip = ProbeFixtures::matroskaClip();
    ASSERT_FALSE(clip.isEmpty());
    const Probed probed = probe(clip);
    ASSERT_TRUE(probed.ok);
    const MediaFileInfo& info = probed.info;
    EXPECT_EQ(info.m_Format, QStringLiteral("Matroska / WebM"));
    EXPECT_EQ(info.m_Duration, 7u);

    ASSERT_EQ(info.m_VideoCount, 1u);
    EXPECT_EQ(info.m_Video[0].m_Codec, QStringLiteral("h264"));
    EXPECT_EQ(info.m_Video[0].m_CodecTag, QString()); // Matroska names codecs without tags

    struct Expected {
        int id;
        const char* language;
        const char* channels;
        int sampleRate;
    };
    // The ids follow the order in which matroskaClip() maps its streams: video 0, the two tones 1
    // and 2, the subtitle 3. The names come from the language tags "eng" and "ger" written there.
    const Expected expected[] = { { 1, "English", "1", 44100 }, { 2, "German", "2", 48000 } };
    ASSERT_EQ(info.m_AudioCount, 2u);
    for (int i = 0; i < 2; ++i) {
        const Audio& audio = info.m_Audio[i];
        EXPECT_EQ(audio.m_ID, expected[i].id);
        EXPECT_EQ(audio.m_Index, i);
        EXPECT_EQ(audio.m_Codec, QStringLiteral("aac"));
        EXPECT_EQ(audio.m_Language, QString::fromLatin1(expected[i].language));
        EXPECT_EQ(audio.m_Channels, QString::fromLatin1(expected[i].channels));
        EXPECT_EQ(audio.m_SampleRate, expected[i].sampleRate);
    }

    ASSERT_EQ(info.m_SubtitleCount, 1u);
    const Subtitle& subtitle = info.m_Subtitle[0];
    EXPECT_EQ(subtitle.m_ID, 3);
    EXPECT_EQ(subtitle.m_Index, 0);
    EXPECT_EQ(subtitle.m_Codec, QStringLiteral("subrip"));
    EXPECT_EQ(subtitle.m_Language, QStringLiteral("French"));

    EXPECT_TRUE(HasThumbnail(info));
    ASSERT_EQ(probed.snapshots.size(), 1);
    // Seven seconds lead to a seek of two, where the three-second clip above gets one.
    EXPECT_TRUE(probed.snapshots[0].contains(QStringLiteral(" -ss 2 -i ")));
}

TEST(MediaProbe, Probe_Mp3WithoutVideo_DescribesAudioAndMakesNoThumbnail)
{
    const QString tone = ProbeFixtures::mp3Tone();
    ASSERT_FALSE(tone.isEmpty());
    const Probed probed = probe(tone);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.info.m_Format, QStringLiteral("MP2/3 (MPEG audio layer 2/3)"));
    EXPECT_EQ(probed.info.m_Duration, 2u);
    EXPECT_EQ(probed.info.m_VideoCount, 0u);
    EXPECT_EQ(probed.info.m_Video, nullptr);
    ASSERT_EQ(probed.info.m_AudioCount, 1u);
    EXPECT_EQ(probed.info.m_Audio[0].m_Codec, QStringLiteral("mp3"));
    EXPECT_EQ(probed.info.m_Audio[0].m_Language, QString());
    EXPECT_FALSE(HasThumbnail(probed.info));
    EXPECT_TRUE(probed.snapshots.isEmpty());
}

// A clip of one second has no picture at one second: it is grabbed at its start in one run.
TEST(MediaProbe, Probe_OneSecondClip_GrabsTheFirstPictureInOneRun)
{
    const QString clip = ProbeFixtures::oneSecondClip();
    ASSERT_FALSE(clip.isEmpty());
    const Probed probed = probe(clip);
    ASSERT_TRUE(probed.ok);
    EXPECT_TRUE(HasThumbnail(probed.info));
    ASSERT_EQ(probed.snapshots.size(), 1);
    // The one run already starts without a seek. Were the start merely the fallback after a failed
    // seek, there would be two runs in the log.
    EXPECT_FALSE(probed.snapshots[0].contains(QStringLiteral(" -ss ")));
    EXPECT_TRUE(probed.leftInFolder.isEmpty()) << probed.leftInFolder.join(u' ').toStdString();
}

TEST(MediaProbe, Probe_WithoutFolder_MakesNoThumbnail)
{
    // The clip has a video stream that would give a picture, so only the missing folder can be the
    // reason that no run is made.
    const Probed probed = probe(ProbeFixtures::mp4Clip(), false);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.info.m_VideoCount, 1u);
    EXPECT_FALSE(HasThumbnail(probed.info));
    EXPECT_TRUE(probed.snapshots.isEmpty());
}

TEST(MediaProbe, Probe_FilesThatAreNoMedia_GiveFalse)
{
    const QString notes = ProbeFixtures::notMedia();
    // Without this check a fixture that could not be made would be an empty path, and the first
    // case would pass by repeating the last one.
    ASSERT_FALSE(notes.isEmpty());
    QTemporaryDir folder;
    for (const QString& path : { notes, folder.filePath(QStringLiteral("missing.mp4")), QString() }) {
        MediaFileInfo info;
        EXPECT_FALSE(TMediaProbe::Probe(path, info, folder.path())) << path.toStdString();
    }
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
}

TEST(MediaProbe, MissingModule_ShowsTheLoadFailureBoxAndFails)
{
    QTemporaryDir emptyProgramFolder;
    QTemporaryDir thumbnails;
    // The clip is made before the program folder is switched to the empty one, so the switch
    // cannot affect it.
    const QString clip = ProbeFixtures::mp4Clip();
    TestSupport::ProgramFolderOverride folder(emptyProgramFolder.path() + u'/');
    TestSupport::MessageBoxRecorder recorder;

    MediaFileInfo info;
    EXPECT_FALSE(TMediaProbe::Probe(clip, info, thumbnails.path()));
    ASSERT_EQ(recorder.boxes().size(), 1);
    EXPECT_TRUE(recorder.boxes()[0].startsWith(QStringLiteral("Error(126)|")));

    ConverterCmd::TScreenshotParameter parameter;
    parameter.InputFile = clip;
    parameter.OutputImage = thumbnails.filePath(QStringLiteral("picture.jpg"));
    // GrabThumbnail can be called without a probe, so it meets the missing module by itself: it
    // gives a null result and shows a box of its own, the second in the same recorder.
    EXPECT_TRUE(TMediaProbe::GrabThumbnail(parameter).isNull());
    ASSERT_EQ(recorder.boxes().size(), 2);
    EXPECT_TRUE(recorder.boxes()[1].startsWith(QStringLiteral("Error(126)|")));
}

// Cases the real engine cannot be made to report are run against a scripted engine module.
namespace {

// A probe result of the module's layout, built by the test.
class ScriptedResult {
public:
    explicit ScriptedResult(double duration) { m_result.duration = duration; }

    // Stream ids count the streams added, not the null entries.
    AVEncoderStream& add(int32_t type, const char* codec, const char* tag = nullptr)
    {
        // The new entry starts zeroed, so fields the test does not set read as 0 or null. The
        // texts are kept as pointers and not copied, so they must outlive the result; the tests
        // pass literals.
        AVEncoderStream& stream = m_streams.emplace_back();
        stream.id = int32_t(m_streams.size() - 1);
        stream.type = type;
        stream.codecLongName = codec;
        stream.codecName = codec;
        stream.codecTag = tag;
        return stream;
    }
    AVEncoderStream& addVideo(double duration)
    {
        AVEncoderStream& stream = add(AVENCODER_STREAM_VIDEO, "h264", "avc1");
        stream.duration = duration;
        stream.frameRate = 25;
        stream.frameRateText = "25";
        stream.width = 320;
        stream.height = 240;
        return stream;
    }
    AVEncoderStream& addAudio(double duration)
    {
        AVEncoderStream& stream = add(AVENCODER_STREAM_AUDIO, "aac", "mp4a");
        stream.duration = duration;
        return stream;
    }
    // Leaves a null entry in the stream array.
    void addGap() { m_gaps.push_back(m_streams.size() + m_gaps.size()); }

    // Builds the pointer array from streams and gaps, so it is called after the last stream or gap
    // is added. The result points into this object and is valid no longer than it. A field changed
    // later through a reference from add() is still seen, as the array points at the streams
    // themselves.
    AVEncoderProbeResult* get()
    {
        m_pointers.clear();
        size_t next = 0;
        for (size_t i = 0; i < m_streams.size() + m_gaps.size(); ++i) {
            const bool gap = std::find(m_gaps.begin(), m_gaps.end(), i) != m_gaps.end();
            // Only a stream moves next on, so a gap shifts the streams behind it by one place
            // without skipping any of them.
            m_pointers.push_back(gap ? nullptr : &m_streams[next++]);
        }
        m_result.format = "Scripted";
        m_result.streamCount = uint32_t(m_pointers.size());
        m_result.streams = m_pointers.data();
        return &m_result;
    }

private:
    AVEncoderProbeResult m_result {};
    // A deque, because adding at its end leaves references to earlier entries valid. A vector
    // could move them and break the references handed out by add().
    std::deque<AVEncoderStream> m_streams;
    // Places in the finished array, gaps included. After three streams a gap gets place 3, and the
    // stream with id 3 then lands at place 4.
    std::vector<size_t> m_gaps;
    std::vector<AVEncoderStream*> m_pointers;
};

// Puts one space between the arguments and none at the ends, so a search for " -ss 10 " finds
// whole arguments that have a neighbour on both sides.
QString joined(const std::vector<std::string>& run)
{
    QStringList args;
    for (const std::string& arg : run)
        args.append(QString::fromStdString(arg));
    return args.join(u' ');
}

} // namespace

TEST(MediaProbe, Probe_RepairsImplausibleDurationsAndSeeksByDuration)
{
    struct Case {
        double container;
        double video; // < 0: no video stream
        double audio; // < 0: no audio stream
        // Whole seconds, the fraction dropped: 12.9 gives 12.
        uint32_t duration;
        const char* seek; // null: no run; "": a run at the start, the video stream ending before the time
    };
    // A container time of 0 or above 36000 whole seconds gives way to a stream's: 36001 yields to
    // the video's 7.9 and becomes 7, while 36000.5 counts as 36000 and stays. A video time of 0
    // falls through to the audio's. The seek follows from the resulting duration but is dropped if
    // the video ends by then: 36000 with a video of 10 starts at the beginning, with one of 20 it
    // seeks to 10. The seek does not grow evenly, as 4 gives 2 and 5 gives 1, so the short lengths
    // are listed singly.
    const Case cases[] = {
        { 0, 95, -1, 95, "10" },
        { 40000, 3600, 5, 3600, "10" },
        { 0, 0, 12.9, 12, "10" },
        { 40000, -1, 50, 50, nullptr },
        { 36000, 10, -1, 36000, "" },
        { 36001, 7.9, -1, 7, "2" },
        { 36000.5, 7.9, -1, 36000, "" },
        { 36000, 20, -1, 36000, "10" },
        { 0.5, 0.5, -1, 0, "" },
        { 1.5, 1.5, -1, 1, "1" },
        { 3, 3, -1, 3, "1" },
        { 4, 4, -1, 4, "2" },
        { 5, 5, -1, 5, "1" },
        { 10, 10, -1, 10, "3" },
        { 11, 11, -1, 11, "10" },
    };
    FakeEngine engine;
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        ScriptedResult result(c.container);
        if (c.video >= 0)
            result.addVideo(c.video);
        if (c.audio >= 0)
            result.addAudio(c.audio);
        // Clears the runs recorded for the previous case, so the counts below belong to this one.
        // It also drops the pointer to that case's result, which no longer exists.
        engine.script() = FakeEngineScript();
        engine.script().probeResult = result.get();

        MediaFileInfo info;
        ASSERT_TRUE(TMediaProbe::Probe(QStringLiteral("/media/clip.mp4"), info, folder.path()));
        EXPECT_EQ(info.m_Duration, c.duration);
        if (!c.seek) {
            EXPECT_TRUE(engine.script().runs.empty());
            continue;
        }
        ASSERT_EQ(engine.script().runs.size(), 1u);
        const QString run = joined(engine.script().runs[0]);
        // An empty text means a run without any -ss, which is different from the null above, where
        // no run is made at all.
        if (*c.seek)
            EXPECT_TRUE(run.contains(QStringLiteral(" -ss %1 -i /media/clip.mp4 ").arg(QLatin1String(c.seek))))
                << run.toStdString();
        else
            EXPECT_FALSE(run.contains(QStringLiteral(" -ss "))) << run.toStdString();
        EXPECT_TRUE(HasThumbnail(info));
    }
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
}

TEST(MediaProbe, Probe_CopiesStreamsWithACodecOrTagAndEverySubtitle)
{
    FakeEngine engine;
    ScriptedResult result(20);
    // A stream of another kind appears in none of the three lists but still uses up id 0, which is
    // why the video below is expected with id 1.
    result.add(AVENCODER_STREAM_OTHER, "png");
    AVEncoderStream& video = result.addVideo(20);
    video.codecLongName = nullptr;
    video.codecName = nullptr;
    video.codecTag = "MP2V";
    video.index = 0;
    result.add(AVENCODER_STREAM_VIDEO, nullptr).index = 1; // neither codec nor tag: not counted
    result.addGap();
    AVEncoderStream& tagOnlyAudio = result.add(AVENCODER_STREAM_AUDIO, nullptr, "sowt");
    tagOnlyAudio.language = "en";
    tagOnlyAudio.channels = 6;
    tagOnlyAudio.sampleRate = 48000;
    result.add(AVENCODER_STREAM_AUDIO, nullptr).language = "eng"; // not counted
    // Subtitles are kept even with neither codec nor tag, unlike the video and audio entries
    // marked as not counted. The code "xx" names no language and leaves the name empty.
    result.add(AVENCODER_STREAM_SUBTITLE, nullptr).language = "xx";
    // "iw" is the older code for Hebrew and has to be understood like the current one.
    result.add(AVENCODER_STREAM_SUBTITLE, "subrip").language = "iw";
    engine.script().probeResult = result.get();

    QTemporaryDir folder;
    MediaFileInfo info;
    ASSERT_TRUE(TMediaProbe::Probe(QStringLiteral("/media/clip.mpg"), info, folder.path()));

    ASSERT_EQ(info.m_VideoCount, 1u);
    EXPECT_EQ(info.m_Video[0].m_ID, 1);
    EXPECT_EQ(info.m_Video[0].m_Codec, QString());
    EXPECT_EQ(info.m_Video[0].m_CodecTag, QStringLiteral("MP2V"));

    ASSERT_EQ(info.m_AudioCount, 1u);
    // Ids 0 to 2 went to the picture stream, the video and the uncounted video. The gap takes no
    // id, so this audio has 3 although it stands at place 4 of the array.
    EXPECT_EQ(info.m_Audio[0].m_ID, 3);
    EXPECT_EQ(info.m_Audio[0].m_CodecTag, QStringLiteral("sowt"));
    EXPECT_EQ(info.m_Audio[0].m_Language, QStringLiteral("English"));
    EXPECT_EQ(info.m_Audio[0].m_Channels, QStringLiteral("6"));
    EXPECT_EQ(info.m_Audio[0].m_SampleRate, 48000);

    ASSERT_EQ(info.m_SubtitleCount, 2u);
    EXPECT_EQ(info.m_Subtitle[0].m_ID, 5);
    EXPECT_EQ(info.m_Subtitle[0].m_Language, QString());
    EXPECT_EQ(info.m_Subtitle[1].m_ID, 6);
    EXPECT_EQ(info.m_Subtitle[1].m_Codec, QStringLiteral("subrip"));
    EXPECT_EQ(info.m_Subtitle[1].m_Language, QStringLiteral("Hebrew"));

    // A stream known only by its tag is decoded as the tag says, and chosen by its stream number.
    ASSERT_EQ(engine.script().runs.size(), 1u);
    const QString run = joined(engine.script().runs[0]);
    EXPECT_TRUE(run.contains(QStringLiteral(" -c:v mpeg2video -i /media/clip.mpg ")));
    EXPECT_TRUE(run.contains(QStringLiteral(" -map 0:1 ")));
    EXPECT_EQ(engine.script().probedPath, "/media/clip.mpg");
    // The result belongs to the engine and has to be given back exactly once, after the last text
    // has been copied from it.
    EXPECT_EQ(engine.script().freeProbeCalls, 1);
}

TEST(MediaProbe, Probe_ThumbnailFallsBackToTheFirstPictureAndSurvivesFailedGrabs)
{
    struct Case {
        // The results of the runs in order, 0 being success. A run beyond the list succeeds, so {
        // 1 } fails the run with the seek and lets the second one, from the start, deliver the
        // picture.
        std::vector<int32_t> runResults;
        size_t runs;
        bool thumbnail;
    };
    // -2: the engine could not start ffmpeg at all.
    const Case cases[] = { { { 0 }, 1, true }, { { 1 }, 2, true }, { { 1, 1 }, 2, false }, { { -2, -2 }, 2, false } };
    FakeEngine engine;
    QTemporaryDir folder;
    for (const Case& c : cases) {
        ScriptedResult result(30);
        result.addVideo(30);
        engine.script() = FakeEngineScript();
        engine.script().probeResult = result.get();
        engine.script().runResults = c.runResults;

        MediaFileInfo info;
        // The probe succeeds in all four cases: a thumbnail that cannot be made does not spoil the
        // description.
        EXPECT_TRUE(TMediaProbe::Probe(QStringLiteral("/media/clip.mp4"), info, folder.path()));
        ASSERT_EQ(engine.script().runs.size(), c.runs);
        EXPECT_EQ(HasThumbnail(info), c.thumbnail);
        if (c.runs == 2) {
            // 30 seconds lead to a seek of 10. The second attempt has no seek, as the start is the
            // one place where a picture can be expected if the seek found none.
            EXPECT_TRUE(joined(engine.script().runs[0]).contains(QStringLiteral(" -ss 10 ")));
            EXPECT_FALSE(joined(engine.script().runs[1]).contains(QStringLiteral(" -ss ")));
            // Each grab has a file of its own.
            EXPECT_NE(engine.script().runs[0].back(), engine.script().runs[1].back());
        }
        // One init and one uninit around every run; the probe itself needs none.
        EXPECT_EQ(engine.script().initCalls, int(c.runs));
        EXPECT_EQ(engine.script().uninitCalls, int(c.runs));
        EXPECT_TRUE(filesIn(folder.path()).isEmpty());
    }
}

TEST(MediaProbe, Probe_VideoWithoutFrameRateText_GetsNoThumbnail)
{
    FakeEngine engine;
    ScriptedResult result(30);
    // The stream has a codec and a size and is still listed, so the absent frame rate text alone
    // keeps the grab from being tried.
    result.addVideo(30).frameRateText = nullptr;
    engine.script().probeResult = result.get();

    QTemporaryDir folder;
    MediaFileInfo info;
    EXPECT_TRUE(TMediaProbe::Probe(QStringLiteral("/media/clip.mp4"), info, folder.path()));
    EXPECT_EQ(info.m_VideoCount, 1u);
    EXPECT_FALSE(HasThumbnail(info));
    EXPECT_TRUE(engine.script().runs.empty());
}

TEST(MediaProbe, Probe_TwoAtOnceInOneFolder_EachGetsItsThumbnail)
{
    const QString clip = ProbeFixtures::mp4Clip();
    // Both probes write their pictures here, so a file name common to them would let one read or
    // remove the other's picture.
    QTemporaryDir folder;
    std::vector<MediaFileInfo> infos(2);
    std::vector<bool> results(2);
    std::vector<std::thread> probes;
    for (size_t i = 0; i < 2; ++i)
        probes.emplace_back([&, i] { results[i] = TMediaProbe::Probe(clip, infos[i], folder.path()); });
    for (std::thread& probe : probes)
        probe.join();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(results[i]);
        EXPECT_TRUE(HasThumbnail(infos[i]));
    }
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
}
