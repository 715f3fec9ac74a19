#include "TitleStreamFeed.h"

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KoCoreHD {

TitleStreamFeed::TitleStreamFeed()
    : m_folder("velt-title-stream")
{
    if (m_folder.path().empty())
        return;
    const std::string path = m_folder.path() + "/title.vob";
    if (::mkfifo(path.c_str(), 0600) != 0)
        return;
    // Opened for reading and writing, the pipe opens at once and counts a writer until it is closed.
    m_holder = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (m_holder >= 0)
        m_path = path;
}

TitleStreamFeed::~TitleStreamFeed()
{
    finish();
    if (m_holder >= 0)
        ::close(m_holder);
}

void TitleStreamFeed::start(const std::vector<std::string>& arguments, const ChildRun::LineSink& log)
{
    ChildRun::ChildCommand command;
    command.arguments = arguments;
    command.askSignal = SIGINT;
    m_thread = std::thread([this, command, log] {
        m_result = ChildRun::runChild(command, log, log, m_stop);
        // The reader has written all it will: mencoder reads to the pipe's end.
        ::close(m_holder);
        m_holder = -1;
    });
}

ChildRun::ChildResult TitleStreamFeed::finish()
{
    if (m_thread.joinable()) {
        m_stop.raise();
        m_thread.join();
    }
    return m_result;
}

} // namespace KoCoreHD
