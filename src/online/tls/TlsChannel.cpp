/*
 * Runs a client TLS session with OpenSSL over the caller's socket. The calls go in order: open,
 * handshake repeated until it gives 1, reads and writes, close. When an OpenSSL call does not
 * succeed, step turns its result into what the caller must wait for, or into failure.
 */
#include "online/tls/TlsChannel.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <arpa/inet.h>

struct TlsChannel {
    SSL_CTX* context = nullptr;
    SSL* ssl = nullptr;

    // Either pointer may be null, since prepare can stop halfway. Freeing the session leaves the
    // socket open, because SSL_set_fd does not take it over.
    ~TlsChannel()
    {
        if (ssl)
            SSL_free(ssl);
        if (context)
            SSL_CTX_free(context);
    }

    // The step a call that did not complete asks for.
    long step(int result) const
    {
        switch (SSL_get_error(ssl, result)) {
        case SSL_ERROR_WANT_READ:
            return TlsChannelWantRead;
        case SSL_ERROR_WANT_WRITE:
            return TlsChannelWantWrite;
        default:
            return TlsChannelFailed;
        }
    }
};

namespace {

bool isIpAddress(const char* host)
{
    in_addr address;
    return inet_pton(AF_INET, host, &address) == 1;
}

bool prepare(TlsChannel& channel, int socket, const char* hostName)
{
    channel.context = SSL_CTX_new(TLS_client_method());
    if (!channel.context)
        return false;
    SSL_CTX_set_min_proto_version(channel.context, TLS1_2_VERSION);
    // HTTP/1.0 servers end the body by closing, often without a TLS close notice; a body that is cut short
    // is still caught by its announced length.
    SSL_CTX_set_options(channel.context, SSL_OP_IGNORE_UNEXPECTED_EOF);
    SSL_CTX_set_verify(channel.context, SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_set_default_verify_paths(channel.context) != 1)
        return false;
    channel.ssl = SSL_new(channel.context);
    if (!channel.ssl || SSL_set_fd(channel.ssl, socket) != 1)
        return false;
    // Certificates list addresses apart from names, and the server name extension carries no
    // addresses, so an address is only checked and not sent.
    if (isIpAddress(hostName))
        return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(channel.ssl), hostName) == 1;
    return SSL_set_tlsext_host_name(channel.ssl, hostName) == 1 && SSL_set1_host(channel.ssl, hostName) == 1;
}

} // namespace

TlsChannel* TlsChannelOpen(int socket, const char* hostName)
{
    auto* channel = new TlsChannel;
    if (!prepare(*channel, socket, hostName)) {
        delete channel;
        return nullptr;
    }
    return channel;
}

long TlsChannelHandshake(TlsChannel* channel)
{
    // SSL_get_error also looks at the thread's error queue, where an old entry would turn a mere
    // wait into a failure.
    ERR_clear_error();
    const int result = SSL_connect(channel->ssl);
    if (result == 1)
        return SSL_get_verify_result(channel->ssl) == X509_V_OK ? 1 : TlsChannelFailed;
    return channel->step(result);
}

long TlsChannelWrite(TlsChannel* channel, const char* bytes, size_t count)
{
    ERR_clear_error();
    // SSL_write takes an int, so a larger count is written only in part; the number returned tells
    // how far it got.
    const int result = SSL_write(channel->ssl, bytes, int(std::min<size_t>(count, 1 << 30)));
    return result > 0 ? result : channel->step(result);
}

long TlsChannelRead(TlsChannel* channel, char* buffer, size_t size)
{
    ERR_clear_error();
    const int result = SSL_read(channel->ssl, buffer, int(std::min<size_t>(size, 1 << 30)));
    if (result > 0)
        return result;
    // Asked before step, which would report this orderly end as a failure.
    if (SSL_get_error(channel->ssl, result) == SSL_ERROR_ZERO_RETURN)
        return 0;
    return channel->step(result);
}

void TlsChannelClose(TlsChannel* channel)
{
    delete channel;
}
