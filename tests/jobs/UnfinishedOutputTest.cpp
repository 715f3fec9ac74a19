// What a job leaves of an output it did not finish: nothing, whether the engine failed, the user stopped it
// or the program was killed (then the next start cleans up); and never a file the job did not create. Real
// ffmpeg through the program's engine module.
#include "JobTestSupport.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "items/VideoData.h"
#include "jobs/FFmpeg.h"
#include "jobs/JobWorkFolder.h"
#include "jobs/OutputClaims.h"
#include "jobs/StaleJobWork.h"
#include "support/ProcessList.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

using namespace JobTest;
using TestSupport::processesNaming;

namespace {

// An endless generated picture written into `output` as a stream that grows while ffmpeg runs.
QList<QByteArray> endlessInto(const QString& output)
{
    return { "Mencoder", "-d", "-hide_banner", "-y", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25", "-c:v",
        "mpeg2video", "-f", "mpegts", QFile::encodeName(output) };
}

bool growing(const QString& path)
{
    return TestSupport::waitFor([&] { return QFileInfo(path).size() > 0; }, 30000);
}

// A video job whose engine runs the test's vector, as the progress window starts it.
struct OutputJob {
    OutputJob(const QString& output, QList<QByteArray> vector)
        : item(videoItem(clip(), output))
    {
        cmd.vector = std::move(vector);
        job->Cmd = &cmd;
    }
    void start()
    {
        job->SetArgument(item.get());
        job->Start();
    }
    bool end()
    {
        const bool ended = TestSupport::waitFor([&] { return window->ended(); }, 30000);
        job->wait();
        QCoreApplication::processEvents();
        return ended;
    }

    std::unique_ptr<TVideoConverter::TVideoData> item;
    ScriptedCmd cmd;
    std::unique_ptr<RecordingWindow> window = std::make_unique<RecordingWindow>();
    std::unique_ptr<TFFmpeg> job = std::make_unique<TFFmpeg>(window.get());
};

QStringList jobFolders(const QString& dataFolder)
{
    return QDir(dataFolder).entryList({ QStringLiteral("job-*") }, QDir::Dirs | QDir::Hidden);
}

} // namespace

TEST(UnfinishedOutput, AStoppedOrFailedConversionLeavesNoOutput)
{
    struct Case {
        const char* name;
        bool stop; // else the engine's ffmpeg dies, as on a full disk
        int code;
    };
    const Case cases[] = {
        { "stopped", true, JobResult::Success }, // a stopped ffmpeg-style step reports success
        { "failed", false, JobResult::EngineRunFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir out;
        const QString output = out.filePath(QStringLiteral("movie.ts"));
        OutputJob run(output, endlessInto(output));
        ASSERT_TRUE(run.item);
        run.start();
        ASSERT_TRUE(growing(output));
        if (c.stop) {
            run.job->Stop();
        } else {
            const QList<pid_t> engines = processesNaming(output);
            ASSERT_EQ(engines.size(), 1);
            ::kill(engines.front(), SIGKILL);
        }
        ASSERT_TRUE(run.end());
        EXPECT_EQ(run.window->codes(), QList<int> { c.code });
        EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
}

TEST(UnfinishedOutput, AFileThatWasThereBeforeTheJobStays)
{
    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("movie.mp4"));
    ASSERT_TRUE(writeFile(output, "the user's own file"));
    // The engine fails on the very name (as when another program took it just before): not the job's file.
    {
        OutputJob run(output,
            { "Mencoder", "-d", "-hide_banner", "-y", "-f", "lavfi", "-i", "testsrc2=d=1", "-f", "no-such-format",
                QFile::encodeName(output) });
        ASSERT_TRUE(run.item);
        run.start();
        ASSERT_TRUE(run.end());
        EXPECT_EQ(run.window->codes(), QList<int> { JobResult::EngineRunFailed });
    }
    // The program's own command takes a free name beside it; the stop removes only that one.
    {
        auto item = videoItem(clip(), output);
        ASSERT_TRUE(item);
        RecordingWindow window;
        TFFmpeg job(&window);
        job.Cmd = ConverterCmd::GetFfmpegCmdManager()->FindCmd(QStringLiteral("Video_To_H264_With_AVEncoder"));
        ASSERT_TRUE(job.Cmd);
        job.SetArgument(item.get());
        job.Stop();
        ASSERT_TRUE(runJob(job, window, 30000));
    }
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { "movie.mp4" });
    EXPECT_EQ(readFile(output), QByteArray("the user's own file"));
}

