/*
 * Runs short shell scripts through runChild and checks the ChildResult and the lines that come
 * back. Output and diagnostic lines reach the tests through callbacks during the run, while the
 * exit status, signal or start error is read from the result afterwards. A StopSignal is passed to
 * every run: left alone, the child ends by itself, and raised before or during the run, it brings
 * the child to an end. The later tests set further fields of ChildCommand for descriptors,
 * gathered output and finished work, and look at this process's own descriptors and children too.
 */
#include "ChildRun/ChildProcess.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ChildRun;

namespace {

// Lines in order of arrival, one list per channel, so a line delivered on the wrong channel shows
// up in the comparison.
struct Collected {
    std::vector<std::string> output;
    std::vector<std::string> diagnostic;
};

// The callbacks hold a reference to `collected` and append to it, so a second run with the same
// object adds to the lines of the first.
ChildResult runShell(const std::string& script, Collected& collected, const StopSignal& stop,
    std::vector<std::string> environment = {}, std::string workingFolder = {}, StopTimings timings = {})
{
    return runChild(
        { { findProgram("sh"), "-c", script }, std::move(environment), std::move(workingFolder) },
        [&](const std::string& line) { collected.output.push_back(line); },
        [&](const std::string& line) { collected.diagnostic.push_back(line); }, stop, timings);
}

} // namespace

// The carriage return before a newline is dropped with it, so "one\r\n" arrives as "one", and
// "last" is delivered although no newline ends it.
TEST(ChildProcess, HandsOverOutputAndDiagnosticLinesAndTheExitStatus)
{
    Collected collected;
    StopSignal stop;
    const ChildResult result = runShell("printf 'one\\r\\ntwo\\nlast'; printf 'warn\\n' >&2; exit 3", collected, stop);
    EXPECT_EQ(result.ending, ChildResult::Ending::Exited);
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_FALSE(result.stopRequested);
    EXPECT_EQ(collected.output, (std::vector<std::string> { "one", "two", "last" }));
    EXPECT_EQ(collected.diagnostic, (std::vector<std::string> { "warn" }));
}

// Closed channels are no end: the runner waits for the child itself and reads how it ended.
TEST(ChildProcess, AChildThatClosesItsChannelsEarlyIsWaitedFor)
{
    Collected collected;
    StopSignal stop;
    // The loop keeps the shell busy after both channels are closed. A runner that took the closed
    // channels for the end would miss status 4.
    const ChildResult result = runShell(
        "echo before; exec >&- 2>&-; i=0; while [ $i -lt 20000 ]; do i=$((i + 1)); done; exit 4", collected, stop);
    EXPECT_EQ(result.ending, ChildResult::Ending::Exited);
    EXPECT_EQ(result.exitStatus, 4);
    EXPECT_EQ(collected.output, std::vector<std::string> { "before" });
}

TEST(ChildProcess, ALoneCarriageReturnEndsALineWhenAsked)
{
    Collected collected;
    StopSignal stop;
    // Covers three endings: a lone "\r", the pair "\r\n", which must give "done" without an empty
    // line after it, and a "\r" as the very last byte, which must not add an empty line either.
    ChildCommand command { { findProgram("sh"), "-c", "printf 'Pos: 1s\\rPos: 2s\\rdone\\r\\nlast\\r'" }, {}, {} };
    command.carriageReturnEndsLine = true;
    const ChildResult result = runChild(
        command, [&](const std::string& line) { collected.output.push_back(line); }, {}, stop);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(collected.output, (std::vector<std::string> { "Pos: 1s", "Pos: 2s", "done", "last" }));
}

TEST(ChildProcess, EnvironmentAndWorkingFolderApplyToTheChildOnly)
{
    QTemporaryDir folder;
    // `pwd -P` prints the path with symbolic links resolved, so the expected path has to be
    // resolved as well or the two could differ on a linked temporary folder.
    const std::string path = QDir(folder.path()).canonicalPath().toStdString();
    const QString ownFolder = QDir::currentPath();
    Collected collected;
    StopSignal stop;
    const ChildResult result
        = runShell("echo \"$VELT_CHILD_ONLY\"; pwd -P", collected, stop, { "VELT_CHILD_ONLY=seen by the child" }, path);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(collected.output, (std::vector<std::string> { "seen by the child", path }));
    // The variable and the folder must not leak into this process, where they would affect later
    // tests.
    EXPECT_EQ(std::getenv("VELT_CHILD_ONLY"), nullptr);
    EXPECT_EQ(QDir::currentPath(), ownFolder);
}

