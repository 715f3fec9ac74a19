#include "ChildRun/ChildPipeline.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace ChildRun;

namespace {

const StopTimings ShortWaits { std::chrono::milliseconds(300), std::chrono::milliseconds(300) };

PipelineStage shellStage(const std::string& script, std::vector<std::string>* lines = nullptr)
{
    PipelineStage stage { { { findProgram("sh"), "-c", script }, {}, {} }, {}, {} };
    if (lines)
        stage.output = [lines](const std::string& line) { lines->push_back(line); };
    return stage;
}

// Runs until something ends it.
const std::string Endless = "while :; do sleep 0.05; done";

} // namespace

TEST(ChildPipeline, TheSecondReadsWhatTheFirstWritesWhileItRuns)
{
    // Far more than a pipe holds: the first can only finish while the second reads.
    std::vector<std::string> lines;
    StopSignal stop;
    const PipelineResult result = runPipeline(
        shellStage("head -c 4194304 /dev/zero >/dev/fd/3"), shellStage("wc -c </dev/fd/3", &lines), stop, ShortWaits);
    EXPECT_EQ(result.failed, PipelineResult::Failed::None);
    EXPECT_EQ(result.first.exitStatus, 0);
    EXPECT_EQ(result.second.exitStatus, 0);
    EXPECT_EQ(lines, std::vector<std::string> { "4194304" });
}

TEST(ChildPipeline, ASecondThatFailsEndsTheFirstWhichWouldWriteForEver)
{
    StopSignal stop;
    const PipelineResult result = runPipeline(
        shellStage("exec yes >/dev/fd/3"), shellStage("head -c 10 /dev/fd/3 >/dev/null; exit 4"), stop, ShortWaits);
    EXPECT_EQ(result.failed, PipelineResult::Failed::Second);
    EXPECT_EQ(result.second.exitStatus, 4);
    EXPECT_EQ(result.first.ending, ChildResult::Ending::Signalled);
}

TEST(ChildPipeline, AFirstThatFailsHasTheSecondKilled)
{
    StopSignal stop;
    const PipelineResult result = runPipeline(shellStage("echo part >/dev/fd/3; exit 3"),
        shellStage("cat /dev/fd/3 >/dev/null; " + Endless), stop, ShortWaits);
    EXPECT_EQ(result.failed, PipelineResult::Failed::First);
    EXPECT_EQ(result.first.exitStatus, 3);
    EXPECT_TRUE(result.second.stopRequested);
    EXPECT_EQ(result.second.ending, ChildResult::Ending::Signalled);
    EXPECT_EQ(result.second.signal, SIGKILL);
}

TEST(ChildPipeline, AStopEndsBothAndAProgramThatCannotStartEndsTheOther)
{
    StopSignal stop;
    stop.raise();
    const PipelineResult stopped
        = runPipeline(shellStage("exec yes >/dev/fd/3"), shellStage("exec cat /dev/fd/3 >/dev/null"), stop, ShortWaits);
    EXPECT_TRUE(stopped.first.stopRequested);
    EXPECT_TRUE(stopped.second.stopRequested);

    StopSignal notRaised;
    PipelineStage missing = shellStage("");
    missing.command.arguments = { "/nonexistent/program" };
    const PipelineResult unstarted = runPipeline(shellStage(Endless + " >/dev/fd/3"), missing, notRaised, ShortWaits);
    EXPECT_EQ(unstarted.failed, PipelineResult::Failed::Second);
    EXPECT_EQ(unstarted.second.ending, ChildResult::Ending::NotStarted);
    EXPECT_TRUE(unstarted.first.stopRequested);
}

// A first stage that opens its output for reading too (as mplayer's stream copy does) holds the pipe's other end
// itself: once the second has what it needs and ends with success, nothing breaks the first's pipe, and the
// first would wait on the full pipe for ever. It is ended, and the pipeline succeeds.
TEST(ChildPipeline, ASecondThatSucceedsEndsAFirstThatHoldsThePipeItself)
{
    const TestSupport::Watchdog watchdog("a pipeline whose first holds its own pipe");
    StopSignal stop;
    const PipelineResult result = runPipeline(
        shellStage("exec 4<>/dev/fd/3; exec yes >&4"), shellStage("head -c 10 /dev/fd/3 >/dev/null"), stop, ShortWaits);
    EXPECT_EQ(result.failed, PipelineResult::Failed::None);
    EXPECT_EQ(result.second.exitStatus, 0);
    EXPECT_TRUE(result.first.stopRequested);
    EXPECT_EQ(result.first.ending, ChildResult::Ending::Signalled);
}
