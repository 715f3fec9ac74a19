/*
 * Reads the stall limit from the environment and runs a thread that waits for the silence to last
 * that long. Callers' threads and the watch's share the time last heard and the two flags under
 * one mutex.
 */
#include "StallWatch.h"

#include <cstdlib>

namespace KoCoreHD {

namespace {

// As long as the downloader lets a program go without output.
constexpr std::chrono::milliseconds DefaultStallLimit = std::chrono::minutes(10);

} // namespace

std::chrono::milliseconds stallLimit()
{
    const char* configured = std::getenv(StallLimitVariable);
    if (!configured || !*configured)
        return DefaultStallLimit;
    char* end = nullptr;
    // The whole text must be a number: "500" is taken, while "500ms" or 700000, above the default
    // of 600000, gives the default.
    const long long limit = std::strtoll(configured, &end, 10);
    return *end == '\0' && limit > 0 && limit <= DefaultStallLimit.count() ? std::chrono::milliseconds(limit)
                                                                           : DefaultStallLimit;
}

StallWatch::StallWatch(std::chrono::milliseconds limit, std::function<void()> onStall)
    : m_lastHeard(std::chrono::steady_clock::now())
{
    m_thread = std::thread([this, limit, onStall = std::move(onStall)] {
        std::unique_lock lock(m_mutex);
        while (!m_ended) {
            const auto deadline = m_lastHeard + limit;
            // `heard` wakes nobody; the thread sees the newer time when the old deadline passes
            // and waits again. With a limit of 10 minutes and a line at minute 4, it wakes at 10
            // and then waits until 14.
            if (m_changed.wait_until(lock, deadline, [&] { return m_ended || m_lastHeard + limit != deadline; }))
                continue;
            m_stalled = true;
            // Unlocked first, so `onStall` may itself call `heard` or `stalled`.
            lock.unlock();
            onStall();
            return;
        }
    });
}

StallWatch::~StallWatch()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ended = true;
    }
    m_changed.notify_all();
    // Waits for a running `onStall` to return, so that callback must not destroy the watch.
    m_thread.join();
}

void StallWatch::heard()
{
    const std::lock_guard lock(m_mutex);
    m_lastHeard = std::chrono::steady_clock::now();
}

bool StallWatch::stalled() const
{
    const std::lock_guard lock(m_mutex);
    return m_stalled;
}

} // namespace KoCoreHD
