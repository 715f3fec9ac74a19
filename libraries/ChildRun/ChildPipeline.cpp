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

bool succeeded(const ChildResult& result)
{
    return result.ending == ChildResult::Ending::Exited && result.exitStatus == 0;
}

// A broken pipe or a stop asked for because the second failed is that failure's consequence; whatever
// else ends the first is its own.
PipelineResult::Failed blame(const PipelineResult& result, const StopSignal& secondFailed)
{
    const bool brokenPipe = result.first.ending == ChildResult::Ending::Signalled && result.first.signal == SIGPIPE;
    const bool stoppedForTheSecond = result.first.stopRequested && secondFailed.raised();
    if (!succeeded(result.first) && !brokenPipe && !stoppedForTheSecond)
        return PipelineResult::Failed::First;
    if (!succeeded(result.second))
        return PipelineResult::Failed::Second;
    return succeeded(result.first) ? PipelineResult::Failed::None : PipelineResult::Failed::First;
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
    StopSignal secondFailed;

    ChildCommand reader = second.command;
    reader.handedDescriptor = &readEnd;
    reader.partnerStop = &firstFailed;
    std::thread secondRun([&] {
        result.second = runChild(reader, second.output, second.diagnostic, stop, timings);
        if (!succeeded(result.second))
            secondFailed.raise();
    });

    ChildCommand writer = first.command;
    writer.handedDescriptor = &writeEnd;
    writer.partnerStop = &secondFailed;
    result.first = runChild(writer, first.output, first.diagnostic, stop, timings);
    if (!succeeded(result.first))
        firstFailed.raise();
    secondRun.join();

    result.failed = blame(result, secondFailed);
    return result;
}

} // namespace ChildRun