// The record a killed job leaves in its work folder: the next start removes what it names as long as it is
// still what the job made, and the work folder with it.
TEST(UnfinishedOutput, TheNextStartRemovesWhatAKilledJobWasWritingAndNothingElse)
{
    QTemporaryDir out;
    QTemporaryDir data;
    const QString kept = out.filePath(QStringLiteral("kept.mp4"));
    const QString replaced = out.filePath(QStringLiteral("replaced.mp4"));
    const QString folder = out.filePath(QStringLiteral("VIDEO_TS"));
    const QString deadJob = QDir(data.path()).filePath(QStringLiteral("job-a1B2c3"));
    ASSERT_TRUE(QDir().mkpath(deadJob));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeFile(QDir(folder).filePath(QStringLiteral("VTS_01_1.VOB")), "part"));
    {
        TJobWorkFolder work;
        TOutputClaims claims(work);
        ASSERT_TRUE(claims.ClaimFile(kept));
        ASSERT_TRUE(claims.ClaimFile(replaced));
        ASSERT_TRUE(claims.ClaimFolder(folder));
        EXPECT_FALSE(claims.ClaimFile(kept)); // there now, so not to be claimed again
        // What a kill would leave: the record as it stands while the engine writes.
        ASSERT_TRUE(QFile::copy(
            QDir(work.Path()).filePath(TOutputClaims::RecordName), QDir(deadJob).filePath(TOutputClaims::RecordName)));
    }
    ASSERT_TRUE(writeFile(kept, "half a film"));
    // The user put another file under the name meanwhile (the job's moved away, so it is another file).
    ASSERT_TRUE(QFile::rename(replaced, out.filePath(QStringLiteral("moved.mp4"))));
    ASSERT_TRUE(writeFile(replaced, "the user's file"));

    EXPECT_EQ(SweepStaleJobWork(data.path()), 1);
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(readFile(replaced), QByteArray("the user's file"));
    EXPECT_EQ(jobFolders(data.path()), QStringList());
}

// The program killed in the middle of a conversion: its engine does not outlive it, and the next start
// removes the half-written output and the work folder.
TEST(UnfinishedOutput, AKilledProgramTakesItsEngineAlongAndTheNextStartCleansUp)
{
    QTemporaryDir out;
    QTemporaryDir home;
    const QString output = out.filePath(QStringLiteral("movie.ts"));
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(VELT_JOB_HOST), { output });
    ASSERT_TRUE(host.waitForStarted());
    ASSERT_TRUE(growing(output));
    ASSERT_EQ(processesNaming(output).size(), 2); // the host's job and its engine

    ::kill(pid_t(host.processId()), SIGKILL);
    ASSERT_TRUE(host.waitForFinished());
    EXPECT_TRUE(TestSupport::waitFor([&] { return processesNaming(output).isEmpty(); }, 30000));
    EXPECT_TRUE(QFileInfo(output).size() > 0);

    const QString dataFolder = QDir(home.path()).filePath(QStringLiteral("Morvanek/Velt Video Converter"));
    EXPECT_EQ(jobFolders(dataFolder).size(), 1);
    EXPECT_EQ(SweepStaleJobWork(dataFolder), 1);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(jobFolders(dataFolder), QStringList());
}

// A slideshow's FIFO is made in the job's work folder, never in the system's temporary folder, so a killed
// program leaves it only where the next start sweeps it away.
TEST(UnfinishedOutput, AKilledSlideshowLeavesItsPipeOnlyWhereTheNextStartSweeps)
{
    QTemporaryDir pictures;
    for (const char* name : { "a.png", "b.png" }) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(pictures.filePath(QString::fromLatin1(name))));
    }
    QTemporaryDir out;
    QTemporaryDir home;
    QTemporaryDir temp;
    const QString output = out.filePath(QStringLiteral("show.mp4"));
    const QString dataFolder = QDir(home.path()).filePath(QStringLiteral("Morvanek/Velt Video Converter"));
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(VELT_JOB_HOST), { output, pictures.path() });
    ASSERT_TRUE(host.waitForStarted());
    ASSERT_TRUE(growing(output));
    ASSERT_TRUE(TestSupport::waitFor([&] { return workFolderFifos(dataFolder).size() == 1; }));

    ::kill(pid_t(host.processId()), SIGKILL);
    ASSERT_TRUE(host.waitForFinished());
    EXPECT_TRUE(TestSupport::waitFor([&] { return processesNaming(output).isEmpty(); }, 30000));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
    EXPECT_EQ(workFolderFifos(dataFolder).size(), 1);

    EXPECT_EQ(SweepStaleJobWork(dataFolder), 1);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(jobFolders(dataFolder), QStringList());
}
