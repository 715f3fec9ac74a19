#pragma once

#include "ChildRun/ChildProcess.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace KoPlayer {

// One mplayer child run on a thread of its own: started, asked to stop, and joined by whoever asks whether
// it is still active, so that "not active" means the child is reaped and the thread has ended.
class ChildSession {
public:
    ChildSession() = default;
    ~ChildSession();
    ChildSession(const ChildSession&) = delete;
    ChildSession& operator=(const ChildSession&) = delete;

    // Runs `body` on the session's thread; the caller has checked that the session is not active.
    void launch(std::function<void()> body);
    // True from launch until the body has returned and its thread has been joined.
    bool active();
    // Stops the running child and waits for the thread; for the owners' destructors.
    void finish();
    // Raises the stop signal of the running child.
    void stop() { m_stop.raise(); }
    ChildRun::StopSignal& stopSignal() { return m_stop; }

private:
    std::mutex m_mutex;
    std::thread m_thread;
    std::atomic<bool> m_bodyEnded { true };
    ChildRun::StopSignal m_stop;
};

// A private folder (mode 0700) under the system's temporary folder, removed with what it holds when the
// object goes; empty path when it could not be made.
class PrivateFolder {
public:
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace KoPlayer
