// The ffmpeg-style job thread through the real engine module on generated clips.
#include "JobTestSupport.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "foundation/GlobalOption.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "jobs/FFmpeg.h"
#include "platform/ModuleLoader.h"
#include "platform/ProgramFolders.h"
#include "support/LoadedModules.h"
#include "support/LogCapture.h"
#include "support/MediaCheck.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

using namespace TVideoConverter;
using namespace JobTest;
using namespace JobMessage;
using namespace JobResult;

namespace {

// The job with its engine operations open to the test, and a replaceable engine module.
class OpenFFmpeg : public TFFmpeg {
public:
    using TFFmpeg::ConcatMusic;
    using TFFmpeg::ConvertItem;
    using TFFmpeg::ConvertMusic;
    using TFFmpeg::DoneSeconds;
    using TFFmpeg::FreeEngine;
    using TFFmpeg::LoadEngine;
    using TFFmpeg::MergeItems;
    using TFFmpeg::RunCount;
    using TFFmpeg::SideRun;
    using TFFmpeg::StartSeconds;
    using TFFmpeg::Steps;
    using TFFmpeg::TFFmpeg;
    using TFFmpeg::TotalSeconds;
    using TFFmpeg::TwoPhase;
    // The job's thread calls EnginePath: it must end before this class's part of the object goes.
    ~OpenFFmpeg() override { StopAndWait(); }

    QString EnginePath() const override { return enginePath.isEmpty() ? TFFmpeg::EnginePath() : enginePath; }
    uint32_t TickSeconds() const override { return tick; }
    QString enginePath;
    std::atomic<uint32_t> tick = 0;
    int32_t runCount() const { return RunCount; }
};

ConverterCmd::TConverterCmd* command(const char* key)
{
    return ConverterCmd::GetFfmpegCmdManager()->FindCmd(QString::fromLatin1(key));
}

// A vector the real engine runs on an endless generated picture.
QList<QByteArray> endlessVector()
{
    return { "Mencoder", "-d", "-hide_banner", "-y", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25", "-f", "null",
        "-" };
}

QList<QByteArray> shortVector()
{
    return { "Mencoder", "-d", "-hide_banner", "-y", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:d=0.2", "-f",
        "null", "-" };
}

struct JobRun {
    std::unique_ptr<RecordingWindow> window = std::make_unique<RecordingWindow>();
    std::unique_ptr<OpenFFmpeg> job = std::make_unique<OpenFFmpeg>(window.get());
};

// A video job of the generated clip whose command builds the vector the test sets.
struct ScriptedRun : JobRun {
    explicit ScriptedRun(QList<QByteArray> vector)
        : item(videoItem(clip(), folder.filePath(QStringLiteral("out.mp4"))))
    {
        cmd.vector = std::move(vector);
        job->Cmd = &cmd;
    }
    // Hands the job its copy of the item as it is now and starts it.
    void start()
    {
        job->SetArgument(item.get());
        job->Start();
    }
    testing::AssertionResult runToEnd()
    {
        job->SetArgument(item.get());
        return runJob(*job, *window);
    }

    QTemporaryDir folder;
    std::unique_ptr<TVideoData> item;
    ScriptedCmd cmd;
};

} // namespace

struct RegistryCase {
    const char* key;
    const char* extension;
    const char* videoCodec;
};

void PrintTo(const RegistryCase& c, std::ostream* out)
{
    *out << c.key;
}

class ConvertWithRegistryKey : public testing::TestWithParam<RegistryCase> { };

TEST_P(ConvertWithRegistryKey, ConvertsTheClipAndClearsTheFailureFlag)
{
    QTemporaryDir folder;
    const RegistryCase& c = GetParam();
    const QString output = folder.filePath(QStringLiteral("converted.") + QString::fromLatin1(c.extension));
    auto item = videoItem(clip(), output);
    ASSERT_TRUE(item);
    item->Target.ArgvAssembler = QString::fromLatin1(c.key);
    item->Target.VideoCodec = QString::fromLatin1(c.videoCodec);
    JobRun run;
    run.job->Cmd = command(c.key);
    ASSERT_TRUE(run.job->Cmd);
    run.job->SetArgument(item.get());
    ASSERT_TRUE(runJob(*run.job, *run.window));

    EXPECT_EQ(run.window->numbers(), (QList<unsigned> { StartJob, StartStep, EndStep, EndJob }));
    EXPECT_EQ(run.window->codes(), QList<int> { Success });
    EXPECT_EQ(mediaSeconds(output), 2);
    EXPECT_EQ(run.job->runCount(), 1);
    EXPECT_FALSE(startRecord());
    EXPECT_FALSE(readFile(TGlobalOption::GetDvdLogFile()).contains("frame="));
}

