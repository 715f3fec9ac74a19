/*
 * Runs a program as a child process and reports how it ended. runChild connects the child's
 * standard streams to a socket and two pipes, spawns it, and then stays in one poll loop on the
 * calling thread that hands over output lines, writes queued input and watches for the child's
 * end. StopSignal and InputQueue are built on eventfds, so other threads can wake that loop
 * through a descriptor. A stop goes from a request to SIGTERM to SIGKILL, each step with its
 * deadline, while a partner's end or overdue exit goes straight to SIGKILL.
 */
#include "ChildRun/ChildProcess.h"

#include "ChildRun/Launcher.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace ChildRun {

// Non-blocking, so that clear() can read until the counter is empty without waiting there, and
// close-on-exec, so that spawned programs do not inherit it.
StopSignal::StopSignal()
    : m_descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

StopSignal::~StopSignal()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// The counter stays readable until clear() empties it, so a raise that comes before anyone polls
// is not lost, and raising twice has the effect of raising once.
void StopSignal::raise()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_descriptor, &one, sizeof one);
}

// Polls with a zero timeout and reads nothing: asking does not use the signal up, and several
// runners can watch the same one.
bool StopSignal::raised() const
{
    pollfd entry { m_descriptor, POLLIN, 0 };
    return ::poll(&entry, 1, 0) > 0;
}

// One read returns the whole count and sets it to zero; the next fails with EAGAIN, which ends the
// loop.
void StopSignal::clear()
{
    uint64_t value = 0;
    while (::read(m_descriptor, &value, sizeof value) > 0) { }
}

InputQueue::InputQueue()
    : m_descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

InputQueue::~InputQueue()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// The text is stored before the descriptor is written, so a reader woken by the count finds the
// text there.
void InputQueue::push(const std::string& text)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending += text;
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_descriptor, &one, sizeof one);
}

std::string InputQueue::take()
{
    // The count is emptied before the text is taken. A push in between then costs at most one wake
    // with nothing to write; in the other order its count could be swallowed and its text left
    // waiting with no wake.
    uint64_t value = 0;
    while (::read(m_descriptor, &value, sizeof value) > 0) { }
    std::lock_guard lock(m_mutex);
    return std::exchange(m_pending, {});
}

