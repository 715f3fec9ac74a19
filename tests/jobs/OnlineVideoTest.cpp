// Online-video jobs against a downloader stand-in program that writes parts, through the real engine.
#include "DownloaderScript.h"
#include "JobTestSupport.h"
#include "OnlineJobFixture.h"
#include "online/DownloadTask.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "foundation/GlobalOption.h"
#include "items/OnlineVideoInfo.h"
#include "items/YoutubeData.h"
#include "jobs/FFmpeg.h"
#include "jobs/StaleJobWork.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TVideoConverter;
using namespace JobTest;
using namespace JobMessage;
using namespace JobResult;

namespace {

// Adds to the base fixture one MP4 format, a page address and the path of the downloader script. A
// test writes the script with useDownloader, then calls either run, which comes back once the job
// has ended, or startJob, which returns while the job still works, so that the test can poll, stop
// or delete it.
class OnlineVideoJob : public OnlineJobFixture {
protected:
    void SetUp() override
    {
        OnlineJobFixture::SetUp();
        online.Downloader->Description->Formats.push_back(std::make_unique<FileItem>());
        entry = online.Downloader->Description->Formats.back().get();
        entry->FormatId = QStringLiteral("137");
        entry->Extension = QStringLiteral("mp4");
        online.Formats.push_back({ QStringLiteral("MP4"), entry, 0, "https://video.invalid/stream/137" });
        online.FormatIndex = 0;
        online.Downloader->DownloaderPath = folder.filePath(QStringLiteral("downloader"));
        online.Downloader->Address = QStringLiteral("https://video.invalid/watch?v=1");
    }

    // The downloader program: the shell script body, with $folder (the download folder), $attempt (1, 2,
    // 3 in turn), $video, $audio and $clip (media files) set.
    void useDownloader(const QString& body)
    {
        // The counter sits beside the download folder, not in it, so downloadedFiles does not list
        // it. While it is missing, the script's cat fails and echo 0 steps in, which makes the
        // first attempt 1.
        const QString counter = folder.filePath(QStringLiteral("attempts"));
        // One arg call with four values fills the markers in a single pass, so a percent sign in a
        // path is not taken for a marker. The body is joined on after that, which leaves the
        // percent signs of its progress lines, such as 12.5%, untouched.
        const QString text = QStringLiteral("attempt=$(( $(cat '%1' 2>/dev/null || echo 0) + 1 ))\n"
                                            "echo $attempt > '%1'\n"
                                            "video='%2'\naudio='%3'\nclip='%4'\n")
                                 .arg(counter, videoOnlyClip(), audioOnlyClip(), clip())
            + body;
        // Tests that loop over cases call this more than once, so the former script goes first.
        // The attempt counter is left alone: a loop that wants to count from 1 again has to remove
        // that file itself.
        QFile::remove(online.Downloader->DownloaderPath);
        ASSERT_TRUE(writeDownloaderScript(online.Downloader->DownloaderPath, text));
    }

    int attempts() const { return readFile(folder.filePath(QStringLiteral("attempts"))).trimmed().toInt(); }

    // Assigning job destroys the engine of an earlier run. The returned value tells that the job
    // came to its end, not that it succeeded: tests of failing downloads assert it too, and read
    // the outcome from the window's codes.
    bool run(std::unique_ptr<TFFmpeg> engine = nullptr)
    {
        job = engine ? std::move(engine) : std::make_unique<TFFmpeg>(&window);
        job->Cmd = ConverterCmd::GetFfmpegCmdManager()->FindCmd(QStringLiteral("Video_To_H264_With_AVEncoder"));
        job->SetArgument(&video);
        return runJob(*job, window);
    }

    // Starts the job with a downloader that writes part of a file and then waits.
    void startEndlessDownload()
    {
        // exec puts sleep in the place of the shell, so killing the started process kills the
        // sleep itself instead of leaving it as an orphan. The script would wait a full minute, so
        // an earlier end comes from the stop or the deletion.
        useDownloader(QStringLiteral("echo partial > \"$folder/clip.mp4.part\"\n"
                                     "say '[download] Destination: clip.mp4'\n"
                                     "exec sleep 60\n"));
        startJob();
    }

