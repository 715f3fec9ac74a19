/*
 * Serves scripted HTTP replies on loopback ports chosen by the kernel, so that tests need neither
 * a network nor a fixed port number. Both servers bind and listen in their constructors and then
 * run an accept loop on a thread of their own. The simpler one answers on that same thread, the
 * scripted one starts a further thread for each connection. Tests fill a map from path to reply,
 * which the answering threads copy from under the mutex before they write to a socket. Destructors
 * raise the stop flag and join the threads before they release the sockets and the TLS context
 * those threads use.
 */
#include "support/LoopbackHttpServer.h"

#include <QMutexLocker>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Binding to port 0 lets the kernel pick a free port, which getsockname then reads back into
// `port`. On failure `port` keeps its value. The caller owns the returned descriptor, and the
// socket does not listen yet.
int boundSocket(quint16& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return fd;
    port = ntohs(address.sin_port);
    return fd;
}

QByteArray addressOf(quint16 port)
{
    return "http://127.0.0.1:" + QByteArray::number(port);
}

} // namespace

// The socket listens before the thread starts, so a client may connect as soon as the constructor
// returns; the backlog holds it until the loop accepts.
LoopbackHttpServer::LoopbackHttpServer()
{
    m_socket = boundSocket(m_port);
    ::listen(m_socket, 8);
    m_thread = std::thread([this] { loop(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The loop sees the flag when its 50 ms poll ends. Joining comes before closing, so the thread
    // never polls a descriptor number that was closed or given to something else.
    m_stopping = true;
    m_thread.join();
    ::close(m_socket);
}

QByteArray LoopbackHttpServer::address() const
{
    return addressOf(m_port);
}

void LoopbackHttpServer::serve(const QByteArray& path, const QByteArray& body, int status, const QByteArray& location)
{
    QMutexLocker lock(&m_mutex);
    // A second call for the same path replaces the first answer.
    m_answers.insert(path, { status, body, location });
}

QStringList LoopbackHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void LoopbackHttpServer::loop()
{
    while (!m_stopping) {
        pollfd waiting { m_socket, POLLIN, 0 };
        // The short timeout bounds how long a stop goes unnoticed while no client comes.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            // Answered on the accepting thread: connections are served one after another, and a
            // slow client delays the next.
            answer(connection);
            ::close(connection);
        }
    }
}

void LoopbackHttpServer::answer(int connection)
{
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n")) {
        pollfd waiting { connection, POLLIN, 0 };
        // A client that goes quiet for five seconds is dropped, as it would otherwise block both
        // the loop and the destructor's join.
        if (::poll(&waiting, 1, 5000) <= 0)
            return;
        const ssize_t count = ::read(connection, buffer, sizeof buffer);
        if (count <= 0)
            return;
        request.append(buffer, count);
    }
    // The request line "GET /a HTTP/1.1" splits into "GET", "/a" and the rest; value() gives an
    // empty path when there is no second part.
    const QByteArray path = request.split(' ').value(1);
    Answer reply { 404, "not found", {} };
    {
        QMutexLocker lock(&m_mutex);
        m_requests.append(QString::fromUtf8(path));
        // The 404 prepared above doubles as the default for a path without an answer. The copy
        // lets the lock go before the reply is written.
        reply = m_answers.value(path, reply);
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status)
        + " Answer\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n";
    if (!reply.location.isEmpty())
        response += "Location: " + reply.location + "\r\n";
    response += "\r\n" + reply.body;
    // One write may take just part of the response, so it goes on from where the last one stopped.
    for (qsizetype sent = 0; sent < response.size();) {
        const ssize_t count = ::write(connection, response.constData() + sent, size_t(response.size() - sent));
        if (count <= 0)
            return;
        sent += count;
    }
}

// Without a listen call the kernel refuses connections to the port, while the bound socket keeps
// others from being given it.
RefusingPort::RefusingPort()
{
    m_socket = boundSocket(m_port);
}

RefusingPort::~RefusingPort()
{
    ::close(m_socket);
}

QByteArray RefusingPort::address() const
{
    return addressOf(m_port);
}

// --- Online services: a scripted server for the HTTP client, the downloader and the update check.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The certificate stands as both issuer and subject in the context because it signs itself.
// X509_add_ext stores a copy, so the extension is freed here either way.
bool addExtension(X509* certificate, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    const bool added = extension && X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// `write` reports success as 1, like OpenSSL's PEM writers. The file is closed whether or not that
// worked, and a failed close counts as failure because buffered bytes may be written only then.
bool writePem(const QString& path, const std::function<int(FILE*)>& write)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
    if (!file)
        return false;
    const bool written = write(file) == 1;
    return std::fclose(file) == 0 && written;
}

// The header's size with the body its Content-Length announces.
qsizetype wholeRequestSize(const QByteArray& request)
{
    // Needs the blank line to be present already, which the caller checks first. A header of 80
    // bytes with "Content-Length: 20" gives 100; without that line the size is the header's alone.
    const qsizetype headerEnd = request.indexOf("\r\n\r\n") + 4;
    for (const QByteArray& line : request.left(headerEnd).split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            return headerEnd + line.mid(15).trimmed().toLongLong();
    }
    return headerEnd;
}

} // namespace

