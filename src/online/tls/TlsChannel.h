#pragma once

#include <cstddef>

// The TLS side of an HTTP connection, in the module TlsChannel.so of the program folder: the program loads it,
// and the TLS library under it, only when its first secure exchange starts. The calls never block: the
// caller waits on the socket for what a step asks for and repeats the step.
extern "C" {

struct TlsChannel;

// What a step returns when it did not complete.
constexpr long TlsChannelFailed = -1;
constexpr long TlsChannelWantRead = -2; // wait until the socket can be read, then repeat
constexpr long TlsChannelWantWrite = -3; // wait until the socket can be written, then repeat

// A client session (TLS 1.2 or later) on the connected non-blocking socket, for the host name or IPv4
// address asked for: the server's certificate chain must lead to a trusted authority (the system's store,
// or the file in SSL_CERT_FILE) and name that host. Null on failure. The socket stays the caller's.
__attribute__((visibility("default"))) TlsChannel* TlsChannelOpen(int socket, const char* hostName);
// Advances the handshake: 1 when it completed and the certificate passed, or a step.
__attribute__((visibility("default"))) long TlsChannelHandshake(TlsChannel* channel);
// Writes up to count bytes: the number written, or a step.
__attribute__((visibility("default"))) long TlsChannelWrite(TlsChannel* channel, const char* bytes, size_t count);
// Reads up to size bytes: the number read, 0 when the server ended the session, or a step.
__attribute__((visibility("default"))) long TlsChannelRead(TlsChannel* channel, char* buffer, size_t size);
__attribute__((visibility("default"))) void TlsChannelClose(TlsChannel* channel);

using TlsChannelOpenFn = decltype(&TlsChannelOpen);
using TlsChannelHandshakeFn = decltype(&TlsChannelHandshake);
using TlsChannelWriteFn = decltype(&TlsChannelWrite);
using TlsChannelReadFn = decltype(&TlsChannelRead);
using TlsChannelCloseFn = decltype(&TlsChannelClose);
}