TEST(ChildProcess, StopAsksPolitelyFirst)
{
    Collected collected;
    StopSignal stop;
    // Raised before the child exists, so the request is already pending when the run starts.
    stop.raise();
    // However slowly the child starts, it answers the request before anything harder comes.
    const std::chrono::milliseconds patient { TestSupport::hangTimeout() };
    const ChildResult result
        = runShell("read request; echo \"asked: $request\"", collected, stop, {}, {}, { patient, patient });
    EXPECT_TRUE(result.stopRequested);
    EXPECT_EQ(result.ending, ChildResult::Ending::Exited);
    // The script prints what it read from its standard input, which shows that the request is a
    // line holding "q". Ending by exit, not by signal, shows that nothing harder was used.
    EXPECT_EQ(collected.output, (std::vector<std::string> { "asked: q" }));
}

TEST(ChildProcess, StopEndsAChildThatIgnoresRequestAndTermination)
{
    StopSignal stop;
    const StopTimings shortWaits { std::chrono::milliseconds(300), std::chrono::milliseconds(300) };
    // The stop comes once the child ignores termination: a shell slow to start would die of it instead.
    std::vector<std::string> output;
    const ChildResult result = runChild(
        { { findProgram("sh"), "-c", "trap '' TERM; echo ignoring; while :; do sleep 0.05; done" }, {}, {} },
        [&](const std::string& line) {
            output.push_back(line);
            // Raised from inside the line callback, so the stop must be noticed in the middle of a
            // run.
            stop.raise();
        },
        {}, stop, shortWaits);
    EXPECT_EQ(output, std::vector<std::string> { "ignoring" });
    EXPECT_TRUE(result.stopRequested);
    EXPECT_EQ(result.ending, ChildResult::Ending::Signalled);
    // The shell never reads its input and ignores SIGTERM, so only SIGKILL, which cannot be
    // trapped, is left to end it.
    EXPECT_EQ(result.signal, SIGKILL);
}

// No child is left unreaped, whether it ended by itself or was killed.
bool noZombie()
{
    // Zeroed because si_pid is read below: with WNOHANG, waitid returns 0 both when a child has
    // ended and when none has, and only a si_pid of 0 tells the second case. WNOWAIT leaves an
    // ended child in place, so the check itself reaps nothing.
    siginfo_t info {};
    const int waited = ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT);
    // ECHILD means that this process has no children at all.
    return (waited < 0 && errno == ECHILD) || (waited == 0 && info.si_pid == 0);
}

TEST(ChildProcess, ChildGetsNoOtherDescriptorOfThisProcessAndIsReaped)
{
    // A descriptor this process left inheritable must not reach the child either.
    const int inheritable = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(inheritable, 0);
    Collected collected;
    StopSignal stop;
    // `$$` is the shell's own process ID, so the script looks up both numbers in its own
    // descriptor table. The stop signal's descriptor is tested along with the one opened above.
    const std::string script = "for n in " + std::to_string(inheritable) + " " + std::to_string(stop.descriptor())
        + "; do if [ -e /proc/$$/fd/$n ]; then echo open; else echo closed; fi; done";
    const ChildResult result = runShell(script, collected, stop);
    ::close(inheritable);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(collected.output, (std::vector<std::string> { "closed", "closed" }));
    EXPECT_TRUE(noZombie());

    // The second half repeats the reaping check for a child that has to be ended by the runner.
    stop.raise();
    const StopTimings shortWaits { std::chrono::milliseconds(100), std::chrono::milliseconds(100) };
    runShell("trap '' TERM; while :; do sleep 0.05; done", collected, stop, {}, {}, shortWaits);
    EXPECT_TRUE(noZombie());
}

TEST(ChildProcess, AHandedDescriptorBecomesTheChildsThirdAndIsClosedHereOnceItStarts)
{
    int ends[2];
    // Close-on-exec on both ends keeps them from reaching the child by plain inheritance, so
    // descriptor 3 can only come from the handing over.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    Collected collected;
    StopSignal stop;
    ChildCommand command { { findProgram("sh"), "-c", "echo handed >/dev/fd/3; ls /proc/$$/fd" }, {}, {} };
    command.handedDescriptor = &writeEnd;
    const ChildResult result = runChild(
        command, [&](const std::string& line) { collected.output.push_back(line); }, {}, stop);
    EXPECT_EQ(result.exitStatus, 0);
    // The listing is of the shell's own descriptors: the three standard ones and the handed one,
    // with no second copy under another number.
    EXPECT_EQ(collected.output, (std::vector<std::string> { "0", "1", "2", "3" }));
    EXPECT_EQ(writeEnd.get(), -1);
    // The end of the pipe shows that no copy of the write end stayed open anywhere.
    std::string received;
    char buffer[64];
    // read returns 0 only once every write end is closed. A copy left open in this process would
    // make the loop block.
    for (ssize_t count; (count = ::read(readEnd.get(), buffer, sizeof buffer)) > 0;)
        received.append(buffer, size_t(count));
    EXPECT_EQ(received, "handed\n");
}

