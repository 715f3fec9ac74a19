#include "TitleCopy.h"

#include "KoPlayerApi.h"
#include "MediaFacts.h"
#include "PlayerArguments.h"
#include "PlayerOutput.h"

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace KoPlayer {

namespace {

// mplayer ends a dump on SIGINT; one that does not is terminated, then killed.
constexpr ChildRun::StopTimings CopyStopTimings { std::chrono::milliseconds(2000), std::chrono::milliseconds(2000) };

} // namespace

TitleCopy::~TitleCopy()
{
    m_session.finish();
}

void TitleCopy::start(const std::vector<std::string>& arguments, const std::string& program)
{
    // The vector runs as given; the configuration of the user's own player stays out, and "-identify"
    // names the title's length.
    std::vector<std::string> command { program, "-noconfig", "all", "-identify" };
    command.insert(command.end(), arguments.begin() + 1, arguments.end());
    m_dumpFile = optionValue(arguments, "-dumpfile");
    m_result = KOPLAYER_COPY_RUNNING;
    m_length = 0;
    m_titleBytes = 0;
    m_done = false;
    const std::string device = optionValue(arguments, "-dvd-device");
    const int title = dvdTitleNumber(playSource(arguments));
    m_session.launch([this, command, device, title] { run(command, m_dumpFile, device, title); });
}

void TitleCopy::run(std::vector<std::string> arguments, std::string dumpFile, std::string device, int title)
{
    if (!device.empty() && title > 0)
        m_titleBytes = dvdTitleBytes(device, title);
    ChildRun::ChildCommand command;
    command.arguments = std::move(arguments);
    command.askSignal = SIGINT;
    const auto onOutput = [&](const std::string& line) {
        const PlayerLine parsed = parsePlayerLine(line, title);
        if (parsed.kind == PlayerLine::Kind::Length)
            m_length = parsed.number;
    };
    const ChildRun::ChildResult ended
        = ChildRun::runChild(command, onOutput, onOutput, m_session.stopSignal(), CopyStopTimings);
    const bool written = dumpedBytes() > 0;
    int32_t result = KOPLAYER_COPY_FAILED;
    if (ended.stopRequested)
        result = KOPLAYER_COPY_STOPPED;
    else if (ended.ending == ChildRun::ChildResult::Ending::Exited && ended.exitStatus == 0 && written)
        result = KOPLAYER_COPY_OK;
    // A title the disc lacks leaves mplayer at exit status 0 without a file; a stopped or failed dump is
    // no copy of the title.
    if (result != KOPLAYER_COPY_OK && !dumpFile.empty())
        ::unlink(dumpFile.c_str());
    m_done = true;
    m_result = result;
}

uint64_t TitleCopy::dumpedBytes() const
{
    struct stat status { };
    if (m_dumpFile.empty() || ::stat(m_dumpFile.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return uint64_t(status.st_size);
}

int32_t TitleCopy::copiedMegabytes() const
{
    return int32_t(dumpedBytes() / (1024 * 1024));
}

int32_t TitleCopy::position() const
{
    if (m_done && m_result == KOPLAYER_COPY_OK)
        return m_length;
    const uint64_t total = m_titleBytes;
    if (total == 0)
        return 0;
    const uint64_t done = std::min(dumpedBytes(), total);
    return int32_t(done * uint64_t(std::max(m_length.load(), 0)) / total);
}

} // namespace KoPlayer