TestCertificate::TestCertificate(const QString& folder)
{
    certFile = QDir(folder).filePath(QStringLiteral("cert.pem"));
    keyFile = QDir(folder).filePath(QStringLiteral("key.pem"));
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    if (key && certificate) {
        // The field counts from zero: 2 means X.509 version 3, the one that has extensions.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Starting an hour back makes the certificate valid at once, even if clocks differ a
        // little.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(
            name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        // The extensions go in before the signature, which covers them. Any failing step ends the
        // chain and leaves `valid` false.
        valid = addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE")
            && addExtension(certificate, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1")
            && X509_sign(certificate, key, EVP_sha256()) > 0
            && writePem(certFile, [&](FILE* file) { return PEM_write_X509(file, certificate); })
            && writePem(keyFile,
                [&](FILE* file) { return PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr); });
    }
    X509_free(certificate);
    EVP_PKEY_free(key);
}

ScriptedHttpServer::ScriptedHttpServer()
{
    m_socket = boundSocket(m_port);
    ::listen(m_socket, 16);
    m_thread = std::thread([this] { loop(); });
}

// The TLS context is complete before the thread starts, since connection threads make their
// sessions from it.
ScriptedHttpServer::ScriptedHttpServer(const TestCertificate& certificate)
{
    m_tls = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_file(m_tls, QFile::encodeName(certificate.certFile).constData(), SSL_FILETYPE_PEM);
    SSL_CTX_use_PrivateKey_file(m_tls, QFile::encodeName(certificate.keyFile).constData(), SSL_FILETYPE_PEM);
    m_socket = boundSocket(m_port);
    ::listen(m_socket, 16);
    m_thread = std::thread([this] { loop(); });
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    {
        // Setting the flag and waking under the mutex reaches the threads that wait on a held or
        // silent reply; otherwise joining them would never end.
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_changed.wakeAll();
    }
    // The accepting thread goes first, as it alone adds to m_connections; after that the list can
    // be walked without the lock. The context is freed last, when no connection uses it.
    m_thread.join();
    for (std::thread& connection : m_connections)
        connection.join();
    ::close(m_socket);
    SSL_CTX_free(m_tls);
}

QByteArray ScriptedHttpServer::address() const
{
    return m_tls ? "https://localhost:" + QByteArray::number(m_port) : addressOf(m_port);
}

void ScriptedHttpServer::serveFile(
    const QByteArray& path, const QByteArray& body, const QByteArray& contentType, int status, int bytesPerSecond)
{
    QMutexLocker lock(&m_mutex);
    Reply reply;
    reply.body = body;
    reply.contentType = contentType;
    reply.status = status;
    reply.bytesPerSecond = bytesPerSecond;
    m_replies.insert(path, reply);
}

// `raw` must not be empty, because answer() recognises this kind of reply by its bytes.
void ScriptedHttpServer::serveRaw(const QByteArray& path, const QByteArray& raw)
{
    QMutexLocker lock(&m_mutex);
    Reply reply;
    reply.raw = raw;
    m_replies.insert(path, reply);
}

// Only the header is stored; answer() makes the body while sending. The header must not be empty,
// or the reply would be taken for a file.
void ScriptedHttpServer::serveGenerated(const QByteArray& path, const QByteArray& header, qint64 bodyBytes)
{
    QMutexLocker lock(&m_mutex);
    Reply reply;
    reply.raw = header;
    reply.generatedBytes = bodyBytes;
    m_replies.insert(path, reply);
}

void ScriptedHttpServer::serveSilence(const QByteArray& path)
{
    QMutexLocker lock(&m_mutex);
    Reply reply;
    reply.silent = true;
    m_replies.insert(path, reply);
}