INSTANTIATE_TEST_SUITE_P(Keys, ConvertWithRegistryKey,
    testing::Values(RegistryCase { "Video_To_H264_With_AVEncoder", "mp4", "h264" },
        RegistryCase { "Video_To_MKV_With_AVEncoder", "mkv", "h264" },
        RegistryCase { "Video_To_AVI_With_AVEncoder", "avi", "xvid" },
        RegistryCase { "Video_To_FLV_With_AVEncoder", "flv", "h264" }),
    [](const testing::TestParamInfo<RegistryCase>& info) { return std::string(info.param.extension); });

TEST(FFmpegJob, ATwoPassTargetIsConvertedInOnePass)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("two-pass.mp4"));
    auto item = videoItem(clip(), output);
    ASSERT_TRUE(item);
    item->Target.TwoPassEncode = true;
    JobRun run;
    run.job->Cmd = command("Video_To_H264_With_AVEncoder");
    run.job->SetArgument(item.get());
    ASSERT_TRUE(runJob(*run.job, *run.window));
    EXPECT_EQ(run.window->codes(), QList<int> { Success });
    EXPECT_EQ(mediaSeconds(output), 2);
}

TEST(FFmpegJob, StepsThatCannotRunReportTheirCodes)
{
    struct Case {
        const char* name;
        std::function<void(TVideoData&, ScriptedCmd&)> prepare;
        int code;
        bool failureFlag;
    };
    const QList<QByteArray> head { "Mencoder", "-d", "-hide_banner", "-y" };
    const Case cases[] = {
        { "source without a usable frame",
            [](TVideoData& item, ScriptedCmd&) { item.VideoFile->m_Thumbnail = QImage(); }, NoThumbnail, false },
        { "disc video source",
            [](TVideoData& item, ScriptedCmd&) { item.VideoFile->m_Format = QStringLiteral("MPEG-PS DVD Video"); },
            DvdVideoSource, false },
        { "disc video format without a video stream runs",
            [](TVideoData& item, ScriptedCmd&) {
                item.VideoFile->m_Format = QStringLiteral("dvd VIDEO");
                item.VideoFile->m_VideoCount = 0;
            },
            Success, false },
        { "build fails", [](TVideoData&, ScriptedCmd& cmd) { cmd.buildResult = false; }, BuildFailed, true },
        { "empty vector", [](TVideoData&, ScriptedCmd& cmd) { cmd.vector.clear(); }, BadArgumentCount, false },
        { "vector of 129 entries",
            [&](TVideoData&, ScriptedCmd& cmd) {
                cmd.vector = shortVector();
                while (cmd.vector.size() < 129)
                    cmd.vector.insert(4, "-y");
            },
            BadArgumentCount, false },
        { "vector of 128 entries runs",
            [&](TVideoData&, ScriptedCmd& cmd) {
                cmd.vector = shortVector();
                while (cmd.vector.size() < 128)
                    cmd.vector.insert(4, "-y");
            },
            Success, false },
        { "empty entry", [](TVideoData&, ScriptedCmd& cmd) { cmd.vector.insert(4, QByteArray()); }, EmptyArgument,
            false },
        { "engine run fails", [](TVideoData&, ScriptedCmd& cmd) { cmd.vector.insert(4, "-no-such-option"); },
            EngineRunFailed, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run(shortVector());
        ASSERT_TRUE(run.item);
        c.prepare(*run.item, run.cmd);
        ASSERT_TRUE(run.runToEnd());
        EXPECT_EQ(run.window->numbers(), (QList<unsigned> { StartJob, StartStep, EndStep, EndJob }));
        EXPECT_EQ(run.window->codes(), QList<int> { c.code });
        EXPECT_EQ(startRecord(), c.failureFlag);
        if (c.code == EngineRunFailed) {
            EXPECT_TRUE(readFile(TGlobalOption::GetDvdLogFile()).contains("no-such-option"));
        }
        // A vector that could not be built is named with its source in the failure log.
        if (c.code == BuildFailed) {
            EXPECT_TRUE(readFile(TGlobalOption::GetDvdLogFile())
                            .contains("The command Scripted could not be built for " + clip().toUtf8()));
        }
        TFFmpeg::DeleteLog();
    }
}

// Picture subtitles need no text file: the engine lays them over the picture itself.
TEST(FFmpegJob, APictureSubtitleStreamIsNeitherExtractedNorConverted)
{
    for (const char* codec : { "dvd_subtitle", "DVDSUB", "pgssub" }) {
        SCOPED_TRACE(codec);
        ScriptedRun run(shortVector());
        ASSERT_TRUE(run.item);
        MediaFileInfo& source = *run.item->VideoFile;
        source.m_Subtitle.reset(new Subtitle[1]);
        source.m_Subtitle[0].m_Codec = QString::fromLatin1(codec);
        source.m_SubtitleCount = 1;
        auto& track = run.item->VideoEditInfo.SubtitleTrack;
        track.Enable = true;
        track.External = false;
        track.Index = 0;
        ASSERT_TRUE(run.runToEnd());
        EXPECT_EQ(run.window->numbers(), (QList<unsigned> { StartJob, StartStep, EndStep, EndJob }));
        EXPECT_EQ(run.window->codes(), QList<int> { Success });
    }
}

TEST(FFmpegJob, OperationsRefuseWhatTheyCannotUse)
{
    QTemporaryDir folder;
    auto item = videoItem(clip(), folder.filePath(QStringLiteral("out.mp4")));
    ASSERT_TRUE(item);
    TMergeData merge;
    ScriptedCmd cmd;
    cmd.vector = shortVector();
    // A command of another engine family.
    struct OtherCmd : ConverterCmd::TConverterCmd {
        bool BuildCommand(TDataBase&) override { return true; }
        QString GetName() const override { return QStringLiteral("Other"); }
    } other;
    RecordingWindow window;
    OpenFFmpeg job(&window);
    EXPECT_EQ(job.ConvertItem(&other, item.get()), Failed);
    EXPECT_EQ(job.ConvertItem(&cmd, &merge), NotMediaFile);
    EXPECT_EQ(job.ConvertMusic(&cmd, QString(), folder.filePath(QStringLiteral("a.mp3"))), Failed);
    EXPECT_EQ(job.ConcatMusic(&cmd, item.get()), Failed);
    EXPECT_EQ(cmd.builds, 0);
}

TEST(FFmpegJob, AnEngineWithoutARunEntryFailsAndIsFreed)
{
    // The test's own load keeps the module's counters alive across the job's loads and frees.
    const ModuleLoader::Handle module = ModuleLoader::load(QStringLiteral(VELT_NO_RUN_ENGINE));
    ASSERT_TRUE(module);
    const auto uninitCalls = ModuleLoader::symbolAs<int (*)()>(module, "NoRunEngineUninitCalls");
    const auto initCalls = ModuleLoader::symbolAs<int (*)()>(module, "NoRunEngineInitCalls");
    ScriptedRun run(shortVector());
    ASSERT_TRUE(run.item);
    run.job->enginePath = QStringLiteral(VELT_NO_RUN_ENGINE);
    ASSERT_TRUE(run.runToEnd());
    EXPECT_EQ(run.window->codes(), QList<int> { EngineNotLoaded });
    EXPECT_EQ(initCalls(), 1);
    EXPECT_EQ(uninitCalls(), 1);
    ModuleLoader::free(module);
}

// A merge shows its members in the first 90 percent of the bar and the join in the last 10.
TEST(FFmpegJob, ProgressSharesTheBarBetweenTheMembersAndTheJoin)
{
    struct Case {
        const char* name;
        bool twoPhase;
        int32_t runs; // engine runs started, of 4 planned
        uint32_t total;
        uint32_t done;
        int32_t position;
        bool sideRun;
        int32_t percent;
    };
    const Case cases[] = {
        { "single run", false, 1, 300, 0, 150, false, 50 },
        { "single run without a length", false, 1, 0, 0, 150, false, 0 },
        { "second member", true, 2, 300, 100, 50, false, 45 },
        { "end of the last member", true, 3, 300, 200, 100, false, 90 },
        { "start of the join", true, 4, 300, 300, 0, false, 90 },
        { "half of the join", true, 4, 300, 300, 150, false, 95 },
        { "end of the join", true, 4, 300, 300, 300, false, 100 },
        { "side run", false, 1, 300, 0, 150, true, 0 },
    };
    // The test's own load keeps the module, and the progress it reports, across the job's loads.
    const ModuleLoader::Handle module = ModuleLoader::load(QStringLiteral(VELT_NO_RUN_ENGINE));
    ASSERT_TRUE(module);
    const auto setProgress
        = ModuleLoader::symbolAs<void (*)(int32_t, float, int32_t)>(module, "NoRunEngineSetProgress");
    ASSERT_TRUE(setProgress);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow window;
        OpenFFmpeg job(&window);
        job.enginePath = QStringLiteral(VELT_NO_RUN_ENGINE);
        ASSERT_TRUE(job.LoadEngine());
        job.TwoPhase = c.twoPhase;
        job.Steps = c.twoPhase ? 4 : 1;
        job.RunCount = c.runs;
        job.TotalSeconds = c.total;
        job.DoneSeconds = c.done;
        job.SideRun = c.sideRun;
        setProgress(1234, 25.9f, c.position);
        TConverterProcess process;
        job.GetProgress(process);
        EXPECT_EQ(process.Percent, c.percent);
        EXPECT_EQ(process.CurrentSeconds, c.sideRun ? 0u : uint32_t(c.position));
        EXPECT_EQ(process.Fps, c.sideRun ? 0u : 25u);
        EXPECT_EQ(process.FrameNumber, c.sideRun ? 0u : 1234u);
        job.FreeEngine();
    }
    ModuleLoader::free(module);
}