namespace {

using Clock = std::chrono::steady_clock;

// The number under which the child finds its handed descriptor. It is the first after the standard
// streams, so everything from 4 up can be closed in the child.
constexpr int HandedDescriptor = 3;
constexpr int GatheringRoom = 1 << 20;

std::string systemText(const std::string& what, int error)
{
    return what + ": " + std::strerror(error);
}

// Closes the descriptors it holds when it goes.
struct Descriptors {
    std::vector<int> list;
    ~Descriptors()
    {
        for (int descriptor : list) {
            if (descriptor >= 0)
                ::close(descriptor);
        }
    }
    // Forgets the descriptor in the list as well as in the caller's variable; otherwise the
    // destructor would close the number again, when it may already belong to another file.
    void close(int& descriptor)
    {
        for (int& held : list) {
            if (held == descriptor)
                held = -1;
        }
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = -1;
    }
};

// The descriptor handed to a child is the child's alone: closed once it has started and on every way out.
struct HandedRelease {
    FileDescriptor* descriptor;
    ~HandedRelease() { release(); }
    // Called straight after the spawn: while this process held a pipe's write end, the reader at
    // the other end would never see end of file.
    void release()
    {
        if (descriptor)
            descriptor->close();
    }
};

// The launcher beside the file that holds this code; empty when there is none.
const std::string& launcherPath()
{
    // Worked out once, on first use. Initialisation of a local static is thread-safe, which
    // matters because runPipeline calls runChild from two threads.
    static const std::string path = [] {
        // dladdr names the executable or shared library that contains this function, so the
        // launcher is looked for beside that file and not in the current folder.
        Dl_info info {};
        if (::dladdr(reinterpret_cast<void*>(&launcherPath), &info) == 0 || !info.dli_fname)
            return std::string();
        return launcherIn(std::filesystem::path(info.dli_fname).parent_path());
    }();
    return path;
}

// Merges by name: the last value wins but keeps the place of the first. An inherited "A=1" with
// the override "A=2" gives one entry, "A=2", where "A=1" stood. Entries without "=" or without a
// name are dropped, so an override can empty a variable but not remove it.
std::vector<std::string> childEnvironment(const std::vector<std::string>& overrides)
{
    std::map<std::string, std::string> variables;
    std::vector<std::string> order;
    auto put = [&](const std::string& entry) {
        const size_t equals = entry.find('=');
        if (equals == std::string::npos || equals == 0)
            return;
        const std::string name = entry.substr(0, equals);
        if (!variables.contains(name))
            order.push_back(name);
        variables[name] = entry;
    };
    for (char** entry = environ; entry && *entry; ++entry)
        put(*entry);
    for (const std::string& entry : overrides)
        put(entry);
    std::vector<std::string> result;
    result.reserve(order.size());
    for (const std::string& name : order)
        result.push_back(variables[name]);
    return result;
}

// The result points into the strings themselves, so `texts` must outlive it unchanged. The closing
// null marks the end of the array for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    result.reserve(texts.size() + 1);
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Collects bytes of one output channel and hands over complete lines.
class LineReader {
public:
    LineReader(const LineSink& sink, bool carriageReturnEndsLine)
        : m_sink(sink)
        , m_ends(carriageReturnEndsLine ? "\r\n" : "\n")
    {
    }
    // Reads what is there; false at end of file.
    bool read(int descriptor)
    {
        char buffer[65536];
        for (;;) {
            const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
            if (count > 0) {
                take(buffer, size_t(count));
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            // Nothing more for now: true keeps the channel open for the next poll.
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return true;
            // End of file, or a read error treated like it; a last line without a line end is
            // still delivered.
            finish();
            return false;
        }
    }

private:
    // Where "\r" ends lines too, "a\r\nb\rc" delivers "a" and "b" and keeps "c" for the next read.
    // A "\r" that is the last byte stays pending with its line, since delivering at once would
    // turn a following "\n" into an extra empty line.
    void take(const char* data, size_t size)
    {
        m_pending.append(data, size);
        size_t start = 0;
        for (size_t end; (end = m_pending.find_first_of(m_ends, start)) != std::string::npos; start = end + 1) {
            if (m_pending[end] == '\r' && end + 1 == m_pending.size())
                break; // a "\n" may follow in the next read
            deliver(m_pending.substr(start, end - start));
            if (m_pending[end] == '\r' && m_pending[end + 1] == '\n')
                ++end;
        }
        m_pending.erase(0, start);
    }
    void finish()
    {
        if (!m_pending.empty())
            deliver(m_pending);
        m_pending.clear();
    }
    // Removes the "\r" of a "\r\n" where only "\n" ends lines, and one held back until end of
    // file. Without a sink the line is dropped, but the pipe has still been emptied, so the child
    // is not held up.
    void deliver(std::string line)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (m_sink)
            m_sink(line);
    }

    // A reference, so the sink must outlive the reader.
    const LineSink& m_sink;
    const char* m_ends;
    std::string m_pending;
};

// Commands are short; a child that stops reading loses the rest rather than holding up its runner.
void writeAll(int descriptor, const std::string& text)
{
    size_t written = 0;
    // Up to 50 rounds with waits of 20 ms make about one second at most; the limit matters because
    // the caller's poll loop stands still meanwhile.
    for (int attempts = 0; written < text.size() && attempts < 50; ++attempts) {
        const ssize_t count
            = ::send(descriptor, text.data() + written, text.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            written += size_t(count);
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return;
        pollfd entry { descriptor, POLLOUT, 0 };
        ::poll(&entry, 1, 20);
    }
}

// Adds one because the cast drops fractions: with 0.4 ms left it gives 1, where 0 would make poll
// return at once, over and over, until the deadline. A deadline 3 ms past gives 0.
int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : int(left) + 1;
}

} // namespace

