#pragma once

#include "platform/FileDescriptor.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ChildRun {

// A stop request that any thread may raise while a child runs; it stays raised until cleared.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void raise();
    bool raised() const;
    void clear();
    // Becomes readable once raised; for poll().
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor = -1;
};

// Text that other threads hand to a running child's standard input, in order; for programs that take
// commands while they run.
class InputQueue {
public:
    InputQueue();
    ~InputQueue();
    InputQueue(const InputQueue&) = delete;
    InputQueue& operator=(const InputQueue&) = delete;

    // Any thread.
    void push(const std::string& text);
    // Everything queued so far, in order; the queue is empty afterwards.
    std::string take();
    // Becomes readable while text waits; for poll().
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor = -1;
    std::mutex m_mutex;
    std::string m_pending;
};

// How long a stopped child gets for each stage: after the polite request, after SIGTERM; then SIGKILL.
struct StopTimings {
    std::chrono::milliseconds finishWait { 3000 };
    std::chrono::milliseconds terminateWait { 3000 };
    // How long a child that has said its work is done (ChildCommand::workDone) gets to exit by itself.
    std::chrono::milliseconds exitAfterWork { 3000 };
};

struct ChildCommand {
    std::vector<std::string> arguments; // arguments[0] is the program's full path
    std::vector<std::string> environment; // "NAME=value" on top of this process's environment
    std::string workingFolder; // empty: this process's current folder
    // A lone "\r" also ends a line: programs that redraw a status line end it so ("\r\n" stays one end).
    bool carriageReturnEndsLine = false;
    // The first stage of a stop: 0 sends "q" and a line end to standard input; else this signal is sent.
    int askSignal = 0;
    // The text of the first stop stage when askSignal is 0; empty: "q" and a line end.
    std::string askText {};
    // Text to write to the child's standard input while it runs; null: nothing but the stop request.
    InputQueue* input = nullptr;
    // Becomes the child's descriptor 3 (HandedDescriptorPath) and is closed here as soon as the child is
    // started or cannot be, so that the child holds the only copy: of two children joined by a pipe, each
    // sees the pipe's end when the other ends. Null: the child gets the standard three only.
    FileDescriptor* handedDescriptor = nullptr;
    // Raised when the child that this one works with has failed, or has ended when this one writes for it:
    // nothing this one makes can be used any more, so it is killed at once rather than asked in stages.
    const StopSignal* partnerStop = nullptr;
    // Raised (by a line receiver, say) once the child has said that its work is done and its output written,
    // as a closing summary does: a child that has not exited `StopTimings::exitAfterWork` later hangs on its
    // way out, and is killed; its end then counts as a success (ChildResult::endedAfterWork). Null: none.
    const StopSignal* workDone = nullptr;
    // Output is read at most once in this time and handed over in blocks, so that a chatty child does not
    // wake the runner for each line; zero hands each line over as it comes (for children that answer).
    std::chrono::milliseconds outputGathering { 0 };
    // Called on the runner's thread once the complete lines of a read of the child's output and diagnostics
    // have been handed over, so that a receiver can pass them on together; null: nothing.
    std::function<void()> linesHanded {};
};

// The path under which a child opens its handed descriptor.
inline constexpr const char* HandedDescriptorPath = "/dev/fd/3";

struct ChildResult {
    enum class Ending { Exited, Signalled, NotStarted, SystemError };
    Ending ending = Ending::NotStarted;
    int exitStatus = 0; // Exited
    int signal = 0; // Signalled
    bool stopRequested = false;
    // Killed after it said its work was done (ChildCommand::workDone), instead of exiting.
    bool endedAfterWork = false;
    std::string error; // NotStarted, SystemError
};

// Whether the child did its work: it exited with 0, or hung after saying it was done.
bool succeeded(const ChildResult& result);

using LineSink = std::function<void(const std::string& line)>;

// Runs a program without a shell and returns when it has ended and its output is read. Standard output
// and standard error are handed over line by line (without line ends) on the calling thread. A raised
// stop asks the child to finish (the command's stop signal, or "q" and a line end on its standard input),
// then sends SIGTERM and SIGKILL after the waits.
// The environment and the working folder apply to the child only.
// The child is started through the launcher "velt-child-launcher" when it stands beside the code that
// runs this (the module or the program), so that it is killed when the thread that started it ends,
// however the program ends; elsewhere (test programs) it is started directly.
ChildResult runChild(const ChildCommand& command, const LineSink& onOutput, const LineSink& onDiagnostic,
    const StopSignal& stop, const StopTimings& timings = {});

// The full path of an executable found on PATH (the system default path when PATH is not set); empty when
// there is none.
std::string findProgram(const std::string& name);

} // namespace ChildRun
