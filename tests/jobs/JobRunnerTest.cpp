// Whole runs through the run queue without any window: real ffmpeg on generated clips, and a DVD title of
// the holiday disc through mencoder.
#include "jobs/JobRunner.h"

#include "DiscItems.h"
#include "JobTestSupport.h"
#include "foundation/GlobalOption.h"
#include "items/CompactDiscInfo.h"
#include "items/DataList.h"
#include "items/DvdData.h"
#include "items/TitleData.h"
#include "jobs/FFmpeg.h"
#include "support/LoadedModules.h"
#include "support/MediaCheck.h"
#include "support/TestDisc.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace JobTest;
using namespace TVideoConverter;

namespace {

constexpr const char* VideoKey = "Video_To_H264_With_AVEncoder";

// What a runner reported during one run.
struct RunReport {
    // The handlers keep a pointer to this report, so it must stay where it was built; the QObject
    // member already rules out copying and moving it.
    explicit RunReport(JobRunner& runner)
    {
        QObject::connect(&runner, &JobRunner::jobStarted, &listening,
            [this](JobRegistryOrder::EngineLabel label) { labels.append(label); });
        QObject::connect(&runner, &JobRunner::stepStarted, &listening, [this](const TConverterStepInfo& step) {
            // Source and output in one string, so that a test can compare the order and the names
            // of all steps at once.
            steps.append(step.SourceName + QStringLiteral(" -> ") + step.OutputName);
        });
        QObject::connect(&runner, &JobRunner::progressPolled, &listening,
            [this](const TConverterProcess& progress) { percents.append(progress.Percent); });
        QObject::connect(&runner, &JobRunner::jobEnded, &listening, [this] { ++jobsEnded; });
        QObject::connect(&runner, &JobRunner::finished, &listening, [this](JobRunner::Outcome end) {
            // Counted as well as stored, so that a run that reports its end twice is noticed.
            ++finishes;
            outcome = end;
        });
    }

    // Ends the connections with the report.
    QObject listening;
    QList<JobRegistryOrder::EngineLabel> labels;
    QStringList steps;
    QList<int32_t> percents;
    int jobsEnded = 0;
    int finishes = 0;
    std::optional<JobRunner::Outcome> outcome;
};

// A run list, owning its items as the main window's list does.
class RunList {
public:
    // The reference is taken before the pointer is moved away, and it is good for as long as the
    // list keeps the item.
    template <typename Item> Item& add(std::unique_ptr<Item> item)
    {
        Item& added = *item;
        list.Add(std::move(item));
        return added;
    }

    TDataList list;
};

class JobRunnerRuns : public testing::Test {
protected:
    // A converting video item of a generated clip, written into the test's folder.
    TVideoData& addClip(const QString& clipName, const QString& outputName)
    {
        const QString source = clip(clipName);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // A missing item is replaced by an empty one below, so the caller still gets a valid
        // reference and the test fails without crashing.
        EXPECT_FALSE(source.isEmpty());
        auto item = videoItem(source, out(outputName));
        EXPECT_TRUE(item);
        if (!item)
            item = std::make_unique<TVideoData>();
        item->Target.ArgvAssembler = QString::fromLatin1(VideoKey);
        return items.add(std::move(item));
    }

    // Runs the list to its end; false when the run did not finish in time.
    bool run()
    {
        // Good for one run per fixture: the report's count of finishes is not reset, so the wait
        // would be over at once for a second run.
        runner.start(items.list);
        return TestSupport::waitFor([&] { return report.finishes > 0; });
    }

    QString out(const QString& name) const { return m_out.filePath(name); }
    // Lists everything in the folder, including any source files that a test has put there itself.
    QStringList outputs() const { return QDir(m_out.path()).entryList(QDir::Files); }

    QTemporaryDir m_out;
    RunList items;
    JobRunner runner;
    // Declared after the runner, so that it connects to a finished object and is destroyed before
    // it. The items come before both and outlive the run.
    RunReport report { runner };
};

} // namespace

