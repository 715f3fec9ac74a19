/*
 * Turns the end of one child, or of a two-stage pipeline, into the single number a module returns.
 * Both functions first sort out what the ending alone would misreport, a stop that was asked for
 * or a child killed after its work was done, and then choose a code. The pipeline's answer is the
 * answer for the stage that runPipeline blamed.
 */
#include "ChildEnd.h"

namespace ChildRun {

namespace {

// A child ended for hanging after its work was done succeeded, and the log says how it ended.
bool toldEndedAfterWork(
    const ChildResult& child, const std::string& module, const std::string& program, const LineSink& log)
{
    if (child.endedAfterWork)
        log(module + ": " + program + " did not exit after its closing summary and was ended; its output is judged");
    return child.endedAfterWork;
}

} // namespace

int32_t moduleResult(const ChildResult& child, const EndCodes& codes, const std::string& module,
    const std::string& program, const LineSink& log)
{
    // Comes before the switch because runChild ends such a child with SIGKILL, so its ending would
    // otherwise count as Signalled.
    if (toldEndedAfterWork(child, module, program, log))
        return 0;
    switch (child.ending) {
    case ChildResult::Ending::NotStarted:
        log(module + ": " + child.error);
        return codes.notStarted;
    case ChildResult::Ending::SystemError:
        log(module + ": " + child.error);
        return codes.systemError;
    case ChildResult::Ending::Signalled:
        if (child.stopRequested)
            return codes.stopped;
        log(module + ": " + program + " ended by signal " + std::to_string(child.signal));
        return codes.killed;
    case ChildResult::Ending::Exited:
        break;
    }
    // A child that obeys the stop by exiting, even with status 0, still gives the stopped code.
    if (child.stopRequested)
        return codes.stopped;
    if (child.exitStatus != 0)
        log(module + ": " + program + " exited with status " + std::to_string(child.exitStatus));
    return child.exitStatus;
}

int32_t pipelineResult(const PipelineResult& result, const StopSignal& stop, const EndCodes& codes,
    const std::string& module, const std::string& firstProgram, const std::string& secondProgram, const LineSink& log)
{
    // stopRequested alone is not enough: runChild also sets it on a stage killed because its
    // partner ended, with no stop raised.
    if ((result.first.stopRequested || result.second.stopRequested) && stop.raised())
        return codes.stopped;
    switch (result.failed) {
    case PipelineResult::Failed::None:
        toldEndedAfterWork(result.first, module, firstProgram, log);
        toldEndedAfterWork(result.second, module, secondProgram, log);
        return 0;
    case PipelineResult::Failed::First:
        return moduleResult(result.first, codes, module, firstProgram, log);
    case PipelineResult::Failed::Second:
        break;
    }
    return moduleResult(result.second, codes, module, secondProgram, log);
}

} // namespace ChildRun
