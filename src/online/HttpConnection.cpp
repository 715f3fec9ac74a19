#include "online/HttpConnection.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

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
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~SigpipeGuard()
    {
        if (!m_wasPending) {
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

bool isIpAddress(const std::string& host)
{
    in_addr address;
    return inet_pton(AF_INET, host.c_str(), &address) == 1;
}

} // namespace

HttpConnection::HttpConnection(const HttpTimeouts& timeouts)
    : m_timeouts(timeouts)
    , m_deadline(steady_clock::now() + timeouts.Exchange)
{
}

HttpConnection::~HttpConnection()
{
    if (m_ssl)
        SSL_free(m_ssl);
    if (m_context)
        SSL_CTX_free(m_context);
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
        const milliseconds wait = std::min(limit, Remaining());
        if (wait.count() <= 0)
            return false;
        pollfd ready { m_socket, events, 0 };
        const int result = ::poll(&ready, 1, int(wait.count()));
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
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_socket < 0)
        return false;
    sockaddr_in server {};
    server.sin_family = AF_INET;
    server.sin_port = htons(uint16_t(port));
    server.sin_addr.s_addr = address;
    if (::connect(m_socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        if (errno != EINPROGRESS || !WaitFor(POLLOUT, m_timeouts.Connect))
            return false;
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return false;
    }
    return !tls || StartTls(hostName);
}

bool HttpConnection::StartTls(const std::string& hostName)
{
    m_context = SSL_CTX_new(TLS_client_method());
    if (!m_context)
        return false;
    SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
    // HTTP/1.0 servers end the body by closing, often without a TLS close notice; a body that is cut short
    // is still caught by its announced length.
    SSL_CTX_set_options(m_context, SSL_OP_IGNORE_UNEXPECTED_EOF);
    SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_set_default_verify_paths(m_context) != 1)
        return false;
    m_ssl = SSL_new(m_context);
    if (!m_ssl || SSL_set_fd(m_ssl, m_socket) != 1)
        return false;
    X509_VERIFY_PARAM* check = SSL_get0_param(m_ssl);
    if (isIpAddress(hostName)) {
        if (X509_VERIFY_PARAM_set1_ip_asc(check, hostName.c_str()) != 1)
            return false;
    } else if (SSL_set_tlsext_host_name(m_ssl, hostName.c_str()) != 1 || SSL_set1_host(m_ssl, hostName.c_str()) != 1) {
        return false;
    }
    for (;;) {
        ERR_clear_error();
        const int result = SSL_connect(m_ssl);
        if (result == 1)
            return SSL_get_verify_result(m_ssl) == X509_V_OK;
        if (!WaitForTls(result))
            return false;
    }
}

bool HttpConnection::WaitForTls(int result)
{
    switch (SSL_get_error(m_ssl, result)) {
    case SSL_ERROR_WANT_READ:
        return WaitFor(POLLIN, m_timeouts.Silence);
    case SSL_ERROR_WANT_WRITE:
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
        if (m_ssl) {
            ERR_clear_error();
            const int result = SSL_write(m_ssl, bytes, int(std::min<size_t>(count, 1 << 30)));
            sent = result;
            if (result <= 0) {
                if (!WaitForTls(result))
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
        bytes += sent;
        count -= size_t(sent);
    }
    return true;
}

long HttpConnection::Receive(char* buffer, size_t size)
{
    for (;;) {
        if (m_ssl) {
            ERR_clear_error();
            const int result = SSL_read(m_ssl, buffer, int(size));
            if (result > 0)
                return result;
            if (SSL_get_error(m_ssl, result) == SSL_ERROR_ZERO_RETURN)
                return 0;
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
