#pragma once

#include "ChildRun/ChildProcess.h"

namespace ChildRun {

// One program of a pipeline with the receivers of its output and diagnostic lines.
struct PipelineStage {
    ChildCommand command;
    LineSink output;
    LineSink diagnostic;
};

struct PipelineResult {
    ChildResult first;
    ChildResult second;
    // The stage whose ending ended the pipeline; None when both succeeded. A first stage ended by SIGPIPE
    // (its reader went) or because the second had ended is not named; the second is named only when the first
    // did not fail by itself.
    enum class Failed { None, First, Second };
    Failed failed = Failed::None;
};

// Runs two programs at once, the first writing into a pipe that the second reads, each through its
// HandedDescriptorPath (the stages' handed descriptors and partner stops are set here), and returns when
// both have ended. A first stage that ends without success has the second killed, and the second's end, with
// success or not, has the first killed, so that neither waits on a pipe nobody serves nor does work that is
// lost (a second that has what it needs, as a trim, ends before its input does); a raised stop stops both in
// stages. Each stage's lines are handed over on a thread of its own.
PipelineResult runPipeline(
    const PipelineStage& first, const PipelineStage& second, const StopSignal& stop, const StopTimings& timings = {});

} // namespace ChildRun
