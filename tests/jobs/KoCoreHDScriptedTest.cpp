// The mencoder-style job thread on a scripted engine module: the codes, the failure log and the progress
// that the real engine cannot be made to show on demand.
#include "jobs/KoCoreHD.h"

#include "JobTestSupport.h"
#include "commands/kocore/KoCoreHDConverterCmd.h"
#include "foundation/GlobalOption.h"
#include "items/TitleData.h"
#include "platform/ModuleLoader.h"
#include "support/LogCapture.h"
#include "support/SubtitleRecipes.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

using namespace JobTest;

namespace {

using SetRunFunction = void (*)(int32_t, const char*, int32_t, int32_t);
using SetPositionFunction = void (*)(int32_t);
using CountFunction = int32_t (*)();

// The test's own hold on the scripted module keeps its script while the job loads and frees it.
class Script {
public:
    Script()
        : m_handle(ModuleLoader::load(QStringLiteral(VELT_SCRIPTED_KOCORE)))
    {
        EXPECT_NE(m_handle, nullptr);
    }
    ~Script() { ModuleLoader::free(m_handle); }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    void set(int32_t result, const char* lines = "", bool fault = false, bool waitForStop = false)
    {
        entry<SetRunFunction>("Scripted_SetRun")(result, lines, fault, waitForStop);
    }
    void position(int32_t seconds) { entry<SetPositionFunction>("Scripted_SetPosition")(seconds); }
    int runs() { return entry<CountFunction>("Scripted_Runs")(); }
    int lastCount() { return entry<CountFunction>("Scripted_LastCount")(); }

private:
    template <typename Function> Function entry(const char* name)
    {
        return ModuleLoader::symbolAs<Function>(m_handle, name);
    }
    ModuleLoader::Handle m_handle;
};

// A koCore command whose vectors the test sets.
class VectorCmd : public ConverterCmd::TKoCoreHDConverterCmd {
public:
    QString GetName() const override { return QStringLiteral("Scripted"); }
    bool BuildCommand(TVideoConverter::TDataBase& item) override
    {
        see(item);
        return fill(first, true);
    }
    bool BuildFirstPass(TVideoConverter::TDataBase& item) override
    {
        see(item);
        return fill(first, true);
    }
    bool BuildSecondPass(TVideoConverter::TDataBase& item) override
    {
        see(item);
        return fill(second, secondBuilds);
    }
    bool BuildMergeCommand(TVideoConverter::TDataBase&) override { return fill(first, true); }

    QList<QByteArray> first = { "Mencoder", "dvd://1" };
    QList<QByteArray> second = { "Mencoder", "dvd://1", "pass2" };
    bool secondBuilds = true;
    // The subtitle character set each build saw, and the text of the subtitle file it named.
    QStringList codePages;
    QList<QByteArray> subtitleTexts;

private:
    void see(const TVideoConverter::TDataBase& item)
    {
        const auto* title = dynamic_cast<const TVideoConverter::TTitleData*>(&item);
        if (!title)
            return;
        codePages.append(title->VideoEditInfo.SubtitleTrack.CodePage);
        QFile file(title->VideoEditInfo.SubtitleTrack.FileName);
        subtitleTexts.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    bool fill(const QList<QByteArray>& vector, bool result)
    {
        ClearArgs();
        for (const QByteArray& arg : vector)
            AppendArg(arg);
        return result;
    }
};

// The job with the scripted engine and its operations and counters in reach.
class ScriptedJob : public TkoCoreHD {
public:
    using TkoCoreHD::ConvertItem;
    using TkoCoreHD::ConvertItemTwoPass;
    using TkoCoreHD::FreeEngine;
    using TkoCoreHD::LoadEngine;
    using TkoCoreHD::MergeItems;
    using TkoCoreHD::TkoCoreHD;