    FileItem* entry = nullptr;
};

// Polls the progress as the window does, when the downloaded parts are about to be put together.
class PollingFFmpeg : public TFFmpeg {
public:
    using TFFmpeg::TFFmpeg;

    QList<TConverterProcess> polls;

protected:
    // Polling before the call to the base class catches the moment when the download is over and
    // the engine has not yet begun on the parts. Figures left over from the download would show up
    // in this record.
    int MuxStreams(ConverterCmd::TConverterCmd* cmd, const QString& videoPath, const QString& audioPath,
        const QString& outputPath) override
    {
        poll();
        return TFFmpeg::MuxStreams(cmd, videoPath, audioPath, outputPath);
    }
    int ConcatParts(ConverterCmd::TConverterCmd* cmd, const QStringList& parts, const QString& outputPath) override
    {
        poll();
        return TFFmpeg::ConcatParts(cmd, parts, outputPath);
    }

private:
    void poll()
    {
        TConverterProcess process;
        GetProgress(process);
        polls.append(process);
    }
};

} // namespace

// Two files with DASH in their names, one with only video and one with only audio, become a single
// file. The progress figures are followed meanwhile, hence startJob and not run.
TEST_F(OnlineVideoJob, AVideoAndAnAudioStreamAreMuxedIntoTheSavePath)
{
    // A base name of 60 letters shows the cut: the save path expected below has 50 of them, in the
    // download folder, as nothing is converted here.
    video.Target.OutputFile = folder.filePath(QString(60, u'n') + QStringLiteral(".mp4"));
    // The second of sleep keeps the download going after its progress line, so that the poll below
    // can see the figures before the parts are muxed.
    useDownloader(QStringLiteral("say '[download]  12.5% of 3.00MiB at 1.50MiB/s ETA 00:02'\n"
                                 "sleep 1\n"
                                 "cp \"$video\" \"$folder/clip.f137 DASH video.mp4\"\n"
                                 "say '[download] Destination: clip.f137 DASH video.mp4'\n"
                                 "cp \"$audio\" \"$folder/clip.f140 DASH audio.m4a\"\n"
                                 "say '[download] Destination: clip.f140 DASH audio.m4a'\n"));
    startJob();
    TConverterProcess progress;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        progress = TConverterProcess();
        job->GetProgress(progress);
        return !progress.SizeText.isEmpty();
    })) << "no size; messages "
        << window.numbers().size();
    // The expected texts are rounded to whole units: 3.00MiB reads 3 MiB and 1.50MiB/s reads 2
    // MiB/s, while 12.5% becomes 12.
    EXPECT_EQ(progress.SizeText, QStringLiteral("3 MiB"));
    EXPECT_EQ(progress.SpeedText, QStringLiteral("2 MiB/s"));
    EXPECT_EQ(progress.TimeLeftText, QStringLiteral("00:02"));
    EXPECT_EQ(progress.Percent, 12);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.ended(); })) << "end codes so far " << window.codes();
    job->wait();

    EXPECT_EQ(
        window.numbers(), (QList<unsigned> { StartJob, StartStep, DownloadBegins, DownloadEnds, EndStep, EndJob }));
    EXPECT_EQ(window.codes(), QList<int> { Success });
    EXPECT_EQ(online.SavePath, downloads + QString(50, u'n') + QStringLiteral(".mp4"));
    // Only downloaded, the video is the file the user gets.
    ASSERT_EQ(window.all(StartStep).size(), 1);
    EXPECT_EQ(window.all(StartStep)[0].wParam.value<TConverterStepInfo>().OutputName, online.SavePath);
    EXPECT_EQ(online.State, 3);
    MediaFileInfo info;
    EXPECT_EQ(mediaSeconds(online.SavePath), 2);
    EXPECT_EQ(downloadedFiles(), QStringList { QFileInfo(online.SavePath).fileName() });
    EXPECT_EQ(attempts(), 1);
}

TEST_F(OnlineVideoJob, SeveralPartsAreJoined)
{
    // The part names carry no DASH here, and the files are put one after another instead of being
    // combined: three copies of the 2-second clip give the 6 seconds expected below.
    useDownloader(QStringLiteral("for n in 1 2 3; do\n"
                                 "  cp \"$clip\" \"$folder/part $n.mp4\"\n"
                                 "  say \"[download] Destination: part $n.mp4\"\n"
                                 "done\n"));
    ASSERT_TRUE(run());
    EXPECT_EQ(window.codes(), QList<int> { Success });
    EXPECT_EQ(mediaSeconds(online.SavePath), 6);
    EXPECT_EQ(downloadedFiles(), QStringList { QFileInfo(online.SavePath).fileName() });
}

