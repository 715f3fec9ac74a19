#include "iforead/ChildDiscRead.h"

#include "ChildRun/ChildProcess.h"

#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace DiscStructure {

namespace {

constexpr const char* ReaderName = "velt-disc-reader";
// A drive may need to spin up; a structure read never takes longer than this.
constexpr std::chrono::milliseconds DefaultTimeLimit { 60 * 1000 };
// Diagnostic lines handed on, so that a reader gone wild cannot flood the log.
constexpr int MaxLogLines = 200;

} // namespace

// Links are followed, so that a module linked into another folder still finds it.
std::string readerProgram()
{
    Dl_info info {};
    if (!::dladdr(reinterpret_cast<void*>(&readInChild), &info) || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (!::realpath(info.dli_fname, resolved))
        return {};
    const std::string own(resolved);
    const size_t slash = own.rfind('/');
    return slash == std::string::npos ? std::string() : own.substr(0, slash + 1) + ReaderName;
}

namespace {

// The limit the environment sets when it names a positive number of milliseconds up to the default, else
// the default.
std::chrono::milliseconds timeLimit()
{
    const char* configured = std::getenv(TimeLimitVariable);
    if (!configured || !*configured)
        return DefaultTimeLimit;
    char* end = nullptr;
    const long long limit = std::strtoll(configured, &end, 10);
    return *end == '\0' && limit > 0 && limit <= DefaultTimeLimit.count() ? std::chrono::milliseconds(limit)
                                                                          : DefaultTimeLimit;
}

// Raises the stop once the time limit has passed, unless the read ends first.
class Watchdog {
public:
    explicit Watchdog(ChildRun::StopSignal& stop)
        : m_thread([this, &stop, limit = timeLimit()] {
            std::unique_lock lock(m_mutex);
            if (!m_ended.wait_for(lock, limit, [this] { return m_done; })) {
                m_expired = true;
                stop.raise();
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }
    bool expired()
    {
        std::lock_guard lock(m_mutex);
        return m_expired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    bool m_expired = false;
    std::thread m_thread;
};

// The reader's description for `arguments`; nullopt when it cannot be run, runs too long, says too much or
// fails.
std::optional<std::string> runReader(const std::vector<std::string>& arguments, const LogSink& log)
{
    ChildRun::ChildCommand command;
    command.arguments = { readerProgram() };
    command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
    // Nothing to finish politely: a stopped reader is one that has run too long or said too much.
    command.askSignal = SIGKILL;

    ChildRun::StopSignal stop;
    std::string description;
    bool overflowed = false;
    int logLines = 0;
    const auto onOutput = [&](const std::string& line) {
        if (description.size() + line.size() >= MaxDescriptionBytes) {
            overflowed = true;
            stop.raise();
            return;
        }
        description += line;
        description += '\n';
    };
    const auto onDiagnostic = [&](const std::string& line) {
        if (log && logLines++ < MaxLogLines)
            log(line);
    };

    ChildRun::ChildResult result;
    bool expired = false;
    {
        Watchdog watchdog(stop);
        result = ChildRun::runChild(
            command, onOutput, onDiagnostic, stop, { std::chrono::milliseconds(0), std::chrono::milliseconds(0) });
        expired = watchdog.expired();
    }

    if (log) {
        if (result.ending == ChildRun::ChildResult::Ending::NotStarted
            || result.ending == ChildRun::ChildResult::Ending::SystemError)
            log("The disc reader could not run: " + result.error);
        else if (expired)
            log("The disc reader took too long and was stopped");
        else if (overflowed)
            log("The disc reader wrote more than any disc needs and was stopped");
        else if (result.ending == ChildRun::ChildResult::Ending::Signalled)
            log("The disc reader ended by signal " + std::to_string(result.signal) + "; the disc is damaged");
    }
    if (expired || overflowed || result.ending != ChildRun::ChildResult::Ending::Exited || result.exitStatus != 0)
        return std::nullopt;
    return description;
}

template <typename Description>
std::optional<Description> parsed(std::optional<Description> description, const LogSink& log)
{
    if (!description && log)
        log("The disc reader's description is damaged or beyond a disc's limits");
    return description;
}

} // namespace

std::optional<Disc> readInChild(const std::string& path, const LogSink& log)
{
    const std::optional<std::string> description = runReader({ path }, log);
    return description ? parsed(parse(*description), log) : std::nullopt;
}

std::optional<TitleSpans> readSpansInChild(const std::string& path, long title, const LogSink& log)
{
    if (title < 1 || size_t(title) > MaxTitles)
        return std::nullopt;
    const std::optional<std::string> description = runReader({ path, std::to_string(title) }, log);
    return description ? parsed(parseSpans(*description), log) : std::nullopt;
}

std::optional<Landing> readLandingInChild(const std::string& path, long title, uint64_t at, const LogSink& log)
{
    if (title < 1 || size_t(title) > MaxTitles)
        return std::nullopt;
    const std::optional<std::string> description = runReader({ path, std::to_string(title), std::to_string(at) }, log);
    return description ? parsed(parseLanding(*description), log) : std::nullopt;
}

} // namespace DiscStructure
