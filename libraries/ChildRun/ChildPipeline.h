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
    // The stage whose ending ended the pipeline; None when both exited with 0. A first stage ended by
    // SIGPIPE (its reader went) or stopped because the second failed is not named; the second is named
    // only when the first did not fail by itself.
    enum class Failed { None, First, Second };
    Failed failed = Failed::None;
};

// Runs two programs at once, the first writing into a pipe that the second reads, each through its
// HandedDescriptorPath (the stages' handed descriptors and partner stops are set here), and returns when
// both have ended. A stage that ends without success has the other one killed, so that neither waits on a
// pipe nobody serves nor finishes work that is lost; a raised stop stops both in stages. Each stage's lines
// are handed over on a thread of its own.
PipelineResult runPipeline(
    const PipelineStage& first, const PipelineStage& second, const StopSignal& stop, const StopTimings& timings = {});

} // namespace ChildRun
