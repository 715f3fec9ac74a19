#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

struct TlsChannel;
struct TlsModule;

// The time limits of one HTTP exchange: reaching the server, the longest silence while waiting for it,
// and the whole exchange. A limit that runs out fails the exchange.
struct HttpTimeouts {
    std::chrono::milliseconds Connect { 10000 };
    std::chrono::milliseconds Silence { 20000 };
    std::chrono::milliseconds Exchange { 60000 };
};

// One TCP connection of an HTTP exchange, plain or with TLS on the same socket. With TLS the server's
// certificate chain must lead to a trusted authority (the system's store, or the file in SSL_CERT_FILE)
// and name the host asked for; the TLS module is loaded by the first exchange that needs it, and an exchange
// fails when it cannot be. Every wait is bounded by the time limits.
class HttpConnection {
public:
    explicit HttpConnection(const HttpTimeouts& timeouts);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Connects to the IPv4 address (network byte order) and port; with tls, completes a verified handshake
    // for hostName. False on any failure.
    bool Open(uint32_t address, int port, bool tls, const std::string& hostName);
    // Sends every byte; false on failure or time-out.
    bool SendAll(const char* bytes, size_t count);
    // Receives up to size bytes: the count, 0 when the server closed the connection, -1 on a failure or
    // a time-out.
    long Receive(char* buffer, size_t size);

private:
    bool StartTls(const std::string& hostName);
    // Waits until the socket is ready for the events; false on a time-out or a failure.
    bool WaitFor(short events, std::chrono::milliseconds limit);
    // After a TLS step that did not complete: waits for what it asked for; false when it failed or the
    // wait ran out.
    bool WaitForTls(long step);
    std::chrono::milliseconds Remaining() const;

    HttpTimeouts m_timeouts;
    std::chrono::steady_clock::time_point m_deadline;
    int m_socket = -1;
    const TlsModule* m_tlsModule = nullptr;
    TlsChannel* m_tls = nullptr;
};