// A child killed after its work was done counts as a success although its ending is Signalled.
bool succeeded(const ChildResult& result)
{
    return (result.ending == ChildResult::Ending::Exited && result.exitStatus == 0) || result.endedAfterWork;
}

std::string findProgram(const std::string& name)
{
    const char* configured = std::getenv("PATH");
    // The default serves only when PATH is unset. A PATH that is set but empty has one empty
    // entry, which is skipped, so nothing is found.
    std::string path = configured ? configured : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string folder = path.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder.front() != '/')
            continue; // a relative entry would depend on the current folder
        const std::string candidate = (std::filesystem::path(folder) / name).string();
        struct stat status { };
        // access() alone would accept a folder, whose execute bit means that it may be entered.
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode)
            && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

ChildResult runChild(const ChildCommand& command, const LineSink& onOutput, const LineSink& onDiagnostic,
    const StopSignal& stop, const StopTimings& timings)
{
    HandedRelease handed { command.handedDescriptor };
    ChildResult result;
    if (command.arguments.empty()) {
        result.error = "no program to run";
        return result;
    }

    Descriptors held;
    int input[2] = { -1, -1 };
    int output[2] = { -1, -1 };
    int diagnostic[2] = { -1, -1 };
    // A socket for standard input: the stop request is sent with MSG_NOSIGNAL, so a child that has already
    // closed its input cannot raise SIGPIPE in this process.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 || ::pipe2(output, O_CLOEXEC) != 0
        || ::pipe2(diagnostic, O_CLOEXEC) != 0) {
        result.ending = ChildResult::Ending::SystemError;
        result.error = systemText("cannot make the child's channels", errno);
        // The list is filled on failure too, so that the pairs already made are closed; those
        // still at -1 are skipped.
        held.list = { input[0], input[1], output[0], output[1], diagnostic[0], diagnostic[1] };
        return result;
    }
    held.list = { input[0], input[1], output[0], output[1], diagnostic[0], diagnostic[1] };

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The channels are close-on-exec in this process, but the copies dup2 makes are not, so the
    // program keeps just those.
    posix_spawn_file_actions_adddup2(&actions, input[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, diagnostic[1], STDERR_FILENO);
    // Follows the three standard streams because one of the channel ends may itself have the
    // number 3 here; by now it has been copied to its place.
    if (command.handedDescriptor)
        posix_spawn_file_actions_adddup2(&actions, command.handedDescriptor->get(), HandedDescriptor);
    if (!command.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, command.workingFolder.c_str());
    // Closes whatever else this process has open without close-on-exec. A stray copy of a pipe's
    // write end in the child would keep that pipe from reaching end of file.
    posix_spawn_file_actions_addclosefrom_np(
        &actions, command.handedDescriptor ? HandedDescriptor + 1 : STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Blocked and ignored signals survive exec. An empty mask and default actions make the child
    // answer SIGTERM and SIGPIPE however the host has set them.
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&attributes, &signalSet);
    sigfillset(&signalSet);
    posix_spawnattr_setsigdefault(&attributes, &signalSet);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> arguments = command.arguments;
    if (const int error = throughLauncher(launcherPath(), arguments); error != 0) {
        result.error = systemText("cannot start " + arguments.front(), error);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        return result;
    }
    std::vector<std::string> environment = childEnvironment(command.environment);
    std::vector<char*> argumentPointers = pointers(arguments);
    std::vector<char*> environmentPointers = pointers(environment);

    pid_t child = -1;
    // posix_spawn does not search PATH, so the first argument must be a path. It returns the error
    // number itself instead of setting errno.
    const int spawnError = ::posix_spawn(
        &child, arguments.front().c_str(), &actions, &attributes, argumentPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    handed.release();
    if (spawnError != 0) {
        result.error = systemText("cannot start " + arguments.front()
                + (command.workingFolder.empty() ? std::string() : " in " + command.workingFolder),
            spawnError);
        return result;
    }

    // While this process kept the child's write ends open, its own reads would never report end of
    // file.
    held.close(input[1]);
    held.close(output[1]);
    held.close(diagnostic[1]);
    // Readable once the child has ended, so that its end is seen at once instead of at the next look; a
    // system without it falls back to looking often once the channels have closed. (The C library's own
    // declaration of the call lacks C linkage.)
    const int ended = int(::syscall(SYS_pidfd_open, child, 0));
    held.list.push_back(ended);
    // LineReader::read goes on until EAGAIN; on a blocking pipe it would hang there and the loop
    // would miss stops and deadlines.
    for (int descriptor : { input[0], output[0], diagnostic[0] })
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    const bool gathers = command.outputGathering.count() > 0;
    if (gathers) {
        // Room for what a child writes while its output is gathered, so that it is not held up; the
        // system's limit may refuse it, and the default room then serves.
        for (int descriptor : { output[0], diagnostic[0] })
            ::fcntl(descriptor, F_SETPIPE_SZ, GatheringRoom);
    }

    LineReader outputReader(onOutput, command.carriageReturnEndsLine);
    LineReader diagnosticReader(onDiagnostic, command.carriageReturnEndsLine);
    bool outputOpen = true;
    bool diagnosticOpen = true;
    bool exited = false;
    bool statusLost = false;
    int status = 0;

    // Moves only forward, though a kill may skip steps. `deadline` has a meaning in Asked and
    // Terminated only.
    enum class Stage { Running, Asked, Terminated, Killed };
    Stage stage = Stage::Running;
    Clock::time_point deadline {};
    const auto partnerEnded = [&] { return command.partnerStop && command.partnerStop->raised(); };
    // Once the child has said its work is done, the time by which it must have exited.
    std::optional<Clock::time_point> exitDue;
    // Starts at the clock's zero, so the first output is read at once; each read then sets the
    // time until which further output may collect in the pipes.
    Clock::time_point gatheredUntil {};

    for (;;) {
        if (!exited) {
            // Not called again after the child is reaped, and each kill in the loop is guarded by
            // `!exited` as well: the system may give the number to another process.
            const pid_t waited = ::waitpid(child, &status, WNOHANG);
            // ECHILD: the host reaps children itself (SIGCHLD ignored); the exit status is gone.
            statusLost = waited < 0 && errno == ECHILD;
            exited = waited == child || statusLost;
        }
        // A child that has ended by itself was not stopped, whatever is asked after.
        if (stage != Stage::Killed && !exited && partnerEnded()) {
            // Also set for a partner's end, so a caller that must tell this from a real stop has
            // to ask its own StopSignal.
            result.stopRequested = true;
            ::kill(child, SIGKILL);
            stage = Stage::Killed;
        }
        if (!exitDue && command.workDone && command.workDone->raised())
            exitDue = Clock::now() + timings.exitAfterWork;
        // Holds only in Running: once a stop has been asked, the stop's own deadlines apply.
        if (stage == Stage::Running && !exited && exitDue && Clock::now() >= *exitDue) {
            result.endedAfterWork = true;
            ::kill(child, SIGKILL);
            stage = Stage::Killed;
        }
        if (stage == Stage::Running && !exited && stop.raised()) {
            result.stopRequested = true;
            const std::string request = command.askText.empty() ? std::string("q\n") : command.askText;
            // A signal, where the command names one, takes the place of the text on standard
            // input.
            if (command.askSignal != 0)
                ::kill(child, command.askSignal);
            else
                ::send(input[0], request.data(), request.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            stage = Stage::Asked;
            deadline = Clock::now() + timings.finishWait;
        }
        // Both are needed: a child that has ended may have left output in the pipes, and one that
        // has closed its outputs may still be running.
        if (exited && !outputOpen && !diagnosticOpen)
            break;
        // If finishWait were 10 s and terminateWait 5 s, a child that ignores everything would get
        // SIGTERM 10 s after the request and SIGKILL at 15 s.
        if (!exited && stage != Stage::Running && stage != Stage::Killed && Clock::now() >= deadline) {
            if (stage == Stage::Asked) {
                ::kill(child, SIGTERM);
                stage = Stage::Terminated;
                deadline = Clock::now() + timings.terminateWait;
            } else {
                ::kill(child, SIGKILL);
                stage = Stage::Killed;
            }
        }

        // Once the child has ended, what it left is read at once.
        const bool gathering = gathers && !exited && Clock::now() < gatheredUntil;
        // Seven is the most that can be added below: the child's end, two outputs, the stop, the
        // partner, the input and the work-done signal.
        pollfd entries[7];
        nfds_t count = 0;
        if (!exited && ended >= 0)
            entries[count++] = { ended, POLLIN, 0 };
        // Left out while gathering, or poll would return at once for the very output that is meant
        // to wait.
        if (outputOpen && !gathering)
            entries[count++] = { output[0], POLLIN, 0 };
        if (diagnosticOpen && !gathering)
            entries[count++] = { diagnostic[0], POLLIN, 0 };
        // A raised signal stays readable, so it is polled only until it has been acted on; kept in
        // the list, it would make the loop spin. The same holds for the partner's and the
        // work-done signal below.
        if (stage == Stage::Running && !exited)
            entries[count++] = { stop.descriptor(), POLLIN, 0 };
        if (stage != Stage::Killed && !exited && command.partnerStop)
            entries[count++] = { command.partnerStop->descriptor(), POLLIN, 0 };
        if (stage == Stage::Running && !exited && command.input)
            entries[count++] = { command.input->descriptor(), POLLIN, 0 };
        if (stage == Stage::Running && !exited && command.workDone && !exitDue)
            entries[count++] = { command.workDone->descriptor(), POLLIN, 0 };

        int timeout = 200; // the child's end wakes the poll, or its output channels closing
        if (exited)
            timeout = 100; // only leftover output; whoever else holds the channels does not keep us
        else if (!outputOpen && !diagnosticOpen && ended < 0)
            timeout = 20;
        if (stage == Stage::Asked || stage == Stage::Terminated)
            timeout = std::min(timeout, millisecondsUntil(deadline));
        if (gathering)
            timeout = std::min(timeout, millisecondsUntil(gatheredUntil));
        if (stage == Stage::Running && exitDue)
            timeout = std::min(timeout, millisecondsUntil(*exitDue));

        const int ready = ::poll(entries, count, timeout);
        if (ready < 0 && errno != EINTR) {
            result.ending = ChildResult::Ending::SystemError;
            // The text is made first, since kill and waitpid may change errno. The child is then
            // killed and reaped, so that it does not outlive this call.
            result.error = systemText("cannot wait for the child", errno);
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return result;
        }
        // 100 ms without output after the child's end finishes the run even if a channel is still
        // open, as when a process the child started has inherited it.
        if (ready == 0 && exited)
            break;
        bool read = false;
        for (nfds_t i = 0; i < count; ++i) {
            // A hang-up sets revents as well, so a closed channel reaches its reader, which then
            // sees end of file.
            if (entries[i].revents == 0)
                continue;
            if (entries[i].fd == output[0] || entries[i].fd == diagnostic[0]) {
                gatheredUntil = Clock::now() + command.outputGathering;
                read = true;
            }
            if (entries[i].fd == output[0])
                outputOpen = outputReader.read(output[0]);
            else if (entries[i].fd == diagnostic[0])
                diagnosticOpen = diagnosticReader.read(diagnostic[0]);
            else if (command.input && entries[i].fd == command.input->descriptor())
                writeAll(input[0], command.input->take());
        }
        // Called once a round, after both readers, so the receiver can treat the lines as one
        // batch; there may be none if only part of a line came.
        if (read && command.linesHanded)
            command.linesHanded();
    }

    // Checked first because `status` is still 0 when the host reaped the child, and would read as
    // a clean exit.
    if (statusLost) {
        result.ending = ChildResult::Ending::SystemError;
        result.error = "the exit status of " + arguments.front() + " was lost";
    } else if (WIFSIGNALED(status)) {
        result.ending = ChildResult::Ending::Signalled;
        result.signal = WTERMSIG(status);
    } else {
        result.ending = ChildResult::Ending::Exited;
        result.exitStatus = WEXITSTATUS(status);
    }
    return result;
}

} // namespace ChildRun