// The remaining time counts from the job's start while the members run, and from the join's own start
// (the last poll of the members) during the join.
TEST(FFmpegJob, RemainingTimeFollowsThePhaseOfTheJob)
{
    const ModuleLoader::Handle module = ModuleLoader::load(QStringLiteral(VELT_NO_RUN_ENGINE));
    ASSERT_TRUE(module);
    const auto setProgress
        = ModuleLoader::symbolAs<void (*)(int32_t, float, int32_t)>(module, "NoRunEngineSetProgress");
    ASSERT_TRUE(setProgress);
    RecordingWindow window;
    OpenFFmpeg job(&window);
    job.enginePath = QStringLiteral(VELT_NO_RUN_ENGINE);
    ASSERT_TRUE(job.LoadEngine());
    // The job started 40 s before the poll, on a tick that wrapped in between.
    constexpr uint32_t started = 0xFFFFFFF0u;
    constexpr uint32_t polled = started + 40u;

    struct Case {
        const char* name;
        bool twoPhase;
        int32_t runs; // engine runs started, of 4 planned
        uint32_t done;
        int32_t position;
        uint32_t remaining;
    };
    const Case cases[] = {
        { "single run at half", false, 1, 0, 150, 40 },
        { "single run past its length", false, 1, 0, 310, 0 },
        { "single run not started", false, 1, 0, 0, 0 },
        // 40 s for 150 of 300 s at 90 percent: 40 * 300 * 100 / (150 * 90) - 40, cut toward zero.
        { "second member", true, 2, 100, 50, 48 },
        { "members past the length", true, 3, 300, 10, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        job.TwoPhase = c.twoPhase;
        job.Steps = c.twoPhase ? 4 : 1;
        job.RunCount = c.runs;
        job.TotalSeconds = 300;
        job.DoneSeconds = c.done;
        job.StartSeconds = started;
        job.tick = polled;
        setProgress(1, 25, c.position);
        TConverterProcess process;
        job.GetProgress(process);
        EXPECT_EQ(process.RemainingSeconds, c.remaining);
    }

    // The join: its clock starts at the members' last poll, not at the job's start.
    job.TwoPhase = true;
    job.RunCount = 2;
    job.DoneSeconds = 200;
    setProgress(1, 25, 50);
    TConverterProcess process;
    job.GetProgress(process);
    job.RunCount = 4;
    job.tick = polled + 20;
    setProgress(1, 25, 100);
    process = TConverterProcess();
    job.GetProgress(process);
    EXPECT_EQ(process.Percent, 93);
    // 20 s for 100 of 300 s of the join.
    EXPECT_EQ(process.RemainingSeconds, 40u);
    job.FreeEngine();
    ModuleLoader::free(module);
}

TEST(FFmpegJob, StopDuringARunEndsTheJobAtOnceWithSuccess)
{
    ScriptedRun run(endlessVector());
    ASSERT_TRUE(run.item);
    run.start();
    ASSERT_TRUE(waitForFrames(*run.job));
    EXPECT_TRUE(startRecord());
    run.job->Stop();
    ASSERT_TRUE(TestSupport::waitFor([&] { return run.window->ended(); }))
        << "end codes so far " << run.window->codes();
    run.job->wait();
    EXPECT_EQ(run.window->numbers(), (QList<unsigned> { StartJob, StartStep, EndStep, EndJob }));
    EXPECT_EQ(run.window->codes(), QList<int> { Success });
    EXPECT_FALSE(startRecord());
}

TEST(FFmpegJob, AStopBeforeTheRunSkipsIt)
{
    ScriptedRun run(endlessVector());
    ASSERT_TRUE(run.item);
    run.job->Stop();
    ASSERT_TRUE(run.runToEnd());
    EXPECT_EQ(run.window->codes(), QList<int> { Success });
}

TEST(FFmpegJob, BurnsInASubtitleFileOfAnotherCharacterSetFromACopy)
{
    QTemporaryDir folder;
    const QString subtitles = folder.filePath(QStringLiteral("film.srt"));
    const QByteArray latin1 = "1\n00:00:00,000 --> 00:00:01,500\nCaf\xe9 cr\xe8me br\xfbl\xe9\x65, d\xe9j\xe0 vu\n\n"
                              "2\n00:00:01,500 --> 00:00:02,000\nA bient\xf4t, tr\xe8s ch\xe8re \xe9l\xe8ve\n";
    ASSERT_TRUE(writeFile(subtitles, latin1));
    auto item = videoItem(clip(), folder.filePath(QStringLiteral("out.mp4")));
    ASSERT_TRUE(item);
    useSubtitleFile(*item, subtitles);
    TestSupport::LogCapture log;
    JobRun run;
    run.job->Cmd = command("Video_To_H264_With_AVEncoder");
    run.job->SetArgument(item.get());
    ASSERT_TRUE(runJob(*run.job, *run.window));

    EXPECT_EQ(run.window->numbers(),
        (QList<unsigned> { StartJob, StartStep, FontAnalysisBegins, FontAnalysisEnds, EndStep, EndJob }));
    EXPECT_EQ(run.window->codes(), QList<int> { Success });
    EXPECT_EQ(mediaSeconds(folder.filePath(QStringLiteral("out.mp4"))), 2);
    // The engine read a UTF-8 copy in the job's work folder; the user's file and choice are untouched.
    EXPECT_TRUE(log.text().contains(QStringLiteral("subtitles=filename=subtitle-utf8.srt")));
    EXPECT_FALSE(log.text().contains(QStringLiteral("charenc")));
    EXPECT_EQ(readFile(subtitles), latin1);
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
    const auto* copy = dynamic_cast<TVideoData*>(run.job->Data.get());
    EXPECT_EQ(copy->VideoEditInfo.SubtitleTrack.FileName, subtitles);
}

TEST(FFmpegJob, AnEmbeddedTextSubtitleIsExtractedBurntInAndRemoved)
{
    QTemporaryDir folder;
    auto item = videoItem(subtitledClip(), folder.filePath(QStringLiteral("out.mp4")));
    ASSERT_TRUE(item);
    ASSERT_EQ(item->VideoFile->m_SubtitleCount, 1u);
    ASSERT_TRUE(item->VideoEditInfo.SubtitleTrack.Enable);
    TestSupport::LogCapture log;
    JobRun run;
    run.job->Cmd = command("Video_To_H264_With_AVEncoder");
    run.job->SetArgument(item.get());
    ASSERT_TRUE(runJob(*run.job, *run.window));

    EXPECT_EQ(run.window->numbers(),
        (QList<unsigned> { StartJob, StartStep, FontAnalysisBegins, FontAnalysisEnds, SubtitleExtractionBegins,
            SubtitleExtractionEnds, EndStep, EndJob }));
    EXPECT_EQ(run.window->codes(), QList<int> { Success });
    EXPECT_EQ(mediaSeconds(folder.filePath(QStringLiteral("out.mp4"))), 2);
    EXPECT_TRUE(log.text().contains(QStringLiteral("subtitles=filename=subtitle.srt")));
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
    // The extraction is a side run: only the conversion counts.
    EXPECT_EQ(run.job->runCount(), 1);
}

TEST(FFmpegJob, MusicFilesAreConvertedAndJoined)
{
    QTemporaryDir folder;
    TImageData slideshow;
    slideshow.Target.OutputFile = folder.filePath(QStringLiteral("show.mp4"));
    RecordingWindow window;
    OpenFFmpeg job(&window);
    auto* cmd = command("Video_To_H264_With_AVEncoder");
    for (const char* name : { "one", "two" }) {
        TMusicFile music;
        music.Path = clip();
        music.Name = QString::fromLatin1(name);
        music.Mp3Path = slideshow.Target.OutputFile + u'.' + music.Name + QStringLiteral(".mp3");
        ASSERT_EQ(job.ConvertMusic(cmd, music.Path, music.Mp3Path), Success);
        EXPECT_EQ(mediaSeconds(music.Mp3Path), 2);
        slideshow.MusicList.push_back(music);
    }
    ASSERT_EQ(job.ConcatMusic(cmd, &slideshow), Success);
    // The joined music is the job's own intermediate file: it is made in its work folder.
    EXPECT_FALSE(slideshow.MusicFile.startsWith(folder.path()));
    EXPECT_EQ(mediaSeconds(slideshow.MusicFile), 4);
    // Side runs are not counted in the job's progress.
    EXPECT_EQ(job.runCount(), 0);
}

// The window may delete a job at any moment: the job stops its engine run and the deletion returns.
TEST(FFmpegJob, DeletingARunningJobStopsItWithoutWaitingForTheRun)
{
    ScriptedRun run(endlessVector());
    ASSERT_TRUE(run.item);
    run.start();
    ASSERT_TRUE(waitForFrames(*run.job));
    {
        TestSupport::Watchdog watchdog("deleting a running job");
        run.job.reset();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(run.window->numbers(), (QList<unsigned> { StartJob, StartStep, EndStep, EndJob }));
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
}

// A job whose engine does not load shows the error box; the window deleting the job meanwhile must not
// wait for a box that only the window's own thread can show.
TEST(FFmpegJob, DeletingAJobThatShowsAnErrorBoxDoesNotDeadlock)
{
    TestSupport::MessageBoxRecorder boxes;
    ScriptedRun run(shortVector());
    ASSERT_TRUE(run.item);
    run.job->enginePath = QStringLiteral("/nonexistent/AVEncoder.so");
    run.start();
    {
        TestSupport::Watchdog watchdog("deleting a job that shows a box");
        run.job.reset();
    }
    ASSERT_TRUE(TestSupport::waitFor([&] { return run.window->ended(); }))
        << "end codes so far " << run.window->codes();
    EXPECT_EQ(run.window->codes(), QList<int> { EngineNotLoaded });
    EXPECT_FALSE(boxes.boxes().isEmpty());
}

// The program's own lists are UTF-8 and never go through character-set detection, which took short
// folder names for single-byte sets and garbled the paths; an apostrophe is quoted by the list's rules.
namespace {

// Makes the merge of one-second clips converted under the member names in `folder`, joined into `output` by the
// H.264 command; the members are held by the merge. False when a member could not be made.
bool mergeOneSecondClips(TMergeData& merge, const QString& folder, const QStringList& members, const QString& output)
{
    for (const QString& member : members) {
        const std::shared_ptr<TVideoData> item
            = videoItem(clip(QStringLiteral("job-clip-1s.mp4"), 1), QDir(folder).filePath(member));
        if (!item)
            return false;
        if (merge.MergeList.Count() == 0)
            merge.Target = item->Target;
        merge.MergeList.Add(item);
    }
    merge.Target.OutputFile = QDir(folder).filePath(output);
    merge.Target.ArgvAssembler = QStringLiteral("Video_To_H264_With_AVEncoder");
    return true;
}

} // namespace

TEST(FFmpegJob, MergesClipsInFoldersWithAwkwardNames)
{
    for (const char* name : { "it's a folder", "\xc3\x96kologie", "Besan\xc3\xa7on", "Z\xc3\xbcrich",
             "\xe6\x97\xa5\xe6\x9c\xac", "\xd0\x92\xd0\xb8\xd0\xb4\xd0\xb5\xd0\xbe" }) {
        SCOPED_TRACE(name);
        QTemporaryDir root;
        const QString folder = root.filePath(QString::fromUtf8(name)) + u'/';
        ASSERT_TRUE(QDir().mkpath(folder));
        TMergeData merge;
        ASSERT_TRUE(
            mergeOneSecondClips(merge, folder, { QStringLiteral("first part.mp4"), QStringLiteral("second part.mp4") },
                QStringLiteral("joined 'whole'.mp4")));
        JobRun run;
        run.job->Cmd = command("Video_To_H264_With_AVEncoder");
        run.job->SetArgument(&merge);
        ASSERT_TRUE(runJob(*run.job, *run.window));

        EXPECT_EQ(run.window->codes(), (QList<int> { Success, Success, Success }));
        EXPECT_EQ(run.job->runCount(), 3);
        EXPECT_EQ(mediaSeconds(merge.Target.OutputFile), 2);
        // Only the joined file stays: the intermediate files and the list are gone.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { QStringLiteral("joined 'whole'.mp4") });
        EXPECT_EQ(dataFolderLeftovers(), QStringList());
    }
}

// A member that took no profile (as files that join a merge together could be left) cannot be built: the step
// fails with code 2, and both logs name the member and the reason its build gave.
TEST(FFmpegJob, AMemberThatCannotBeBuiltIsNamedWithTheReasonInBothLogs)
{
    QTemporaryDir folder;
    TMergeData merge;
    ASSERT_TRUE(
        mergeOneSecondClips(merge, folder.path(), { QStringLiteral("first.mp4") }, QStringLiteral("whole.mp4")));
    const QString unset = clip(QStringLiteral("job-clip-without-profile.mp4"), 1);
    const std::shared_ptr<TVideoData> second = videoItem(unset, folder.filePath(QStringLiteral("second.mp4")));
    ASSERT_TRUE(second);
    second->Target = TTarget {};
    second->Target.OutputFile = folder.filePath(QStringLiteral("second.mp4"));
    merge.MergeList.Add(second);
    TestSupport::LogCapture log;
    JobRun run;
    run.job->Cmd = command("Video_To_H264_With_AVEncoder");
    run.job->SetArgument(&merge);
    ASSERT_TRUE(runJob(*run.job, *run.window));

    EXPECT_EQ(run.window->codes(), (QList<int> { Success, BuildFailed }));
    const QString named = QStringLiteral("The command Video_To_H264_With_AVEncoder could not be built for ") + unset
        + QStringLiteral(": dataBase->Target.");
    EXPECT_TRUE(QString::fromUtf8(readFile(TGlobalOption::GetDvdLogFile())).contains(named));
    EXPECT_TRUE(log.text().contains(named)) << log.text().toStdString();
    EXPECT_TRUE(startRecord());
    EXPECT_FALSE(QFileInfo::exists(merge.Target.OutputFile));
    TFFmpeg::DeleteLog();
}

namespace {

// Members as they come from different devices: small at 25 frames per second, one with a variable rate
// (30 frames per second for two seconds, then 15), large at 25.
QStringList mixedRateMembers()
{
    using namespace TestMedia;
    const QStringList audio { "-c:a", "aac", "-shortest", "-f", "mp4" };
    return {
        ffmpegFixture(QStringLiteral("merge-320x240-25fps-3s.mp4"),
            videoInput(3, QStringLiteral("320x240")) + toneInput(3) + h264Options() + audio),
        ffmpegFixture(QStringLiteral("merge-640x360-vfr-4s.mp4"),
            QStringList { "-f", "lavfi", "-i", "testsrc2=size=640x360:rate=30:d=4" } + toneInput(4)
                + QStringList { "-vf", "select='lt(t,2)+not(mod(n,2))'", "-fps_mode", "vfr" } + h264Options() + audio),
        ffmpegFixture(QStringLiteral("merge-1280x720-25fps-4s.mp4"),
            videoInput(4, QStringLiteral("1280x720")) + toneInput(4) + h264Options() + audio),
    };
}

} // namespace

// The members become parts at the merge's common rate (a profile's "KEEP ORIGIN" gives 23.976) and are
// joined: the whole lasts as long as its members together, within a frame each, and its sound as long as
// its picture.
TEST(FFmpegJob, AMergeOfMixedRatesLastsAsLongAsItsMembersWithTheSoundInStep)
{
    QTemporaryDir folder;
    std::vector<std::shared_ptr<TVideoData>> members;
    TMergeData merge;
    double membersSeconds = 0;
    const QStringList clips = mixedRateMembers();
    for (qsizetype i = 0; i < clips.size(); ++i) {
        ASSERT_FALSE(clips[i].isEmpty());
        members.push_back(videoItem(clips[i], folder.filePath(QStringLiteral("part%1.mp4").arg(i))));
        ASSERT_TRUE(members.back());
        merge.MergeList.Add(members.back());
        membersSeconds += MediaCheck::probe(clips[i]).duration;
    }
    merge.Target = members[0]->Target;
    merge.Target.Framerate = QStringLiteral("KEEP ORIGIN");
    merge.Target.Resolution = QStringLiteral("640x360");
    merge.Target.AspectRate = QStringLiteral("16x9");
    merge.Target.OutputFile = folder.filePath(QStringLiteral("merged.mp4"));
    merge.Target.ArgvAssembler = QStringLiteral("Video_To_H264_With_AVEncoder");
    JobRun run;
    run.job->Cmd = command("Video_To_H264_With_AVEncoder");
    run.job->SetArgument(&merge);
    ASSERT_TRUE(runJob(*run.job, *run.window));

    EXPECT_EQ(run.window->codes(), (QList<int> { Success, Success, Success, Success }));
    const double frame = 1001.0 / 24000;
    const double seconds = MediaCheck::probe(merge.Target.OutputFile).duration;
    EXPECT_NEAR(seconds, membersSeconds, frame * double(clips.size()));
    EXPECT_NEAR(MediaCheck::decodedAudioSeconds(merge.Target.OutputFile), seconds, frame * double(clips.size()));
}

// The merge runs the engine for each member and for the join, each run loading and freeing the module; the
// libraries under the module are loaded for the first run only, and leave the process with the job.
TEST(FFmpegJob, AMergeLoadsTheEngineLibrariesOnceAndGivesThemBackWithTheJob)
{
    const unsigned long long oneLoad
        = TestSupport::objectsOneLoadBrings(ProgramFolders::modulePath(QStringLiteral("AVEncoder")));
    ASSERT_GT(oneLoad, 10u) << "the module's libraries were loaded before the test";

    QTemporaryDir folder;
    TMergeData merge;
    ASSERT_TRUE(mergeOneSecondClips(merge, folder.path(),
        { QStringLiteral("first.mp4"), QStringLiteral("second.mp4"), QStringLiteral("third.mp4") },
        QStringLiteral("joined.mp4")));
    JobRun run;
    run.job->Cmd = command("Video_To_H264_With_AVEncoder");
    run.job->SetArgument(&merge);
    const unsigned long long beforeJob = TestSupport::objectsEverLoaded();
    ASSERT_TRUE(runJob(*run.job, *run.window));

    EXPECT_EQ(run.job->runCount(), 4);
    EXPECT_EQ(mediaSeconds(merge.Target.OutputFile), 3);
    EXPECT_LT(TestSupport::objectsEverLoaded() - beforeJob, 2 * oneLoad);
    run.job.reset();
    EXPECT_FALSE(TestSupport::programModuleLoaded(QStringLiteral("AVEncoder")));
}

// A merge whose output name is taken by a file of the user's: the join writes under a free name and announces
// its step again under that name; the members, converted into the work folder, announce the merge's output.
TEST(FFmpegJob, TheJoinAnnouncesTheFreeNameItWritesUnder)
{
    QTemporaryDir folder;
    TMergeData merge;
    ASSERT_TRUE(mergeOneSecondClips(merge, folder.path(), { QStringLiteral("first.mp4"), QStringLiteral("second.mp4") },
        QStringLiteral("joined.mp4")));
    QFile taken(merge.Target.OutputFile);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly) && taken.write("the user's") == 10);
    taken.close();
    JobRun run;
    run.job->Cmd = command("Video_To_H264_With_AVEncoder");
    run.job->SetArgument(&merge);
    ASSERT_TRUE(runJob(*run.job, *run.window));

    QStringList announced;
    for (const RecordingWindow::Message& message : run.window->all(StartStep))
        announced.append(QFileInfo(message.wParam.value<TConverterStepInfo>().OutputName).fileName());
    EXPECT_EQ(announced, (QStringList { "joined.mp4", "joined.mp4", "joined.mp4", "joined_1.mp4" }));
    EXPECT_EQ(mediaSeconds(folder.filePath(QStringLiteral("joined_1.mp4"))), 2);
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("the user's"));
}