    void plan(bool twoPhase, int32_t steps, uint32_t total, uint32_t done = 0)
    {
        TwoPhase = twoPhase;
        Steps = steps;
        TotalSeconds = total;
        DoneSeconds = done;
    }
    void pass(int32_t number, int32_t seconds)
    {
        TwoPass = true;
        PassNumber = number;
        PassSeconds = seconds;
    }
    int32_t runCount() const { return RunCount; }
    // The job's clock reads `now`, having started `seconds` before it.
    void startedAgo(uint32_t seconds, uint32_t now)
    {
        tick = now;
        StartSeconds = now - seconds;
    }

protected:
    QString EnginePath() const override { return QStringLiteral(VELT_SCRIPTED_KOCORE); }
    uint32_t TickSeconds() const override { return tick; }

private:
    std::atomic<uint32_t> tick = 0;
};

// Each time the job frees its engine, the first thing it does once a run has returned, it notes whether its
// record names the output: what a kill at that moment would leave for the next start to remove.
class RecordReadingJob : public ScriptedJob {
public:
    using ScriptedJob::ScriptedJob;

    QString output;
    QList<bool> named;

protected:
    void FreeEngine() override
    {
        named.append(recordedSize(Work.Path(), output) >= 0);
        ScriptedJob::FreeEngine();
    }
};

TVideoConverter::TTitleData titleItem()
{
    TVideoConverter::TTitleData item(nullptr, nullptr);
    item.Target.ArgvAssembler = QStringLiteral("Scripted");
    return item;
}

int32_t percentAt(ScriptedJob& job, Script& script, int32_t position)
{
    script.position(position);
    TConverterProcess process;
    process.Percent = -1;
    job.GetProgress(process);
    return process.Percent;
}

} // namespace

TEST(KoCoreHDJob, VectorsOutsideTheLimitsNeverReachTheEngine)
{
    Script script;
    script.set(0);
    ScriptedJob job(nullptr);
    VectorCmd cmd;
    auto item = titleItem();
    cmd.first = QList<QByteArray>(129, "x");
    EXPECT_EQ(job.ConvertItem(&cmd, &item), JobResult::BadArgumentCount);
    EXPECT_EQ(job.MergeItems(&cmd, &item), JobResult::BadArgumentCount);
    EXPECT_EQ(job.ConvertItemTwoPass(&cmd, &item), KoCoreTwoPassResult::FirstPassArgumentCount);
    cmd.first = { "Mencoder", "", "x" };
    EXPECT_EQ(job.ConvertItem(&cmd, &item), JobResult::EmptyArgument);
    EXPECT_EQ(job.MergeItems(&cmd, &item), JobResult::EmptyArgument);
    EXPECT_EQ(script.runs(), 0);

    cmd.first = QList<QByteArray>(128, "x");
    EXPECT_EQ(job.ConvertItem(&cmd, &item), JobResult::Success);
    EXPECT_EQ(script.lastCount(), 128);
}

TEST(KoCoreHDJob, CommandsOfAnotherFamilyAreRefusedWithTheirCodes)
{
    TestSupport::LogCapture log;
    Script script;
    script.set(0);
    ScriptedJob job(nullptr);
    ScriptedCmd other;
    auto item = titleItem();
    EXPECT_EQ(job.ConvertItem(&other, &item), JobResult::Failed);
    EXPECT_EQ(job.MergeItems(&other, &item), JobResult::Failed);
    EXPECT_EQ(job.ConvertItemTwoPass(&other, &item), KoCoreTwoPassResult::NotKoCoreCommand);
    EXPECT_TRUE(log.text().contains(QStringLiteral("GetConverterCmd() == NULL")));
    EXPECT_EQ(script.runs(), 0);
}

TEST(KoCoreHDJob, AFailedRunKeepsItsLogWithoutProgressLines)
{
    Script script;
    script.set(7, "MEncoder starts\nPos: 1.0s 25f\nError: no title\n");
    ScriptedJob job(nullptr);
    VectorCmd cmd;
    auto item = titleItem();
    EXPECT_EQ(job.ConvertItem(&cmd, &item), 7);
    EXPECT_TRUE(startRecord());
    EXPECT_EQ(readFile(TGlobalOption::GetDvdLogFile()), QByteArray("MEncoder starts\nError: no title\n"));

    script.set(0, "fine\n");
    EXPECT_EQ(job.ConvertItem(&cmd, &item), JobResult::Success);
    EXPECT_FALSE(startRecord());
}

TEST(KoCoreHDJob, AFaultInTheEngineIsCaughtAndRecorded)
{
    Script script;
    script.set(0, "engine line\n", true);
    ScriptedJob job(nullptr);
    VectorCmd cmd;
    auto item = titleItem();
    EXPECT_EQ(job.ConvertItem(&cmd, &item), JobResult::EngineFault);
    EXPECT_TRUE(startRecord());
    const QByteArray log = readFile(TGlobalOption::GetDvdLogFile());
    EXPECT_TRUE(log.startsWith("engine line\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("scripted engine fault")) << log.toStdString();

    // The two-pass run and the join end with the same code, with the engine freed.
    for (auto run : { &ScriptedJob::ConvertItemTwoPass, &ScriptedJob::MergeItems }) {
        EXPECT_EQ((job.*run)(&cmd, &item), JobResult::EngineFault);
        EXPECT_EQ(percentAt(job, script, 1), -1);
    }
    // One run each: the faulted first pass ends the two-pass run.
    EXPECT_EQ(script.runs(), 3);
}

TEST(KoCoreHDJob, TwoPassRunsBothVectorsAndAFailedSecondBuildRunsNothing)
{
    Script script;
    script.set(0);
    ScriptedJob job(nullptr);
    VectorCmd cmd;
    auto item = titleItem();
    EXPECT_EQ(job.ConvertItemTwoPass(&cmd, &item), JobResult::Success);
    EXPECT_EQ(script.runs(), 2);
    EXPECT_EQ(script.lastCount(), 3);

    script.set(0);
    cmd.secondBuilds = false;
    item.Target.OutputFile = QStringLiteral("/videos/holiday.mp4");
    EXPECT_EQ(job.ConvertItemTwoPass(&cmd, &item), KoCoreTwoPassResult::SecondPassArgumentCount);
    EXPECT_EQ(script.runs(), 1);
    // The failure log names what the build was for: a title without its description by its output.
    EXPECT_TRUE(readFile(TGlobalOption::GetDvdLogFile())
                    .contains("The command Scripted could not be built for /videos/holiday.mp4: "));
    EXPECT_TRUE(startRecord());

    script.set(9);
    EXPECT_EQ(job.ConvertItemTwoPass(&cmd, &item), 9);
    EXPECT_EQ(script.runs(), 1);
    EXPECT_TRUE(startRecord());
}

// A run that ends with success has finished its output: by the time the job frees the engine, the record no
// longer names it. A failed run leaves it named, for the step's end or the next start to remove. Of two
// passes only the second writes the output.
TEST(KoCoreHDJob, AnOutputLeavesTheRecordTheMomentItsRunSucceeds)
{
    using Run = decltype(&RecordReadingJob::ConvertItem);
    const struct {
        const char* name;
        Run run;
        int32_t result;
        QList<bool> named; // at each time the engine was freed
    } cases[] = {
        { "one pass", &RecordReadingJob::ConvertItem, 0, { false } },
        { "one pass that failed", &RecordReadingJob::ConvertItem, 7, { true } },
        // Freed after each pass, and once more at the end of both.
        { "two passes", &RecordReadingJob::ConvertItemTwoPass, 0, { false, false, false } },
        { "a join", &RecordReadingJob::MergeItems, 0, { false } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script script;
        script.set(c.result);
        QTemporaryDir out;
        RecordReadingJob job(nullptr);
        job.output = out.filePath(QStringLiteral("Title1.mp4"));
        VectorCmd cmd;
        auto item = titleItem();
        item.Target.OutputFile = job.output;
        EXPECT_EQ((job.*c.run)(&cmd, &item), c.result);
        EXPECT_EQ(job.named, c.named);
    }
}

TEST(KoCoreHDJob, AStopEndsTheRunWithFiveAndClearsTheFailureFlag)
{
    Script script;
    script.set(0, "", false, true);
    ScriptedJob job(nullptr);
    VectorCmd cmd;
    auto item = titleItem();
    std::thread stopper([&] {
        while (script.runs() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        job.Stop();
    });
    EXPECT_EQ(job.ConvertItem(&cmd, &item), JobResult::Stopped);
    stopper.join();
    EXPECT_FALSE(startRecord());
    // A stop that came before the load still ends the step, without a run.
    script.set(0);
    EXPECT_EQ(job.MergeItems(&cmd, &item), JobResult::Stopped);
    EXPECT_EQ(job.ConvertItemTwoPass(&cmd, &item), KoCoreTwoPassResult::StoppedInFirstPass);
    EXPECT_EQ(script.runs(), 0);
}

TEST(KoCoreHDJob, ProgressFollowsPassesAndTheSplitOfAMerge)
{
    Script script;
    ScriptedJob job(nullptr);
    EXPECT_EQ(percentAt(job, script, 50), -1) << "no engine loaded";
    ASSERT_TRUE(job.LoadEngine());

    job.plan(false, 1, 100);
    EXPECT_EQ(percentAt(job, script, 50), 50);
    job.pass(1, 100);
    EXPECT_EQ(percentAt(job, script, 50), 25);
    job.pass(2, 100);
    EXPECT_EQ(percentAt(job, script, 50), 75);
    // A position far past a one-second total stays inside the record's range.
    ScriptedJob overrun(nullptr);
    ASSERT_TRUE(overrun.LoadEngine());
    overrun.plan(false, 1, 1);
    EXPECT_EQ(percentAt(overrun, script, std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max());
    overrun.FreeEngine();

    ScriptedJob merge(nullptr);
    ASSERT_TRUE(merge.LoadEngine());
    merge.plan(true, 3, 100, 40);
    EXPECT_EQ(percentAt(merge, script, 20), 42);
    EXPECT_FALSE(merge.HandleMessage(WindowMessage(KoCoreRunMessage + 1)));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(merge.HandleMessage(WindowMessage(KoCoreRunMessage)));
    EXPECT_EQ(merge.runCount(), 3);
    EXPECT_EQ(percentAt(merge, script, 0), 70);
    EXPECT_EQ(percentAt(merge, script, 50), 85);
    job.FreeEngine();
    merge.FreeEngine();
}

TEST(KoCoreHDJob, RemainingTimeOfALongDiscDoesNotOverflow)
{
    Script script;
    ScriptedJob job(nullptr);
    ASSERT_TRUE(job.LoadEngine());
    // Ten hours of media, half of it done in 10000 s: elapsed × total × 100 passes 2^32. The clock is at
    // 5000 s: the start lies before its wrap.
    job.plan(true, 2, 36000, 0);
    job.startedAgo(10000, 5000);
    script.position(18000);
    TConverterProcess process;
    job.GetProgress(process);
    EXPECT_EQ(process.Percent, 35);
    // 10000 × 36000 × 100 / (18000 × 70) − 10000, cut toward zero.
    EXPECT_EQ(process.RemainingSeconds, 18571u);
    job.FreeEngine();
}

TEST(KoCoreHDJob, AnExternalSubtitleIsBuiltWithTheCharacterSetItsFileIsIn)
{
    Script script;
    script.set(0);
    ScriptedJob job(nullptr);
    VectorCmd cmd;
    QTemporaryDir folder;
    struct Case {
        QByteArray text;
        QString chosen;
        QString built;
    };
    const Case cases[] = {
        { "1\n00:00:00,000 --> 00:00:01,000\nCaf\xc3\xa9 cr\xc3\xa8me\n", QString(), QStringLiteral("UTF-8") },
        { "1\n00:00:00,000 --> 00:00:01,000\nCaf\xe9 cr\xe8me br\xfbl\xe9\x65, d\xe9j\xe0 vu, tr\xe8s ch\xe8re\n",
            QString(), QString() },
        { "1\n00:00:00,000 --> 00:00:01,000\nCaf\xe9\n", QStringLiteral("CP1252"), QStringLiteral("CP1252") },
    };
    for (const Case& c : cases) {
        const QString file = folder.filePath(QStringLiteral("film.srt"));
        ASSERT_TRUE(writeFile(file, c.text));
        auto item = titleItem();
        auto& subtitle = item.VideoEditInfo.SubtitleTrack;
        subtitle.Enable = true;
        subtitle.External = true;
        subtitle.FileName = file;
        subtitle.CodePage = c.chosen;
        cmd.codePages.clear();
        EXPECT_EQ(job.ConvertItem(&cmd, &item), JobResult::Success);
        ASSERT_EQ(cmd.codePages.size(), 1);
        if (c.built.isEmpty()) {
            // What the detection names for Latin-1 text: a single-byte set, never "ansi" or nothing.
            EXPECT_FALSE(cmd.codePages[0].isEmpty());
            EXPECT_NE(cmd.codePages[0], QStringLiteral("UTF-8"));
        } else {
            EXPECT_EQ(cmd.codePages[0], c.built);
        }
        // The user's choice comes back after the build.
        EXPECT_EQ(subtitle.CodePage, c.chosen);
    }
}

// mencoder would drop a cue with a stray byte in a file read as UTF-8: each build, of one pass or two, names a
// copy that shows the byte as a replacement mark, and the record names the user's file again after the job.
TEST(KoCoreHDJob, AUtf8SubtitleWithAStrayByteIsBuiltFromARepairedCopy)
{
    Script script;
    script.set(0);
    ScriptedJob job(nullptr);
    VectorCmd cmd;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("film.srt"));
    const QByteArray cues = "1\n00:00:01,000 --> 00:00:03,000\nCaf\xc3\xa9 cr\xc3\xa8me for two\n\n"
                            "2\n00:00:04,000 --> 00:00:05,000\nD%1j\xc3\xa0 vu\n\n";
    ASSERT_TRUE(writeFile(file, QByteArray(cues).replace("%1", "\xe9")));
    const QByteArray repaired = QByteArray(cues).replace("%1", "\xef\xbf\xbd");
    for (const QString& chosen : { QString(), QStringLiteral("UTF-8") }) {
        SCOPED_TRACE(chosen.toStdString());
        auto item = titleItem();
        auto& subtitle = item.VideoEditInfo.SubtitleTrack;
        subtitle.Enable = subtitle.External = true;
        subtitle.FileName = file;
        subtitle.CodePage = chosen;
        cmd.codePages.clear();
        cmd.subtitleTexts.clear();
        EXPECT_EQ(job.ConvertItem(&cmd, &item), JobResult::Success);
        EXPECT_EQ(job.ConvertItemTwoPass(&cmd, &item), JobResult::Success);
        EXPECT_EQ(cmd.codePages, QStringList(3, QStringLiteral("UTF-8")));
        EXPECT_EQ(cmd.subtitleTexts, QList<QByteArray>(3, repaired));
        EXPECT_EQ(subtitle.FileName, file);
        EXPECT_EQ(subtitle.CodePage, chosen);
    }
}

// A stored record may name a file that has grown, been emptied or been replaced since it was chosen. The
// set chosen for the build goes back to the user's choice (none) whether or not the file is taken.
TEST(KoCoreHDJob, ARefusedSubtitleFileNeverReachesTheEngineInOneOrTwoPasses)
{
    Script script;
    script.set(0);
    ScriptedJob job(nullptr);
    VectorCmd cmd;
    QTemporaryDir folder;
    const auto recipes = SubtitleRecipes::make(folder.path());
    ASSERT_FALSE(recipes.isEmpty());
    for (const auto& recipe : recipes) {
        SCOPED_TRACE(recipe.name.toStdString());
        auto item = titleItem();
        auto& subtitle = item.VideoEditInfo.SubtitleTrack;
        subtitle.Enable = subtitle.External = true;
        subtitle.FileName = recipe.path;
        cmd.codePages.clear();
        const int runs = script.runs();
        EXPECT_EQ(job.ConvertItem(&cmd, &item), recipe.refused() ? JobResult::Failed : JobResult::Success);
        EXPECT_EQ(cmd.codePages.size(), recipe.refused() ? 0 : 1);
        EXPECT_EQ(script.runs() - runs, recipe.refused() ? 0 : 1);
        EXPECT_EQ(subtitle.CodePage, QString());

        const int passRuns = script.runs();
        EXPECT_EQ(job.ConvertItemTwoPass(&cmd, &item),
            recipe.refused() ? KoCoreTwoPassResult::FirstBuildFailed : JobResult::Success);
        EXPECT_EQ(script.runs() - passRuns, recipe.refused() ? 0 : 2);
        EXPECT_EQ(subtitle.CodePage, QString());
    }
}
