/*
 * Runs a body on a thread that can be stopped and launched again, and keeps a temporary folder
 * that goes with its object. The mutex guards the thread object, so launch, active and finish may
 * be called from different threads.
 */
#include "ChildSession.h"

#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <unistd.h>

namespace KoPlayer {

ChildSession::~ChildSession()
{
    finish();
}

void ChildSession::finish()
{
    // Raised before the lock is taken, since launch may hold the lock while it joins a body that
    // ends only on this signal.
    m_stop.raise();
    std::lock_guard lock(m_mutex);
    if (m_thread.joinable())
        m_thread.join();
}

void ChildSession::launch(std::function<void()> body)
{
    std::lock_guard lock(m_mutex);
    if (m_thread.joinable())
        m_thread.join();
    // Cleared only after the join, or the earlier body could miss its stop.
    m_stop.clear();
    m_bodyEnded = false;
    m_thread = std::thread([this, body = std::move(body)] {
        body();
        m_bodyEnded = true;
    });
}

bool ChildSession::active()
{
    std::lock_guard lock(m_mutex);
    if (!m_bodyEnded)
        return true;
    if (m_thread.joinable())
        m_thread.join();
    return false;
}

PrivateFolder::PrivateFolder()
{
    const char* configured = std::getenv("TMPDIR");
    std::string pattern
        = (std::filesystem::path(configured && *configured == '/' ? configured : "/tmp") / "koplayer-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        m_path = pattern;
}

PrivateFolder::~PrivateFolder()
{
    if (m_path.empty())
        return;
    // Only the player's own files are in it: pictures it wrote and did not hand over.
    if (DIR* folder = ::opendir(m_path.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                ::unlink((std::filesystem::path(m_path) / name).c_str());
        }
        ::closedir(folder);
    }
    ::rmdir(m_path.c_str());
}

} // namespace KoPlayer