TEST(ChildProcess, GatheredOutputKeepsEveryLineInOrder)
{
    Collected collected;
    StopSignal stop;
    ChildCommand command { { findProgram("sh"), "-c",
                               "i=0; while [ $i -lt 3000 ]; do echo \"line $i\"; printf 'Pos: %ds\\r' $i >&2; "
                               "i=$((i + 1)); done; printf 'last'" },
        {}, {} };
    command.carriageReturnEndsLine = true;
    command.outputGathering = std::chrono::milliseconds(50);
    // Each read's lines are followed by one call, so that they can be passed on together.
    size_t handings = 0;
    // Lines received since the last linesHanded call. It must be 0 at the end, or the final lines
    // were never followed by a call.
    size_t unhanded = 0;
    command.linesHanded = [&] {
        ++handings;
        unhanded = 0;
    };
    const ChildResult result = runChild(
        command,
        [&](const std::string& line) {
            collected.output.push_back(line);
            ++unhanded;
        },
        [&](const std::string& line) {
            collected.diagnostic.push_back(line);
            ++unhanded;
        },
        stop);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(unhanded, 0u);
    EXPECT_GE(handings, 1u);
    // The script writes 3001 output and 3000 diagnostic lines. A call for each line would make
    // 6001, so fewer calls show that some lines were passed on together.
    EXPECT_LT(handings, 6001u);
    // The sizes are asserted before the loop because it indexes both lists.
    ASSERT_EQ(collected.output.size(), 3001u);
    ASSERT_EQ(collected.diagnostic.size(), 3000u);
    for (size_t i = 0; i < 3000; ++i) {
        ASSERT_EQ(collected.output[i], "line " + std::to_string(i));
        ASSERT_EQ(collected.diagnostic[i], "Pos: " + std::to_string(i) + "s");
    }
    EXPECT_EQ(collected.output.back(), "last");
}

TEST(ChildProcess, ProgramThatCannotStartIsReportedWithTheReason)
{
    Collected collected;
    StopSignal stop;
    // Both callbacks may be null here, and the failure is reported in the result, not by an exit
    // status.
    const ChildResult missing = runChild({ { "/nonexistent/program" }, {}, {} }, nullptr, nullptr, stop);
    EXPECT_EQ(missing.ending, ChildResult::Ending::NotStarted);
    EXPECT_NE(missing.error.find("/nonexistent/program"), std::string::npos) << missing.error;

    // The program itself exists this time, so the error has to name the folder as the cause.
    const ChildResult badFolder = runShell("true", collected, stop, {}, "/nonexistent/folder");
    EXPECT_EQ(badFolder.ending, ChildResult::Ending::NotStarted);
    EXPECT_NE(badFolder.error.find("/nonexistent/folder"), std::string::npos) << badFolder.error;
}

TEST(ChildProcess, FindsProgramsOnPath)
{
    EXPECT_FALSE(findProgram("sh").empty());
    EXPECT_EQ(findProgram("velt-no-such-program"), "");
}

// A program that says its work is done and then hangs on its way out, deaf to the polite signals, is ended
// after its wait, and its end counts as a success; one that exits by itself is untouched.
TEST(ChildProcess, AChildThatHangsAfterSayingItIsDoneIsEndedAndSucceeds)
{
    const TestSupport::Watchdog watchdog("a child that hangs after its work");
    const StopTimings timings { std::chrono::milliseconds(300), std::chrono::milliseconds(300),
        std::chrono::milliseconds(300) };
    struct Case {
        const char* script;
        bool endedAfterWork;
    };
    const Case cases[] = {
        { "trap '' INT TERM; echo done; while :; do read -r _; done", true },
        { "echo done; exit 0", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        StopSignal workDone;
        ChildCommand command;
        command.arguments = { findProgram("sh"), "-c", c.script };
        command.workDone = &workDone;
        // Kept apart from workDone and never raised, so stopRequested must stay false even for the
        // child that is ended.
        const StopSignal notRaised;
        const ChildResult result = runChild(
            command,
            [&](const std::string& line) {
                if (line == "done")
                    workDone.raise();
            },
            {}, notRaised, timings);
        EXPECT_EQ(result.endedAfterWork, c.endedAfterWork);
        EXPECT_TRUE(succeeded(result));
        EXPECT_FALSE(result.stopRequested);
    }
}
