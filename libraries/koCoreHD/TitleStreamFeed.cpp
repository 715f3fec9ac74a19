/*
 * Runs the disc reader as a child on a thread of its own, while the caller goes on with the run.
 * The pipe exists from construction on, and the thread leaves its result in a field that finish
 * reads only after the join, so the two threads need no lock for it.
 */
#include "TitleStreamFeed.h"

#include "SubtitleColours.h"

#include <csignal>
#include <filesystem>
#include <sys/stat.h>

namespace KoCoreHD {

namespace {

bool failedByItself(const ChildRun::ChildResult& result)
{
    // A reader killed by SIGPIPE lost its listener at the pipe, so that ending is not counted as
    // its own failure.
    const bool readerGone = result.ending == ChildRun::ChildResult::Ending::Signalled && result.signal == SIGPIPE;
    return !result.stopRequested && !readerGone && !ChildRun::succeeded(result);
}

} // namespace

TitleStreamFeed::TitleStreamFeed()
    : m_folder("velt-title-stream")
{
    const std::string path = (std::filesystem::path(m_folder.path()) / "title.vob").string();
    if (!m_folder.path().empty() && ::mkfifo(path.c_str(), 0600) == 0)
        m_path = path;
}

TitleStreamFeed::~TitleStreamFeed()
{
    finish();
}

std::string TitleStreamFeed::writeSubtitleColours(const DiscStructure::SubPictureColours& sub) const
{
    if (m_folder.path().empty())
        return {};
    const std::string path = (std::filesystem::path(m_folder.path()) / "colours.ifo").string();
    return KoCoreHD::writeSubtitleColours(path, sub) ? path : std::string();
}

void TitleStreamFeed::start(
    const std::vector<std::string>& arguments, const ChildRun::LineSink& log, const std::function<void()>& failed)
{
    ChildRun::ChildCommand command;
    command.arguments = arguments;
    command.askSignal = SIGINT;
    m_thread = std::thread([this, command, log, failed] {
        m_result = ChildRun::runChild(command, log, log, m_stop);
        if (failedByItself(m_result))
            failed();
    });
}

std::optional<ChildRun::ChildResult> TitleStreamFeed::finish()
{
    if (!m_thread.joinable())
        return std::nullopt;
    // The signal comes before the join, which would otherwise wait for a reader still blocked at
    // the pipe. A later call, such as the destructor's, finds nothing to join.
    m_stop.raise();
    m_thread.join();
    return failedByItself(m_result) ? std::optional<ChildRun::ChildResult>(m_result) : std::nullopt;
}

} // namespace KoCoreHD
