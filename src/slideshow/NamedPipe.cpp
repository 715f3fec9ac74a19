#include "slideshow/NamedPipe.h"

#include "platform/EngineDiagnostics.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Readers poll for the writer's connection in steps this long, so that a stop is seen soon.
constexpr int ConnectPollMs = 10;
// A larger pipe buffer lets a whole strip of a frame pass per system call.
constexpr int PipeBufferBytes = 1 << 20;

// Keeps SIGPIPE from the calling thread while it writes: a write to a pipe without reader then fails
// with EPIPE, and the signal it raised is taken back before the mask is restored.
class SigPipeGuard {
public:
    SigPipeGuard()
    {
        sigemptyset(&m_pipeSignal);
        sigaddset(&m_pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipeSignal, &m_saved);
    }
    ~SigPipeGuard()
    {
        if (m_broken) {
            const timespec now {};
            while (sigtimedwait(&m_pipeSignal, nullptr, &now) == SIGPIPE) { }
        }
        pthread_sigmask(SIG_SETMASK, &m_saved, nullptr);
    }
    void broken() { m_broken = true; }

private:
    sigset_t m_pipeSignal;
    sigset_t m_saved;
    bool m_broken = false;
};

} // namespace

CNamedPipe::CNamedPipe()
    : m_stopEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

CNamedPipe::~CNamedPipe()
{
    Close();
    if (m_made)
        ::unlink(m_path.toUtf8().constData());
    if (m_stopEvent >= 0)
        ::close(m_stopEvent);
}

bool CNamedPipe::Open(const QString& path)
{
    if (m_made || m_stopEvent < 0)
        return false;
    // mkfifo fails on any existing name, so that nothing else is ever taken for the pipe.
    if (::mkfifo(path.toUtf8().constData(), S_IRUSR | S_IWUSR) != 0)
        return false;
    m_path = path;
    m_made = true;
    return true;
}

bool CNamedPipe::Connect()
{
    if (!m_made)
        return false;
    const QByteArray path = m_path.toUtf8();
    for (;;) {
        // A non-blocking open for writing succeeds only once a reader has the FIFO open.
        const int pipe = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (pipe >= 0) {
            m_pipe = pipe;
            ::fcntl(m_pipe, F_SETPIPE_SZ, PipeBufferBytes);
            return true;
        }
        if (errno != ENXIO && errno != EINTR)
            return false;
        pollfd stop { m_stopEvent, POLLIN, 0 };
        if (::poll(&stop, 1, ConnectPollMs) > 0)
            return false;
    }
}

bool CNamedPipe::Write(const uint8_t* bytes, int32_t count)
{
    if (m_pipe < 0 || !bytes || count < 0)
        return false;
    SigPipeGuard guard;
    int32_t written = 0;
    while (written < count) {
        const ssize_t n = ::write(m_pipe, bytes + written, size_t(count - written));
        if (n > 0) {
            written += int32_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            if (errno == EPIPE)
                guard.broken();
            return false;
        }
        pollfd waits[] = { { m_pipe, POLLOUT, 0 }, { m_stopEvent, POLLIN, 0 } };
        if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            return false;
        if (waits[1].revents & POLLIN) {
            TraceLog("CNamedPipe::Write", __LINE__, "Pipe write over");
            return false;
        }
    }
    return true;
}

void CNamedPipe::Close()
{
    if (m_pipe >= 0)
        ::close(m_pipe);
    m_pipe = -1;
}

void CNamedPipe::Stop()
{
    const uint64_t one = 1;
    if (m_stopEvent >= 0) {
        // The event only counts up; a full counter is still signalled.
        [[maybe_unused]] const ssize_t n = ::write(m_stopEvent, &one, sizeof one);
    }
}