TEST_F(JobRunnerRuns, RunsEveryItemInOrderAndCompletes)
{
    const TVideoData& first = addClip(QStringLiteral("runner-a.mp4"), QStringLiteral("first.mp4"));
    const TVideoData& second = addClip(QStringLiteral("runner-b.mp4"), QStringLiteral("second.mp4"));
    // Polled often, so that the short conversions show progress.
    runner.setPollInterval(std::chrono::milliseconds(20));

    ASSERT_TRUE(run());

    EXPECT_EQ(report.outcome, JobRunner::Outcome::Completed);
    EXPECT_EQ(report.finishes, 1);
    EXPECT_EQ(report.labels, (QList { JobRegistryOrder::EngineLabel::Fps, JobRegistryOrder::EngineLabel::Fps }));
    EXPECT_EQ(report.steps,
        (QStringList { first.VideoFile->m_FilePath + QStringLiteral(" -> ") + out(QStringLiteral("first.mp4")),
            second.VideoFile->m_FilePath + QStringLiteral(" -> ") + out(QStringLiteral("second.mp4")) }));
    EXPECT_EQ(report.jobsEnded, 2);
    // At least one poll has to arrive during two short conversions, which is what the interval of
    // 20 milliseconds is for.
    EXPECT_FALSE(report.percents.isEmpty());
    for (const int32_t percent : report.percents) {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
    EXPECT_TRUE(runner.errors().IsEmpty());
    EXPECT_FALSE(runner.isJobRunning());
    EXPECT_EQ(outputs(), (QStringList { "first.mp4", "second.mp4" }));
    EXPECT_EQ(mediaSeconds(out(QStringLiteral("first.mp4"))), 2);
    EXPECT_EQ(mediaSeconds(out(QStringLiteral("second.mp4"))), 2);
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
}

TEST_F(JobRunnerRuns, FailedItemsAreListedAndLoggedAndTheRunGoesOn)
{
    // Clips' descriptions on files that are no media: the engine run itself fails.
    QStringList broken;
    // One name has a space in it, to see that such a path comes through the command and the log in
    // one piece.
    for (const char* name : { "broken.mp4", "broken too.mp4" }) {
        broken << m_out.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(writeFile(broken.back(), "not a video at all\n"));
    }
    // The item is made from a good clip and its path is changed afterwards, so that everything up
    // to the start of the engine goes well.
    addClip(QStringLiteral("runner-a.mp4"), QStringLiteral("from-broken.mp4")).VideoFile->m_FilePath = broken[0];
    addClip(QStringLiteral("runner-b.mp4"), QStringLiteral("fine.mp4"));
    addClip(QStringLiteral("runner-b.mp4"), QStringLiteral("from-broken-too.mp4")).VideoFile->m_FilePath = broken[1];

    ASSERT_TRUE(run());

    EXPECT_EQ(report.outcome, JobRunner::Outcome::CompletedWithFailures);
    const auto& failures = runner.errors().Entries();
    ASSERT_EQ(failures.size(), 2);
    // Failures are listed under the path of the source, in the order of the run.
    EXPECT_EQ(failures[0].first, broken[0]);
    EXPECT_EQ(failures[1].first, broken[1]);
    EXPECT_NE(failures[0].second, 0);
    // A failed job counts as ended too, and the item between the two broken ones is converted as
    // usual.
    EXPECT_EQ(report.jobsEnded, 3);
    // The two broken files are the sources written above. Nothing is left of the outputs that
    // failed.
    EXPECT_EQ(outputs(), (QStringList { "broken too.mp4", "broken.mp4", "fine.mp4" }));
    EXPECT_EQ(mediaSeconds(out(QStringLiteral("fine.mp4"))), 2);
    // The failure log of the last engine run is there for the next start.
    EXPECT_TRUE(startRecord());
    // The third item was the last to fail, so it is its file that the log must name.
    EXPECT_TRUE(readFile(TGlobalOption::GetDvdLogFile()).contains("broken too.mp4"))
        << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    EXPECT_EQ(dataFolderLeftovers(), QStringList());

    // The next run starts with an empty list.
    RunList next;
    runner.start(next.list);
    // Read without waiting: with nothing to convert, start() reports the end before it returns.
    // The change from the earlier outcome shows that this came from the second run.
    EXPECT_EQ(report.outcome, JobRunner::Outcome::Completed);
    EXPECT_TRUE(runner.errors().IsEmpty());
}

TEST_F(JobRunnerRuns, AStopInTheMiddleEndsTheRunAndLeavesNothingBehind)
{
    // The first item's engine encodes an endless picture, so that the stop always finds it running.
    ScriptedCmd endless;
    const QString growing = out(QStringLiteral("endless.ts"));
    // The test picture is given no duration, so the encoder goes on until it is stopped. The
    // output path is fixed in this command, so the item below has to name the same file for the
    // job to clean it up.
    endless.vector = { "Mencoder", "-d", "-hide_banner", "-y", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25",
        "-c:v", "mpeg2video", "-f", "mpegts", QFile::encodeName(growing) };
    // Puts the scripted command into the registry, since the runner looks up its commands there by
    // the item's key. The job is a real ffmpeg one, so a real engine run is stopped.
    JobRegistryOrder::AppendRow({ QStringLiteral("endless"), { QStringLiteral("Video") },
        [&endless](const QString& key) { return key == endless.GetName() ? &endless : nullptr; },
        [](QObject* window) -> std::unique_ptr<TConverterControl> { return std::make_unique<TFFmpeg>(window); },
        JobRegistryOrder::EngineLabel::Fps });
    TVideoData& first = addClip(QStringLiteral("runner-a.mp4"), QStringLiteral("endless.ts"));
    first.Target.ArgvAssembler = endless.GetName();
    addClip(QStringLiteral("runner-b.mp4"), QStringLiteral("never.mp4"));
    runner.setPollInterval(std::chrono::milliseconds(20));

    runner.start(items.list);
    // Waits for a poll and for bytes in the file, so that the stop comes while output is being
    // written and there is a partial file to remove.
    const bool converting
        = TestSupport::waitFor([&] { return !report.percents.isEmpty() && QFileInfo(growing).size() > 0; });
    runner.stop();
    // Taken right after the stop and compared further down: no progress may be reported once a
    // stop has been asked for.
    const qsizetype pollsAtStop = report.percents.size();
    const bool ended = TestSupport::waitFor([&] { return report.finishes > 0; });
    // Before the assertions, because a failed ASSERT leaves the test at once and the row would
    // then refer to a command that no longer exists.
    JobRegistryOrder::RemoveRow(QStringLiteral("endless"));

    ASSERT_TRUE(converting);
    ASSERT_TRUE(ended);
    EXPECT_EQ(report.outcome, JobRunner::Outcome::Stopped);
    EXPECT_EQ(report.percents.size(), pollsAtStop);
    // A stopped job is not reported as ended; the listener hears of it through the outcome of the
    // run.
    EXPECT_EQ(report.jobsEnded, 0);
    // One label means one job started: the second item was not begun.
    EXPECT_EQ(report.labels.size(), 1);
    // The key stays on the item that was being converted when the stop came.
    EXPECT_EQ(runner.currentKey(), first.VideoFile->m_FilePath);
    EXPECT_TRUE(runner.errors().IsEmpty());
    EXPECT_EQ(outputs(), QStringList());
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
    // A stop without a running job does nothing.
    runner.stop();
    EXPECT_EQ(report.finishes, 1);
}

TEST_F(JobRunnerRuns, ADiscTitleRunsThroughTheMencoderStyleEngine)
{
    ASSERT_TRUE(TestDisc::holidayDisc().isValid());
    std::unique_ptr<TDvdData> disc = readDisc(TestDisc::holidayDisc().labelledImage);
    ASSERT_TRUE(disc);
    ASSERT_GE(disc->TitleList.size(), 3u);
    const char* key = "DVD_To_Android_GeneralPad_H264_With_MEncoder";
    // Index 2 is title number 3, which is where the "Title3" in the expected step comes from.
    TTitleData& title = *disc->TitleList[2];
    title.Title->m_Checked = true;
    smallH264Target(title.Target, out(QStringLiteral("Holiday.mp4")), QStringLiteral("320x176"));
    title.Target.ArgvAssembler = QString::fromLatin1(key);
    title.Target.AspectRate = QStringLiteral("16x9");
    title.Target.VideoBitrate = QStringLiteral("300");
    title.Target.AudioBitrates = QStringLiteral("96");
    disc->Target.ArgvAssembler = QString::fromLatin1(key);
    items.add(std::move(disc));

    ASSERT_TRUE(run()) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();

    EXPECT_EQ(report.outcome, JobRunner::Outcome::Completed) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    EXPECT_EQ(report.labels, QList { JobRegistryOrder::EngineLabel::Fps });
    EXPECT_EQ(report.steps, QStringList { QStringLiteral("Title3 -> ") + out(QStringLiteral("Holiday.mp4")) });
    EXPECT_EQ(outputs(), QStringList { "Holiday.mp4" });
    const MediaCheck::Probed probed = MediaCheck::probe(out(QStringLiteral("Holiday.mp4")));
    EXPECT_EQ(probed.codecs, (QStringList { "h264", "aac" }));
    // Within a second either way, as a cut from a disc does not come out at an exact length.
    EXPECT_NEAR(probed.duration, 2, 1);
    // Unlike after a failed run, no start record is left.
    EXPECT_FALSE(startRecord());
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
}

// The jobs of a run that convert the same stretch of a title read how its pictures are stored once, and each
// is converted as the film it is; the engine module that remembers it leaves with the run.
TEST_F(JobRunnerRuns, TheJobsOfARunReadHowAFilmTitleIsStoredOnce)
{
    ASSERT_FALSE(TestDisc::ntscDisc().isEmpty());
    // Made before the run so that it is in place when the engine reads the disc; its notes are
    // counted at the end.
    const NotedDiscReader reader;
    ASSERT_TRUE(reader.isValid());
    const char* key = "DVD_To_Android_GeneralPad_H264_With_MEncoder";
    // In the order in which the folder lists them, a space sorting before a dot, so the same list
    // can be compared with outputs().
    const QStringList names = { QStringLiteral("Film again.mp4"), QStringLiteral("Film.mp4") };
    for (const QString& name : names) {
        // The disc is read anew for each item, so the two jobs share no objects and can only share
        // what the engine remembers.
        std::unique_ptr<TDvdData> disc = readDisc(TestDisc::ntscDisc());
        ASSERT_TRUE(disc);
        ASSERT_GE(disc->TitleList.size(), 3u);
        TTitleData& title = *disc->TitleList[2];
        title.Title->m_Checked = true;
        smallH264Target(title.Target, out(name), QStringLiteral("320x176"));
        title.Target.ArgvAssembler = QString::fromLatin1(key);
        title.Target.Framerate = QStringLiteral("KEEP ORIGIN");
        disc->Target.ArgvAssembler = QString::fromLatin1(key);
        items.add(std::move(disc));
    }

    ASSERT_TRUE(run()) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();

    EXPECT_EQ(report.outcome, JobRunner::Outcome::Completed) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    ASSERT_EQ(outputs(), names);
    // Two jobs and one probe: the second job used what the first had found out.
    EXPECT_EQ(reader.filmProbes().size(), 1) << reader.filmProbes();
    for (const QString& name : names)
        EXPECT_NEAR(MediaCheck::frameRate(out(name)), MediaCheck::framesPerSecond(TestDisc::NtscFilmRate), 0.01)
            << name;
    EXPECT_FALSE(TestSupport::programModuleLoaded(QStringLiteral("koCoreHD")));
}

TEST_F(JobRunnerRuns, AnItemWithoutACommandEndsTheRun)
{
    struct Case {
        const char* name;
        QStringList keys;
        JobRunner::Outcome outcome;
        QStringList outputs;
    };
    // A bad key at the front ends the run with nothing converted. Behind a good item it ends the
    // run there: 0.mp4 is kept, and the third item is not converted although its key is good.
    const Case cases[] = {
        { "first", { "NoSuchKey", VideoKey }, JobRunner::Outcome::NoCommandForFirstItem, {} },
        { "later", { VideoKey, "NoSuchKey", VideoKey }, JobRunner::Outcome::NoCommandForLaterItem, { "0.mp4" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        RunList list;
        for (const QString& key : c.keys) {
            // Named by the number of items already in the list, so the first output is 0.mp4.
            auto item = videoItem(
                clip(QStringLiteral("runner-a.mp4")), folder.filePath(QStringLiteral("%1.mp4").arg(list.list.Count())));
            ASSERT_TRUE(item);
            item->Target.ArgvAssembler = key;
            list.add(std::move(item));
        }
        // A report for each case, since the fixture's own one goes on counting over both. It is
        // destroyed at the end of the round, which ends its connections to the shared runner.
        RunReport seen(runner);
        runner.start(list.list);
        ASSERT_TRUE(TestSupport::waitFor([&] { return seen.finishes > 0; })) << "no job finished";
        EXPECT_EQ(seen.outcome, c.outcome);
        EXPECT_EQ(seen.finishes, 1);
        EXPECT_FALSE(runner.isJobRunning());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), c.outputs);
    }
}
