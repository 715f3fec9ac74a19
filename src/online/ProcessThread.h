#pragma once

#include <sys/types.h>

#include <mutex>
#include <thread>

struct TProcessRecord;

// Runs the child process of one record on a thread of its own: starts it with its output and error
// streams on pipes, drains both at once, waits for it and passes the end on (RelayProcessEnd). A program
// with the child launcher beside it (the program folder's) is started through it, so that the child is
// killed when this thread ends, even with a killed program. Starts running when constructed; the
// destructor ends a child still running and waits for the thread.
class TProcessThread {
public:
    explicit TProcessThread(TProcessRecord& owner);
    ~TProcessThread();
    TProcessThread(const TProcessThread&) = delete;
    TProcessThread& operator=(const TProcessThread&) = delete;

    // Blocks until the run has ended; idempotent.
    void Wait();
    // Kills the child's process group if the child exists and was not yet reaped; a kill that comes while
    // the child is being started ends it as soon as it exists.
    void Kill();

    TProcessRecord& Owner;

private:
    void Execute();
    // Starts the child with the pipes' write ends as its output and error; the child's id, or -1.
    pid_t Spawn(int outputPipe, int errorPipe);
    void ReadStreams(int outputPipe, int errorPipe);
    // Waits for the child without reaping it, marks it reaped under the lock, then reaps it; false when
    // the wait failed.
    bool Reap(pid_t child);

    std::mutex m_mutex;
    pid_t m_child = 0;
    bool m_reaped = false;
    bool m_killRequested = false;
    std::mutex m_joinMutex;
    std::thread m_thread;
};
