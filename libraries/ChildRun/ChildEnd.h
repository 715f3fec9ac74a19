#pragma once

#include "ChildPipeline.h"
#include "ChildProcess.h"

#include <cstdint>
#include <string>

namespace ChildRun {

// The codes by which an engine module tells the ends of a child that did not simply exit.
struct EndCodes {
    int32_t notStarted;
    int32_t systemError;
    int32_t killed; // ended by a signal that no stop asked for
    int32_t stopped;
};

// The module's result for a child's end: the child's exit status when it exited with no stop asked, 0 when it
// was ended for hanging after its work was done (ChildResult::endedAfterWork), else the module's code for the
// way it ended. Every end but a plain success is told to the log as a line that begins
// with the module's name and names the program.
int32_t moduleResult(const ChildResult& child, const EndCodes& codes, const std::string& module,
    const std::string& program, const LineSink& log);

// The module's result for a pipeline's end (runPipeline): the stopped code when the raised `stop` ended either
// stage, whichever ended first; else 0 when both succeeded, or the result (moduleResult) of the stage that
// ended the pipeline, named by its program.
int32_t pipelineResult(const PipelineResult& result, const StopSignal& stop, const EndCodes& codes,
    const std::string& module, const std::string& firstProgram, const std::string& secondProgram, const LineSink& log);

} // namespace ChildRun