void ScriptedHttpServer::holdReplies(bool held)
{
    QMutexLocker lock(&m_mutex);
    m_held = held;
    m_changed.wakeAll();
}

QList<QByteArray> ScriptedHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int ScriptedHttpServer::requestCount(const QByteArray& path) const
{
    QMutexLocker lock(&m_mutex);
    int count = 0;
    // Takes the path apart as answer() does, so a query string counts as part of it.
    for (const QByteArray& request : m_requests)
        count += request.split(' ').value(1) == path ? 1 : 0;
    return count;
}

void ScriptedHttpServer::loop()
{
    while (!m_stopping) {
        pollfd waiting { m_socket, POLLIN, 0 };
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            QMutexLocker lock(&m_mutex);
            // Finished threads stay in the list until the destructor joins them.
            m_connections.emplace_back([this, connection] {
                answer(connection);
                ::close(connection);
            });
        }
    }
}

// Sends through TLS when `ssl` is given, else on the plain socket, going on after partial writes.
// MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that would
// end the test process.
bool ScriptedHttpServer::sendAll(void* ssl, int connection, const QByteArray& bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const long count = ssl
            ? SSL_write(static_cast<SSL*>(ssl), bytes.constData() + sent, int(bytes.size() - sent))
            : ::send(connection, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (count <= 0)
            return false;
        sent += count;
    }
    return true;
}

void ScriptedHttpServer::answer(int connection)
{
    // These limits hold for each single read or send, the TLS handshake included, so a stalled
    // client cannot keep the destructor waiting for long.
    const timeval limit { 5, 0 };
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(m_tls ? SSL_new(m_tls) : nullptr, &SSL_free);
    if (ssl && (SSL_set_fd(ssl.get(), connection) != 1 || SSL_accept(ssl.get()) != 1))
        return;
    // The body is read too, as a real server does: closing with unread bytes resets the connection, and the
    // reset can throw away the reply before the client has read it.
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n") || request.size() < wholeRequestSize(request)) {
        const long count = ssl ? SSL_read(ssl.get(), buffer, sizeof buffer) : ::read(connection, buffer, sizeof buffer);
        if (count <= 0)
            return;
        request.append(buffer, count);
    }
    const QByteArray path = request.split(' ').value(1);
    Reply reply;
    reply.body = "not found";
    {
        QMutexLocker lock(&m_mutex);
        // Recorded before any waiting, so a test can see a held request arrive. The reply is
        // copied here too: changing the path's reply while it is held does not affect this
        // request.
        m_requests.append(request);
        reply = m_replies.value(path, reply);
        // A silent reply never comes; a held one comes once the replies are let go.
        while (!m_stopping && (m_held || reply.silent))
            m_changed.wait(&m_mutex);
    }
    if (reply.silent)
        return;
    if (!reply.raw.isEmpty()) {
        if (!sendAll(ssl.get(), connection, reply.raw))
            return;
        const QByteArray filler(64 * 1024, 'g');
        // A body of 150000 bytes goes out as 65536, 65536 and 18928; the stop flag ends a huge one
        // early.
        for (qint64 left = reply.generatedBytes; left > 0 && !m_stopping; left -= filler.size()) {
            if (!sendAll(ssl.get(), connection, filler.left(qsizetype(std::min<qint64>(left, filler.size())))))
                return;
        }
        return;
    }
    QByteArray header = "HTTP/1.1 " + QByteArray::number(reply.status)
        + " Answer\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n";
    if (!reply.contentType.isEmpty())
        header += "Content-Type: " + reply.contentType + "\r\n";
    // A HEAD request gets the header with the body's length, but no body.
    if (!sendAll(ssl.get(), connection, header + "\r\n") || request.startsWith("HEAD "))
        return;
    // Throttled bodies go out in ten slices a second: 5000 bytes per second means 500 every 100
    // ms. Rates below ten still send one byte a time, as a step of zero would never end.
    const qsizetype step = reply.bytesPerSecond > 0 ? std::max(1, reply.bytesPerSecond / 10) : reply.body.size();
    for (qsizetype at = 0; at < reply.body.size() && !m_stopping; at += step) {
        if (!sendAll(ssl.get(), connection, reply.body.mid(at, step)))
            return;
        if (reply.bytesPerSecond > 0)
            QThread::msleep(100);
    }
    if (ssl)
        SSL_shutdown(ssl.get());
}