// The first attempt fails; the second one's single part is moved to the save path and converted.
TEST_F(OnlineVideoJob, ASinglePartIsMovedAndConvertedAfterAFailedAttempt)
{
    online.ConvertAfterDownload = true;
    // The body ends with status 0 both times, so it is the ERROR line on stderr that makes the
    // first attempt count as failed, although its file was written and announced. The second
    // attempt prints no such line, and its file is taken.
    useDownloader(QStringLiteral("cp \"$clip\" \"$folder/whole.mp4\"\n"
                                 "say '[download] Destination: whole.mp4'\n"
                                 "if [ $attempt = 1 ]; then echo 'ERROR: connection reset' >&2; fi\n"));
    ASSERT_TRUE(run());
    // The conversion's step, with the length of the file, comes before the end of the download.
    EXPECT_EQ(window.numbers(),
        (QList<unsigned> { StartJob, StartStep, DownloadBegins, StartStep, DownloadEnds, EndStep, EndJob }));
    // Both name the conversion's output, which the user gets.
    for (const RecordingWindow::Message& step : window.all(StartStep))
        EXPECT_EQ(step.wParam.value<TConverterStepInfo>().OutputName, video.Target.OutputFile);
    EXPECT_EQ(window.codes(), QList<int> { Success });
    EXPECT_EQ(attempts(), 2);
    // With a conversion to follow, the download goes to the save folder under the record's title,
    // not to the download folder under the target's name. The part is moved, not copied, so the
    // download folder ends up empty.
    EXPECT_EQ(online.SavePath, saved + QStringLiteral("A clip.mp4"));
    EXPECT_EQ(mediaSeconds(online.SavePath), 2);
    EXPECT_EQ(mediaSeconds(video.Target.OutputFile), 2);
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

// Saved into the folder of its conversion, in the output's container: the download keeps a name of its
// own, and the conversion writes its output beside it.
TEST_F(OnlineVideoJob, ADownloadSavedBesideItsConversionIsNotOverwrittenByIt)
{
    // Title and target both give the name A clip.mp4. Once the save folder is the conversion's own
    // folder they would collide, so the download is expected as A clip_1.mp4 and the conversion
    // keeps the plain name.
    online.ConvertAfterDownload = true;
    const QDir outputs = QFileInfo(video.Target.OutputFile).absoluteDir();
    ASSERT_TRUE(outputs.mkpath(QStringLiteral(".")));
    TGlobalOption::Instance()->YouTubeSaveToPath = outputs.path() + u'/';
    useDownloader(QStringLiteral("cp \"$clip\" \"$folder/whole.mp4\"\n"
                                 "say '[download] Destination: whole.mp4'\n"));
    ASSERT_TRUE(run());
    EXPECT_EQ(window.codes(), QList<int> { Success });
    EXPECT_EQ(online.SavePath, outputs.filePath(QStringLiteral("A clip_1.mp4")));
    EXPECT_EQ(mediaSeconds(online.SavePath), 2);
    EXPECT_EQ(mediaSeconds(video.Target.OutputFile), 2);
}

TEST_F(OnlineVideoJob, ADownloadThatFailsThreeTimesEndsWith222AndKeepsTheOutput)
{
    useDownloader(QStringLiteral("echo partial > \"$folder/clip.mp4.part\"\n"
                                 "say '[download] Destination: clip.mp4'\n"
                                 "echo \"ERROR: attempt $attempt refused\" >&2\n"
                                 "exit 1\n"));
    ASSERT_TRUE(run());
    EXPECT_EQ(
        window.numbers(), (QList<unsigned> { StartJob, StartStep, DownloadBegins, DownloadEnds, EndStep, EndJob }));
    EXPECT_EQ(window.codes(), QList<int> { NotDownloaded });
    EXPECT_EQ(attempts(), 3);
    EXPECT_EQ(online.State, 4);
    EXPECT_TRUE(online.DownloadedFiles.isEmpty());
    EXPECT_TRUE(downloadedFiles().isEmpty());
    // The log holds the lines of the last attempt alone: attempt 3 is named in it, 1 and 2 are
    // not.
    EXPECT_EQ(readFile(TGlobalOption::GetTitleLogFile()),
        QByteArray("[download] Destination: clip.mp4\nERROR: attempt 3 refused\n"));
    // The record no longer calls into the ended job.
    EXPECT_FALSE(online.Downloader->OnDestination);
}

// Putting the parts together is an engine run of its own: the poll no longer shows the ended download.
TEST_F(OnlineVideoJob, TheProgressPollLeavesTheDownloadFiguresBeforeTheMuxOrJoin)
{
    // Both cases print the same figures first; without them the empty texts expected from the poll
    // would prove nothing.
    const QString progress = QStringLiteral("say '[download]  50.0% of 3.00MiB at 1.50MiB/s ETA 00:01'\n");
    const struct {
        const char* name;
        QString parts;
    } cases[] = {
        { "mux",
            QStringLiteral("cp \"$video\" \"$folder/v DASH.mp4\"\n"
                           "say '[download] Destination: v DASH.mp4'\n"
                           "cp \"$audio\" \"$folder/a DASH.m4a\"\n"
                           "say '[download] Destination: a DASH.m4a'\n") },
        { "join",
            QStringLiteral("for n in 1 2; do\n"
                           "  cp \"$clip\" \"$folder/part $n.mp4\"\n"
                           "  say \"[download] Destination: part $n.mp4\"\n"
                           "done\n") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useDownloader(progress + c.parts);
        window.messages.clear();
        auto polling = std::make_unique<PollingFFmpeg>(&window);
        // run takes over the engine, so this pointer is how the test reaches polls afterwards. It
        // holds until the next round's run replaces the job.
        PollingFFmpeg* engine = polling.get();
        ASSERT_TRUE(run(std::move(polling)));
        EXPECT_EQ(window.codes(), QList<int> { 0 });
        ASSERT_EQ(engine->polls.size(), 1);
        EXPECT_EQ(engine->polls[0].SizeText, QString());
        EXPECT_EQ(engine->polls[0].SpeedText, QString());
        EXPECT_EQ(engine->polls[0].Percent, 0);
        QFile::remove(online.SavePath);
    }
}

TEST_F(OnlineVideoJob, ADownloadedFileThatIsNoMediaEndsWith333)
{
    online.ConvertAfterDownload = true;
    useDownloader(QStringLiteral("echo 'not media' > \"$folder/whole.mp4\"\n"
                                 "say '[download] Destination: whole.mp4'\n"));
    ASSERT_TRUE(run());
    EXPECT_EQ(
        window.numbers(), (QList<unsigned> { StartJob, StartStep, DownloadBegins, DownloadEnds, EndStep, EndJob }));
    EXPECT_EQ(window.codes(), QList<int> { JobResult::DownloadNotMedia });
    EXPECT_EQ(online.State, 3);
    EXPECT_FALSE(static_cast<const TYoutubeData*>(job->Data.get())->VideoFile);
    EXPECT_FALSE(QFile::exists(video.Target.OutputFile));
}

// A hostile downloader names files outside its folder, by a relative or an absolute path, or with a line
// feed that would make another name of a part of the line.
TEST_F(OnlineVideoJob, ANameOutsideTheDownloadFolderIsNotTaken)
{
    // In the line feed case a real clip named esc lies in the download folder. If the announced
    // name were split at the line feed, its tail would lead to that clip and the job could
    // succeed; the whole name has to be turned down instead.
    const struct {
        const char* name;
        QString script;
    } cases[] = {
        { "relative", QStringLiteral("say '[download] Destination: ../escaped.mp4'\n") },
        { "absolute", QStringLiteral("say \"[download] Destination: $folder/../escaped.mp4\"\n") },
        { "line feed",
            QStringLiteral("cp \"$clip\" \"$folder/esc\"\n"
                           "printf '[download] Destination: ../escaped.mp4\\nesc\\r\\n'\n") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would count on from 3 and end at 6.
        QFile::remove(folder.filePath(QStringLiteral("attempts")));
        window.messages.clear();
        // The file outside really exists and is a proper clip, so a missing file cannot be the
        // reason for the failure.
        useDownloader(QStringLiteral("cp \"$clip\" \"$folder/../escaped.mp4\"\n") + c.script);
        ASSERT_TRUE(run());
        EXPECT_EQ(window.codes(), QList<int> { NotDownloaded });
        EXPECT_EQ(attempts(), 3);
        // The stand-in wrote beside the job's download folder, inside the data folder; nothing took it.
        const QString escaped = dataFolder() + QStringLiteral("escaped.mp4");
        EXPECT_TRUE(QFile::exists(escaped));
        EXPECT_FALSE(QFile::exists(online.SavePath));
        QFile::remove(escaped);
    }
}

TEST_F(OnlineVideoJob, AFailedMuxKeepsThePartsAndReportsItsCode)
{
    useDownloader(QStringLiteral("cp \"$video\" \"$folder/v DASH.mp4\"\n"
                                 "say '[download] Destination: v DASH.mp4'\n"
                                 "echo 'not media' > \"$folder/a DASH.m4a\"\n"
                                 "say '[download] Destination: a DASH.m4a'\n"));
    ASSERT_TRUE(run());
    EXPECT_EQ(window.codes(), QList<int> { EngineRunFailed });
    QStringList parts = downloadedFiles();
    // Whether a failed mux leaves something at the save path is left open, so that name is taken
    // out first. The default sort by name puts a DASH.m4a before v DASH.mp4.
    parts.removeAll(QFileInfo(online.SavePath).fileName());
    EXPECT_EQ(parts, (QStringList { QStringLiteral("a DASH.m4a"), QStringLiteral("v DASH.mp4") }));
}

TEST_F(OnlineVideoJob, StopDuringTheDownloadKillsItAtOnce)
{
    startEndlessDownload();
    // Both conditions are needed: the message comes while the program is still being started, and
    // the counter shows that the script is running.
    ASSERT_TRUE(TestSupport::waitFor([&] { return attempts() == 1 && window.numbers().contains(DownloadBegins); }))
        << "attempts " << attempts() << ", messages " << window.numbers().size();
    job->Stop();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.ended(); })) << "end codes so far " << window.codes();
    job->wait();
    EXPECT_EQ(window.codes(), QList<int> { NotDownloaded });
    EXPECT_EQ(attempts(), 1);
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

// The stop arrives as the download begins, while the downloader is being started.
TEST_F(OnlineVideoJob, AStopWhileTheDownloaderStartsStillEndsIt)
{
    class StoppingWindow : public RecordingWindow {
    public:
        TConverterControl* job = nullptr;

    protected:
        void onWindowMessage(const WindowMessage& message) override
        {
            RecordingWindow::onWindowMessage(message);
            if (message.message() == DownloadBegins)
                job->Stop();
        }
    };
    useDownloader(QStringLiteral("exec sleep 60\n"));
    StoppingWindow stopping;
    job = std::make_unique<TFFmpeg>(&stopping);
    stopping.job = job.get();
    job->Cmd = ConverterCmd::GetFfmpegCmdManager()->FindCmd(QStringLiteral("Video_To_H264_With_AVEncoder"));
    job->SetArgument(&video);
    job->Start();
    ASSERT_TRUE(TestSupport::waitFor([&] { return stopping.ended(); })) << "end codes so far " << stopping.codes();
    job->wait();
    EXPECT_EQ(stopping.codes(), QList<int> { NotDownloaded });
    // The stop may strike before the script has written its counter or after it, so 0 and 1 are
    // both right; 2 would mean that a stopped download was tried again.
    EXPECT_LE(attempts(), 1);
}

TEST_F(OnlineVideoJob, ARecordWithoutDownloaderOrAddressStartsNothing)
{
    // Each round empties one of the two fields through a pointer to member. useDownloader has to
    // come before that, because it writes the script to DownloaderPath, and the kept value is put
    // back for the next round.
    for (QString TDownloadTask::*field : { &TDownloadTask::DownloaderPath, &TDownloadTask::Address }) {
        useDownloader(QStringLiteral("cp \"$clip\" \"$folder/whole.mp4\"\n"
                                     "say '[download] Destination: whole.mp4'\n"));
        const QString kept = (*online.Downloader).*field;
        ((*online.Downloader).*field).clear();
        window.messages.clear();
        ASSERT_TRUE(run());
        EXPECT_EQ(window.codes(), QList<int> { NotDownloaded });
        EXPECT_EQ(attempts(), 0);
        EXPECT_EQ(online.State, 4);
        (*online.Downloader).*field = kept;
    }
}

TEST_F(OnlineVideoJob, DeletingTheJobDuringTheDownloadEndsIt)
{
    startEndlessDownload();
    ASSERT_TRUE(TestSupport::waitFor([&] { return attempts() == 1 && window.numbers().contains(DownloadBegins); }))
        << "attempts " << attempts() << ", messages " << window.numbers().size();
    {
        // The block ends the watchdog right after the deletion, so it covers nothing else. A
        // destructor that waited for the script's sleep would be stuck here for up to a minute.
        TestSupport::Watchdog watchdog("deleting a downloading job");
        job.reset();
    }
    // Messages the job posted before it went may still be queued for the window; this delivers
    // them, so that the end code can be checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.codes(), QList<int> { NotDownloaded });
    EXPECT_EQ(attempts(), 1);
    EXPECT_TRUE(downloadedFiles().isEmpty());
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
}

// The user's file at the save path is never replaced by a single part; the download is kept beside it.
TEST_F(OnlineVideoJob, ASinglePartDoesNotReplaceAFileAtTheSavePath)
{
    video.Target.OutputFile = folder.filePath(QStringLiteral("mine.mp4"));
    // Without a conversion the save path is the download folder plus the target's file name, so
    // the test can put its own file there beforehand.
    const QString savePath = downloads + QStringLiteral("mine.mp4");
    ASSERT_TRUE(writeFile(savePath, "the user's file"));
    useDownloader(QStringLiteral("cp \"$clip\" \"$folder/whole.mp4\"\n"
                                 "say '[download] Destination: whole.mp4'\n"));
    ASSERT_TRUE(run());
    EXPECT_EQ(window.codes(), QList<int> { Failed });
    EXPECT_EQ(readFile(savePath), QByteArray("the user's file"));
    EXPECT_EQ(mediaSeconds(downloads + QStringLiteral("whole.mp4")), 2);
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
}

// Downloaded in two parts, muxed in the work folder and converted: the conversion the user gets is settled
// as finished the moment its engine ends, so a kill from then on leaves it and the next start keeps it, as it
// keeps the saved download, which only ever comes whole.
TEST_F(OnlineVideoJob, AConvertedDownloadOutlivesAKillOnceItsEngineEnded)
{
    online.ConvertAfterDownload = true;
    useDownloader(QStringLiteral("cp \"$video\" \"$folder/v DASH.mp4\"\n"
                                 "say '[download] Destination: v DASH.mp4'\n"
                                 "cp \"$audio\" \"$folder/a DASH.m4a\"\n"
                                 "say '[download] Destination: a DASH.m4a'\n"));
    // A data folder apart from the job's own, so that the sweep below deals with the witness's
    // dead job alone and returns 1.
    QTemporaryDir data;
    KillWitness witness;
    witness.output = video.Target.OutputFile;
    witness.deadJob = QDir(data.path()).filePath(QStringLiteral("job-k1LLed"));
    ASSERT_TRUE(run(std::make_unique<KilledAtEngineFree<TFFmpeg>>(&window, witness)));
    EXPECT_EQ(window.codes(), QList<int> { Success });
    // Freed after the mux, which writes no output of the user's, and after the conversion.
    ASSERT_EQ(witness.looks.size(), 2);
    EXPECT_FALSE(witness.looks[0].named);
    EXPECT_TRUE(witness.looks[1].exists);
    EXPECT_FALSE(witness.looks[1].named);
    // Read before the sweep, to be compared byte for byte after it. The local saved hides the
    // fixture's folder of that name.
    const QByteArray converted = readFile(video.Target.OutputFile);
    const QByteArray saved = readFile(online.SavePath);
    EXPECT_EQ(SweepStaleJobWork(data.path()), 1);
    EXPECT_EQ(readFile(video.Target.OutputFile), converted);
    EXPECT_EQ(readFile(online.SavePath), saved);
    EXPECT_EQ(mediaSeconds(video.Target.OutputFile), 2);
}
