/*
 * Carries bytes over one IPv4 TCP connection, plain or through TLS, within time limits. The socket
 * never blocks: an operation is tried first, and when it cannot go on, WaitFor polls until the
 * socket is ready, the step's own limit passes or the exchange's deadline is reached. Open has to
 * succeed before SendAll or Receive is used, and whether it set m_tls decides which path those two
 * take.
 */
#include "online/HttpConnection.h"

#include "online/TlsModule.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono;

namespace {

// A server that closes while we write must not end the program with SIGPIPE. TLS writes go through the
// library's own write(), where MSG_NOSIGNAL cannot be given, so the signal is held back on this thread
// and a pending one is taken before the mask is restored.
class SigpipeGuard {
public:
    SigpipeGuard()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE pending before the guard was not caused by our write, so the destructor must
        // leave it in place.
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~SigpipeGuard()
    {
        if (!m_wasPending) {
            // The zero timeout makes this a check without waiting; the loop ends as soon as no
            // SIGPIPE is left.
            const timespec none {};
            while (sigtimedwait(&m_pipe, nullptr, &none) > 0) { }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }

private:
    sigset_t m_pipe;
    sigset_t m_old;
    bool m_wasPending = false;
};

} // namespace

HttpConnection::HttpConnection(const HttpTimeouts& timeouts)
    : m_timeouts(timeouts)
    , m_deadline(steady_clock::now() + timeouts.Exchange)
{
}

HttpConnection::~HttpConnection()
{
    // The TLS channel works on this socket, so it is closed while the descriptor is still open.
    if (m_tls)
        m_tlsModule->Close(m_tls);
    if (m_socket >= 0)
        ::close(m_socket);
}

milliseconds HttpConnection::Remaining() const
{
    return std::max(milliseconds(0), duration_cast<milliseconds>(m_deadline - steady_clock::now()));
}

bool HttpConnection::WaitFor(short events, milliseconds limit)
{
    for (;;) {
        // With a limit of 30 seconds and 5 left for the exchange the wait is 5. After a signal the
        // loop computes it again, so interruptions cannot push it past the deadline.
        const milliseconds wait = std::min(limit, Remaining());
        if (wait.count() <= 0)
            return false;
        pollfd ready { m_socket, events, 0 };
        const int result = ::poll(&ready, 1, int(wait.count()));
        // An error or hang-up on the socket also counts as ready; the call made next reports it.
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

bool HttpConnection::Open(uint32_t address, int port, bool tls, const std::string& hostName)
{
    if (address == 0 || port <= 0 || port > 65535)
        return false;
    // On a later failure the socket stays in m_socket for the destructor to close, so Open is
    // meant to be called once per object.
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_socket < 0)
        return false;
    sockaddr_in server {};
    server.sin_family = AF_INET;
    server.sin_port = htons(uint16_t(port));
    // The address is stored as given, so it must already be in network byte order, while the port
    // is converted above.
    server.sin_addr.s_addr = address;
    if (::connect(m_socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        if (errno != EINPROGRESS || !WaitFor(POLLOUT, m_timeouts.Connect))
            return false;
        // A socket turns writable when the connection attempt ends, whether it succeeded or not;
        // only SO_ERROR tells which.
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return false;
    }
    return !tls || StartTls(hostName);
}

bool HttpConnection::StartTls(const std::string& hostName)
{
    m_tlsModule = TlsModule::get();
    if (!m_tlsModule)
        return false;
    m_tls = m_tlsModule->Open(m_socket, hostName.c_str());
    if (!m_tls)
        return false;
    for (;;) {
        const long step = m_tlsModule->Handshake(m_tls);
        if (step == 1)
            return true;
        if (!WaitForTls(step))
            return false;
    }
}

bool HttpConnection::WaitForTls(long step)
{
    // TLS may need to read in order to write and the other way round, so the step, not the
    // caller's direction, chooses the event. Each wait gets the full Silence limit again, which
    // bounds the quiet time and not the whole transfer.
    switch (step) {
    case TlsChannelWantRead:
        return WaitFor(POLLIN, m_timeouts.Silence);
    case TlsChannelWantWrite:
        return WaitFor(POLLOUT, m_timeouts.Silence);
    default:
        return false;
    }
}

bool HttpConnection::SendAll(const char* bytes, size_t count)
{
    SigpipeGuard guard;
    while (count > 0) {
        long sent;
        if (m_tls) {
            sent = m_tlsModule->Write(m_tls, bytes, count);
            if (sent <= 0) {
                if (!WaitForTls(sent))
                    return false;
                continue;
            }
        } else {
            sent = ::send(m_socket, bytes, count, MSG_NOSIGNAL);
            if (sent < 0) {
                if ((errno != EAGAIN && errno != EINTR) || !WaitFor(POLLOUT, m_timeouts.Silence))
                    return false;
                continue;
            }
        }
        // A write may take only part: when 600 of 1000 bytes are accepted, the loop goes on with
        // the remaining 400.
        bytes += sent;
        count -= size_t(sent);
    }
    return true;
}

// Returns what one read delivers, which can be less than size. On a plain connection 0 means the
// server has closed its side; -1 stands for an error and for a timeout alike.
long HttpConnection::Receive(char* buffer, size_t size)
{
    for (;;) {
        if (m_tls) {
            const long result = m_tlsModule->Read(m_tls, buffer, size);
            if (result >= 0)
                return result;
            if (!WaitForTls(result))
                return -1;
            continue;
        }
        const ssize_t result = ::recv(m_socket, buffer, size, 0);
        if (result >= 0)
            return long(result);
        if ((errno != EAGAIN && errno != EINTR) || !WaitFor(POLLIN, m_timeouts.Silence))
            return -1;
    }
}
