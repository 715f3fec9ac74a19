#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace KoCoreHD {

// The environment variable that shortens the stall limit (a positive number of milliseconds); for tests,
// which cannot wait ten minutes for a stage that hangs. Unset: ten minutes.
inline constexpr char StallLimitVariable[] = "VELT_STAGE_STALL_LIMIT_MS";

// The time a run may go without a line from its programs: the limit the environment sets when it names a
// positive number of milliseconds up to the default, else the default.
std::chrono::milliseconds stallLimit();

// Watches a run whose programs report as they work: when nothing is heard for the limit (a stage that stops
// reading holds the other on a full pipe, and neither says anything more), `onStall` is called once, on
// the watch's own thread. Ends with the object.
class StallWatch {
public:
    StallWatch(std::chrono::milliseconds limit, std::function<void()> onStall);
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // Any thread: the programs said something, so the run goes on.
    void heard();
    bool stalled() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::chrono::steady_clock::time_point m_lastHeard;
    bool m_ended = false;
    bool m_stalled = false;
    std::thread m_thread;
};

} // namespace KoCoreHD
