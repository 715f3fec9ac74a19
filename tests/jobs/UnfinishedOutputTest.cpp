// What a job leaves of an output it did not finish: nothing, whether the engine failed, the user stopped it
// or the program was killed (then the next start cleans up); and never a file the job did not create. Real
// ffmpeg through the program's engine module.
#include "DiscItems.h"
#include "JobTestSupport.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "jobs/DVD2ISO.h"
#include "jobs/DVDFullTitleCopy.h"
#include "jobs/FFmpeg.h"
#include "jobs/JobRegistryOrder.h"
#include "jobs/JobWorkFolder.h"
#include "jobs/KoCoreHD.h"
#include "jobs/OutputClaims.h"
#include "jobs/OutputRecord.h"
#include "jobs/StaleJobWork.h"
#include "support/FifoWriter.h"
#include "support/MediaCheck.h"
#include "support/ProcessList.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <sys/stat.h>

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

::testing::AssertionResult growing(const QString& path)
{
    if (TestSupport::waitFor([&] { return QFileInfo(path).size() > 0; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << (QFile::exists(path) ? " stayed empty" : " never came");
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
    ::testing::AssertionResult end()
    {
        const bool ended = TestSupport::waitFor([&] { return window->ended(); });
        job->wait();
        QCoreApplication::processEvents();
        if (ended)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no end message; end codes so far " << window->codes();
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

QString recordIn(const QString& folder)
{
    return QDir(folder).filePath(TOutputClaims::RecordName);
}

// Waits until the job's record has seen the path at that size (it looks every second), and says what it
// last held when it did not.
::testing::AssertionResult recordSees(const QString& workFolder, const QString& path, qint64 size)
{
    if (TestSupport::waitFor([&] { return recordedSize(workFolder, path) == size; }))
        return ::testing::AssertionSuccess();
    QFile record(recordIn(workFolder));
    record.open(QIODevice::ReadOnly);
    return ::testing::AssertionFailure() << "the record never saw " << path.toStdString() << " at " << size
                                         << " bytes; it holds:\n"
                                         << record.readAll().toStdString();
}

// Waits until the record of a job under the data folder has seen the path past its opening, as a kill
// after the job's first looks finds it.
::testing::AssertionResult recordPastTheOpening(const QString& dataFolder, const QString& path)
{
    qint64 seen = -1;
    const auto past = [&] {
        for (const QString& job : jobFolders(dataFolder))
            seen = std::max(seen, recordedSize(QDir(dataFolder).filePath(job), path));
        return seen >= OutputRecord::TailBytes;
    };
    if (TestSupport::waitFor(past))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the record saw " << path.toStdString() << " at " << seen << " bytes";
}

// What a kill leaves: the record as it stands, in a dead job's work folder.
bool leaveAsKilled(const QString& workFolder, const QString& deadJob)
{
    return QDir().mkpath(deadJob) && QFile::copy(recordIn(workFolder), recordIn(deadJob));
}

// The file's inode: a file written in place keeps it.
ino_t inodeOf(const QString& path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

bool appendTo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// What an output holds: a file's bytes, or a folder's files by their relative names and bytes.
QByteArray contentOf(const QString& path)
{
    if (!QFileInfo(path).isDir())
        return readFile(path);
    QStringList files;
    for (QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files.append(it.next());
    files.sort();
    QByteArray content;
    for (const QString& file : std::as_const(files))
        content += QDir(path).relativeFilePath(file).toUtf8() + '\n' + readFile(file);
    return content;
}

// One job of a kind as the progress window starts it, with what a kill at each free of its engine would
// leave (KillWitness).
struct KindRun {
    QTemporaryDir out;
    QTemporaryDir data;
    RecordingWindow window;
    KillWitness witness;
    std::shared_ptr<TVideoConverter::TDataBase> item;
    std::unique_ptr<TConverterControl> job;
};

ConverterCmd::TConverterCmd* commandFor(const char* kind, const char* key)
{
    return JobRegistryOrder::FindCommand(QString::fromLatin1(kind), QString::fromLatin1(key), true).cmd;
}

template <typename Engine> void makeJob(KindRun& run, const char* kind, const char* key)
{
    run.job = std::make_unique<KilledAtEngineFree<Engine>>(&run.window, run.witness);
    run.job->Cmd = commandFor(kind, key);
    run.item->Target.ArgvAssembler = QString::fromLatin1(key);
}

constexpr const char* H264Key = "Video_To_H264_With_AVEncoder";

// The holiday disc with title 1 (1 s) checked.
std::shared_ptr<TVideoConverter::TDvdData> holidayWithFirstTitle(const QString& source)
{
    std::shared_ptr<TVideoConverter::TDvdData> disc = readDisc(source);
    if (!disc)
        return nullptr;
    disc->DiscInfo->m_DiscPath = source;
    disc->DiscInfo->m_VolumeName = QStringLiteral("Holiday");
    disc->TitleList[0]->Title->m_Checked = true;
    return disc;
}

// Sets up the job of one kind writing its output into run.out; false when its fixture cannot be made.
using KindSetUp = std::function<bool(KindRun& run)>;

const KindSetUp fileJob = [](KindRun& run) {
    run.witness.output = run.out.filePath(QStringLiteral("movie.mp4"));
    run.item = videoItem(clip(), run.witness.output);
    if (!run.item)
        return false;
    makeJob<TFFmpeg>(run, "Video", H264Key);
    return true;
};

const KindSetUp mergeJob = [](KindRun& run) {
    auto merge = std::make_shared<TVideoConverter::TMergeData>();
    for (const char* name : { "a.mp4", "b.mp4" }) {
        std::shared_ptr<TVideoConverter::TVideoData> member
            = videoItem(clip(), run.out.filePath(QString::fromLatin1(name)));
        if (!member)
            return false;
        merge->MergeList.Add(member);
    }
    run.witness.output = run.out.filePath(QStringLiteral("joined.mp4"));
    smallH264Target(merge->Target, run.witness.output, QStringLiteral("320x240"));
    run.item = merge;
    makeJob<TFFmpeg>(run, "Merge", H264Key);
    return true;
};

const KindSetUp slideshowJob = [](KindRun& run) {
    const QString pictures = run.out.filePath(QStringLiteral("pictures"));
    QDir().mkpath(pictures);
    for (const char* name : { "a.png", "b.png" }) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::red);
        if (!picture.save(QDir(pictures).filePath(QString::fromLatin1(name))))
            return false;
    }
    auto slideshow = std::make_shared<TVideoConverter::TImageData>();
    slideshow->AddFolder(pictures);
    slideshow->Interval = 1.0;
    run.witness.output = run.out.filePath(QStringLiteral("show.mp4"));
    smallH264Target(slideshow->Target, run.witness.output, QStringLiteral("160x120"));
    slideshow->Target.TagName = QStringLiteral("Show");
    slideshow->Global.ThreadNum = 2;
    run.item = slideshow;
    makeJob<TFFmpeg>(run, "Image", H264Key);
    return true;
};

const KindSetUp discTitleJob = [](KindRun& run) {
    const auto disc = holidayWithFirstTitle(TestDisc::holidayDisc().labelledImage);
    if (!disc)
        return false;
    constexpr const char* key = "DVD_To_Android_GeneralPad_H264_With_MEncoder";
    run.witness.output = run.out.filePath(QStringLiteral("Title1.mp4"));
    TVideoConverter::TTarget& target = disc->TitleList[0]->Target;
    smallH264Target(target, run.witness.output, QStringLiteral("320x176"));
    target.ArgvAssembler = QString::fromLatin1(key);
    target.AspectRate = QStringLiteral("16x9");
    run.item = disc;
    makeJob<TkoCoreHD>(run, "DVD", key);
    return true;
};

const KindSetUp discImageJob = [](KindRun& run) {
    run.item = holidayWithFirstTitle(TestDisc::holidayDisc().folder);
    if (!run.item)
        return false;
    run.witness.output = run.out.filePath(QStringLiteral("Holiday.iso"));
    run.item->Target.OutputFile = run.witness.output;
    makeJob<TDVD2ISO>(run, "DVD", "DVD_Backup_To_ISO");
    return true;
};

const KindSetUp discFolderJob = [](KindRun& run) {
    run.item = holidayWithFirstTitle(TestDisc::holidayDisc().labelledImage);
    if (!run.item)
        return false;
    run.item->Target.OutputFile = run.out.filePath(QStringLiteral("Holiday"));
    run.witness.output = run.out.filePath(QStringLiteral("Holiday/VIDEO_TS"));
    makeJob<TDVD2ISO>(run, "DVD", "DVD_Backup_To_Folder");
    return true;
};

const KindSetUp titleCopyJob = [](KindRun& run) {
    const auto disc = holidayWithFirstTitle(TestDisc::holidayDisc().labelledImage);
    if (!disc)
        return false;
    run.witness.output = run.out.filePath(QStringLiteral("Title1.vob"));
    disc->TitleList[0]->Target.OutputFile = run.witness.output;
    run.item = disc;
    makeJob<DVDFullTitleCopy>(run, "DVD", "DVD_To_DVDFullBackup_MPEG_With_MEncoder");
    return true;
};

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
        ASSERT_TRUE(runJob(job, window));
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
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString part = QDir(folder).filePath(QStringLiteral("VTS_01_1.VOB"));
    {
        TJobWorkFolder work;
        TOutputClaims claims(work);
        ASSERT_TRUE(claims.ClaimFile(kept));
        ASSERT_TRUE(claims.ClaimFile(replaced));
        ASSERT_TRUE(claims.ClaimFolder(folder));
        EXPECT_FALSE(claims.ClaimFile(kept)); // there now, so not to be claimed again
        // The engine writes the claimed file and into the claimed folder; the job sees both.
        ASSERT_TRUE(writeFile(kept, QByteArray(OutputRecord::TailBytes, 'h')));
        ASSERT_TRUE(writeFile(part, "part"));
        ASSERT_TRUE(recordSees(work.Path(), kept, OutputRecord::TailBytes));
        ASSERT_TRUE(recordSees(work.Path(), part, 4));
        // What a kill would leave: the record as it stands while the engine writes.
        ASSERT_TRUE(leaveAsKilled(work.Path(), deadJob));
    }
    ASSERT_TRUE(appendTo(kept, "the engine's last writes"));
    // The user put another file under the name meanwhile (the job's moved away, so it is another file).
    ASSERT_TRUE(QFile::rename(replaced, out.filePath(QStringLiteral("moved.mp4"))));
    ASSERT_TRUE(writeFile(replaced, "the user's file"));

    EXPECT_EQ(SweepStaleJobWork(data.path()), 1);
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(readFile(replaced), QByteArray("the user's file"));
    EXPECT_EQ(jobFolders(data.path()), QStringList());
}

// After a kill the next start removes a claimed output only while it is still what the job left: the
// same file, unchanged or grown only by the engine's last writes. A file written in place afterwards (as
// cp does over an existing name: same inode) stays, whatever its size. An output the job saw no further
// than its opening, which every file of its container shares, counts as grown by nobody: it stays when
// it changed at all, and a film copied over it is never taken for the engine's writes.
TEST(UnfinishedOutput, AClaimedOutputRewrittenInPlaceAfterAKillIsKept)
{
    const QByteArray written(300 * 1024, 'e'); // what the engine had written when the job last looked
    const QByteArray opening(40, 'o'); // a container's opening, alike in every file of its muxer
    const struct {
        const char* name;
        QByteArray seen; // what the job saw last
        std::function<bool(const QString& path)> afterKill;
        bool removed;
    } cases[] = {
        { "left as the job saw it", written, [](const QString&) { return true; }, true },
        { "grown by the engine's last writes", written, [](const QString& path) { return appendTo(path, "more film"); },
            true },
        { "a complete film copied over it in place", written,
            [&](const QString& path) { return writeFile(path, QByteArray(900 * 1024, 'u')); }, false },
        { "rewritten in place at the same size", written,
            [&](const QString& path) { return writeFile(path, QByteArray(written.size(), 'u')); }, false },
        { "cut short", written, [&](const QString& path) { return writeFile(path, written.left(1000)); }, false },
        { "only the opening, left as the job saw it", opening, [](const QString&) { return true; }, true },
        { "a film of the same container copied over its opening", opening,
            [&](const QString& path) { return writeFile(path, opening + QByteArray(900 * 1024, 'u')); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir out;
        QTemporaryDir data;
        const QString output = out.filePath(QStringLiteral("video300.mp4"));
        const QString deadJob = QDir(data.path()).filePath(QStringLiteral("job-k1LLed"));
        {
            TJobWorkFolder work;
            TOutputClaims claims(work);
            ASSERT_TRUE(claims.ClaimFile(output));
            ASSERT_TRUE(writeFile(output, c.seen));
            ASSERT_TRUE(recordSees(work.Path(), output, c.seen.size()));
            ASSERT_TRUE(leaveAsKilled(work.Path(), deadJob));
        }
        const ino_t before = inodeOf(output);
        ASSERT_TRUE(c.afterKill(output));
        ASSERT_EQ(inodeOf(output), before);

        EXPECT_EQ(SweepStaleJobWork(data.path()), 1);
        EXPECT_EQ(QFileInfo::exists(output), !c.removed);
    }
}

// A record is not trusted whole: a path through "..", through a linked folder, outside every folder the job
// was given, a claim of a file the job never saw created, an entry of a folder the job did not claim, and
// what the job did not put into its claimed folder all stay, though each names a file as it is.
TEST(UnfinishedOutput, TheSweepRemovesOnlyWhatTheJobLeftInItsOwnFolders)
{
    using OutputRecord::Kind;
    using OutputRecord::Mark;
    QTemporaryDir out;
    QTemporaryDir elsewhere;
    QTemporaryDir data;
    const QString outFolder = QFileInfo(out.path()).canonicalFilePath();
    const QString otherFolder = QFileInfo(elsewhere.path()).canonicalFilePath();
    const QString victim = QDir(otherFolder).filePath(QStringLiteral("victim.mkv"));
    ASSERT_TRUE(writeFile(victim, "the user's film"));
    ASSERT_TRUE(QDir(outFolder).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(otherFolder, QDir(outFolder).filePath(QStringLiteral("linked"))));
    // The job's claimed folder: one entry it saw written, one the user put there afterwards.
    const QString videoTs = QDir(outFolder).filePath(QStringLiteral("VIDEO_TS"));
    ASSERT_TRUE(QDir().mkpath(videoTs));
    const QString jobsPart = QDir(videoTs).filePath(QStringLiteral("VTS_01_1.VOB"));
    const QString usersFile = QDir(videoTs).filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(writeFile(jobsPart, "part"));
    // An image the module created, seen by the job; after the kill another image is renamed into its name.
    const QString image = QDir(outFolder).filePath(QStringLiteral("Disc.iso"));
    ASSERT_TRUE(writeFile(image, "half an image"));

    const auto mark = [](Kind kind, const QString& folder, const QString& name) {
        Mark made;
        made.kind = kind;
        made.folder = folder;
        made.name = name;
        EXPECT_TRUE(OutputRecord::look(made)) << made.path().toStdString();
        return made;
    };
    QList<Mark> marks = {
        mark(Kind::File, QDir(outFolder).filePath(QStringLiteral("sub/..")),
            QStringLiteral("../") + QFileInfo(otherFolder).fileName() + QStringLiteral("/victim.mkv")),
        mark(Kind::File, QDir(outFolder).filePath(QStringLiteral("linked")), QStringLiteral("victim.mkv")),
        mark(Kind::File, outFolder,
            QStringLiteral("../") + QFileInfo(otherFolder).fileName() + QStringLiteral("/victim.mkv")),
        mark(Kind::Entry, otherFolder, QStringLiteral("victim.mkv")), // no folder of the job's
        mark(Kind::Folder, outFolder, QStringLiteral("VIDEO_TS")),
        mark(Kind::Entry, videoTs, QStringLiteral("VTS_01_1.VOB")),
        mark(Kind::Expected, outFolder, QStringLiteral("Disc.iso")),
    };
    // A file the job expected but never saw created: it carries no identity.
    const QString notSeen = QDir(outFolder).filePath(QStringLiteral("Other.iso"));
    ASSERT_TRUE(writeFile(notSeen, "the user's image"));
    Mark expected;
    expected.kind = Kind::Expected;
    expected.folder = outFolder;
    expected.name = QStringLiteral("Other.iso");
    marks.append(expected);

    ASSERT_TRUE(writeFile(usersFile, "the user's notes"));
    const QString renamed = QDir(outFolder).filePath(QStringLiteral("renamed.iso"));
    ASSERT_TRUE(writeFile(renamed, "the user's own image"));
    ASSERT_TRUE(QFile::remove(image));
    ASSERT_TRUE(QFile::rename(renamed, image));

    const QString deadJob = QDir(data.path()).filePath(QStringLiteral("job-f0Rged"));
    ASSERT_TRUE(QDir().mkpath(deadJob));
    ASSERT_TRUE(writeFile(recordIn(deadJob), OutputRecord::text(marks)));
    EXPECT_EQ(SweepStaleJobWork(data.path()), 1);

    EXPECT_EQ(readFile(victim), QByteArray("the user's film"));
    EXPECT_EQ(readFile(notSeen), QByteArray("the user's image"));
    EXPECT_EQ(readFile(image), QByteArray("the user's own image"));
    EXPECT_FALSE(QFileInfo::exists(jobsPart));
    EXPECT_EQ(readFile(usersFile), QByteArray("the user's notes"));
    EXPECT_EQ(jobFolders(data.path()), QStringList());
}

// A claimed folder goes when the job's entries were all it held.
TEST(UnfinishedOutput, AClaimedFolderGoesWithTheEntriesTheJobSawInIt)
{
    QTemporaryDir out;
    QTemporaryDir data;
    const QString folder = out.filePath(QStringLiteral("Backup/VIDEO_TS"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString deadJob = QDir(data.path()).filePath(QStringLiteral("job-d15cCo"));
    const QString nested = QDir(folder).filePath(QStringLiteral("deeper/VTS_01_2.VOB"));
    {
        TJobWorkFolder work;
        TOutputClaims claims(work);
        ASSERT_TRUE(claims.ClaimFolder(folder + u'/'));
        ASSERT_TRUE(writeFile(QDir(folder).filePath(QStringLiteral("VTS_01_1.VOB")), "part"));
        ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("deeper")));
        ASSERT_TRUE(writeFile(nested, "more"));
        ASSERT_TRUE(recordSees(work.Path(), nested, 4));
        ASSERT_TRUE(leaveAsKilled(work.Path(), deadJob));
    }
    EXPECT_EQ(SweepStaleJobWork(data.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo(out.filePath(QStringLiteral("Backup"))).isDir());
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
    ASSERT_TRUE(host.waitForStarted(TestSupport::hangTimeout()));
    ASSERT_TRUE(growing(output)) << host.readAllStandardError().toStdString();
    ASSERT_EQ(processesNaming(output).size(), 2); // the host's job and its engine
    const QString dataFolder = QDir(home.path()).filePath(QStringLiteral("Morvanek/Velt Video Converter"));
    ASSERT_TRUE(recordPastTheOpening(dataFolder, output));

    ::kill(pid_t(host.processId()), SIGKILL);
    ASSERT_TRUE(host.waitForFinished(TestSupport::hangTimeout()));
    EXPECT_TRUE(TestSupport::waitFor([&] { return processesNaming(output).isEmpty(); }))
        << "still running: " << processesNaming(output);
    EXPECT_TRUE(QFileInfo(output).size() > 0);

    EXPECT_EQ(jobFolders(dataFolder).size(), 1);
    EXPECT_EQ(SweepStaleJobWork(dataFolder), 1);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(jobFolders(dataFolder), QStringList());
}

// The program killed the moment an engine has ended with success, as a user's kill -9 can come: the output is
// finished, and the next start keeps it. The job host kills itself where its job frees the engine after the
// run, the first thing a job does once the run has returned. The job's record has seen the output well past
// its opening before the end, so that a record still naming it would have it removed as the engine's growth.
TEST(UnfinishedOutput, AnOutputWhoseEngineEndedWithSuccessOutlivesAKill)
{
    constexpr int Seconds = 12;
    constexpr int Frames = Seconds * 25;
    const QString source = TestMedia::ffmpegFixture(QStringLiteral("kill-at-end.ts"),
        TestMedia::videoInput(Seconds) + QStringList { "-c:v", "mpeg2video", "-f", "mpegts" });
    ASSERT_FALSE(source.isEmpty());
    const QByteArray stream = readFile(source);
    QTemporaryDir out;
    QTemporaryDir home;
    const QString fifo = out.filePath(QStringLiteral("stream.ts"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString output = out.filePath(QStringLiteral("movie.mp4"));
    const QString dataFolder = QDir(home.path()).filePath(QStringLiteral("Morvanek/Velt Video Converter"));
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(VELT_JOB_HOST), { output, QStringLiteral("--from"), fifo });
    ASSERT_TRUE(host.waitForStarted(TestSupport::hangTimeout()));

    {
        TestSupport::FifoWriter feed(fifo);
        ASSERT_TRUE(feed.isOpen()) << "the engine never opened its input; "
                                   << host.readAllStandardError().toStdString();
        // Most of the stream first, more than the engine reads before it starts to write.
        const qsizetype most = stream.size() * 3 / 4;
        ASSERT_TRUE(feed.write(stream.left(most)));
        ASSERT_TRUE(recordPastTheOpening(dataFolder, output));
        ASSERT_TRUE(feed.write(stream.mid(most)));
    }
    ASSERT_TRUE(host.waitForFinished(TestSupport::hangTimeout()));
    ASSERT_EQ(host.exitStatus(), QProcess::CrashExit) << host.readAllStandardError().toStdString();
    EXPECT_EQ(host.exitCode(), SIGKILL);
    EXPECT_EQ(MediaCheck::videoFrames(output), Frames);

    EXPECT_EQ(SweepStaleJobWork(dataFolder), 1);
    EXPECT_EQ(MediaCheck::videoFrames(output), Frames);
    EXPECT_EQ(jobFolders(dataFolder), QStringList());
}

// A slideshow's FIFO is made in the job's work folder, never in the system's temporary folder, so a killed
// program leaves it only where the next start sweeps it away.
TEST(UnfinishedOutput, AKilledSlideshowLeavesItsPipeOnlyWhereTheNextStartSweeps)
{
    // Pictures of noise at the show's size: the engine writes its output in large blocks, and the frames of a
    // plain picture are so small that the output would stay at its opening for most of the show.
    QTemporaryDir pictures;
    std::mt19937 bits(66);
    for (const char* name : { "a.png", "b.png" }) {
        QImage picture(160, 120, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, bits() & 0xffffff);
        }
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
    ASSERT_TRUE(host.waitForStarted(TestSupport::hangTimeout()));
    ASSERT_TRUE(growing(output)) << host.readAllStandardError().toStdString();
    ASSERT_TRUE(recordPastTheOpening(dataFolder, output));
    ASSERT_TRUE(TestSupport::waitFor([&] { return workFolderFifos(dataFolder).size() == 1; }))
        << workFolderFifos(dataFolder).size() << " pipes";

    ::kill(pid_t(host.processId()), SIGKILL);
    ASSERT_TRUE(host.waitForFinished(TestSupport::hangTimeout()));
    EXPECT_TRUE(TestSupport::waitFor([&] { return processesNaming(output).isEmpty(); }))
        << "still running: " << processesNaming(output);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
    EXPECT_EQ(workFolderFifos(dataFolder).size(), 1);

    EXPECT_EQ(SweepStaleJobWork(dataFolder), 1);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(jobFolders(dataFolder), QStringList());
}

// Every kind of job that writes an output for the user settles it as finished the moment its engine run
// ends with success: a kill from then on (at the free of the engine that follows, the first thing a job
// does after a run) leaves it to the user, and the next start's sweep keeps it as it is. A job stopped
// before its run leaves at each such moment nothing of its output, or only what its record names for the
// sweep to remove.
TEST(UnfinishedOutput, EveryKindOfJobLeavesAFinishedOutputToAKillAndAnUnfinishedOneToTheSweep)
{
    ASSERT_TRUE(TestDisc::holidayDisc().isValid());
    const struct {
        const char* name;
        KindSetUp setUp;
        bool stoppable; // a stop before the start reaches the run that writes the output
    } kinds[] = {
        { "a file", fileJob, true },
        { "a merge", mergeJob, false }, // a stop ends a merge before its members
        { "a slideshow", slideshowJob, true },
        { "a DVD title", discTitleJob, true },
        { "a disc image", discImageJob, true },
        { "a disc folder", discFolderJob, true },
        { "a whole title copy", titleCopyJob, true },
    };
    for (const auto& kind : kinds) {
        for (const bool stop : { false, true }) {
            if (stop && !kind.stoppable)
                continue;
            SCOPED_TRACE(std::string(kind.name) + (stop ? ", stopped before its run" : ""));
            KindRun run;
            run.witness.deadJob = QDir(run.data.path()).filePath(QStringLiteral("job-k1LLed"));
            ASSERT_TRUE(kind.setUp(run));
            ASSERT_TRUE(run.job->Cmd);
            run.job->SetArgument(run.item.get());
            if (stop)
                run.job->Stop();
            ASSERT_TRUE(runJob(*run.job, run.window));
            ASSERT_FALSE(run.witness.looks.isEmpty());
            if (stop) {
                for (const KillWitness::Look& look : std::as_const(run.witness.looks))
                    EXPECT_TRUE(!look.exists || look.named);
                EXPECT_FALSE(QFileInfo::exists(run.witness.output));
                continue;
            }
            // A merge ends a step for each member and one for the join.
            const QList<int> codes = run.window.codes();
            EXPECT_FALSE(codes.isEmpty());
            EXPECT_EQ(codes.count(JobResult::Success), codes.size()) << codes;
            const KillWitness::Look last = run.witness.looks.last();
            EXPECT_TRUE(last.exists);
            EXPECT_FALSE(last.named);
            const QByteArray finished = contentOf(run.witness.output);
            ASSERT_FALSE(finished.isEmpty());
            EXPECT_EQ(SweepStaleJobWork(run.data.path()), 1);
            EXPECT_EQ(contentOf(run.witness.output), finished);
        }
    }
}
