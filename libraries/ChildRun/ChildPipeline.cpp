#include "ChildRun/ChildPipeline.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace ChildRun {

namespace {

constexpr int StreamRoom = 1 << 20;

// A broken pipe, or an end asked for because the second had ended, is a consequence of the second's end;
// whatever else ends the first is its own.
PipelineResult::Failed blame(const PipelineResult& result, const StopSignal& secondEnded)
{
    const bool brokenPipe = result.first.ending == ChildResult::Ending::Signalled && result.first.signal == SIGPIPE;
    const bool endedForTheSecond = result.first.stopRequested && secondEnded.raised();
    const bool firstAnswers = !brokenPipe && !endedForTheSecond;
    if (!succeeded(result.first) && firstAnswers)
        return PipelineResult::Failed::First;
    if (!succeeded(result.second))
        return PipelineResult::Failed::Second;
    return succeeded(result.first) || !firstAnswers ? PipelineResult::Failed::None : PipelineResult::Failed::First;
}

} // namespace

PipelineResult runPipeline(
    const PipelineStage& first, const PipelineStage& second, const StopSignal& stop, const StopTimings& timings)
{
    PipelineResult result;
    int ends[2] = { -1, -1 };
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        result.first.ending = ChildResult::Ending::SystemError;
        result.first.error = std::string("cannot make the pipe between the programs: ") + std::strerror(errno);
        result.failed = PipelineResult::Failed::First;
        return result;
    }
    FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    // A few seconds of a title's stream, so that the first is not held up while the second waits for the
    // processor; the system's limit may refuse it, and the default room then serves.
    ::fcntl(writeEnd.get(), F_SETPIPE_SZ, StreamRoom);
    StopSignal firstFailed;
    // The second has ended, however: a first still writing has nobody to write for. It would learn so from a
    // broken pipe, but a program that opens its output for reading too (as mplayer's stream copy does) holds
    // the pipe's other end itself and waits on it for ever once the pipe is full.
    StopSignal secondEnded;

    ChildCommand reader = second.command;
    reader.handedDescriptor = &readEnd;
    reader.partnerStop = &firstFailed;
    std::thread secondRun([&] {
        result.second = runChild(reader, second.output, second.diagnostic, stop, timings);
        secondEnded.raise();
    });

    ChildCommand writer = first.command;
    writer.handedDescriptor = &writeEnd;
    writer.partnerStop = &secondEnded;
    result.first = runChild(writer, first.output, first.diagnostic, stop, timings);
    if (!succeeded(result.first))
        firstFailed.raise();
    secondRun.join();

    result.failed = blame(result, secondEnded);
    return result;
}

} // namespace ChildRun
