#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <thread>

// A small HTTP server on 127.0.0.1 for the download tests, serving fixed answers on a thread of its own.
// One request per connection; an unknown path gets 404.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>"
    QByteArray address() const;
    // Serves `body` with `status` (and a Location header when given) at the path.
    void serve(const QByteArray& path, const QByteArray& body, int status = 200, const QByteArray& location = {});
    // The paths asked for so far, in order.
    QStringList requests() const;

private:
    struct Answer {
        int status;
        QByteArray body;
        QByteArray location;
    };
    void loop();
    void answer(int connection);

    int m_socket = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping { false };
    mutable QMutex m_mutex;
    QMap<QByteArray, Answer> m_answers;
    QStringList m_requests;
    std::thread m_thread;
};

// A loopback port that refuses connections: bound but never listened on while it lives.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    QByteArray address() const;

private:
    int m_socket = -1;
    quint16 m_port = 0;
};

// --- Online services: a scripted server for the HTTP client, the downloader and the update check.

#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

// A self-signed certificate for "localhost" and 127.0.0.1, made at test time into a folder: cert.pem
// (also the file to trust through SSL_CERT_FILE) and key.pem.
struct TestCertificate {
    explicit TestCertificate(const QString& folder);
    bool valid = false;
    QString certFile;
    QString keyFile;
};

// A loopback server that answers each connection on a thread of its own, plain or over TLS, and records
// every request whole. A path gets a file (with its type, optionally throttled), raw reply bytes, or
// silence until the server ends; an unknown path gets 404.
class ScriptedHttpServer {
public:
    ScriptedHttpServer();
    explicit ScriptedHttpServer(const TestCertificate& certificate);
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    // "http://127.0.0.1:<port>", or "https://localhost:<port>" with TLS.
    QByteArray address() const;
    void serveFile(const QByteArray& path, const QByteArray& body, const QByteArray& contentType = {}, int status = 200,
        int bytesPerSecond = 0);
    // Sends the bytes as they are and closes.
    void serveRaw(const QByteArray& path, const QByteArray& reply);
    // Sends the header bytes as they are, then a body of that many filler bytes made as it goes (a huge
    // body costs the test no memory), and closes.
    void serveGenerated(const QByteArray& path, const QByteArray& header, qint64 bodyBytes);
    // Reads the request and never answers.
    void serveSilence(const QByteArray& path);
    // While held, requests are read and recorded but answered only once the replies are let go.
    void holdReplies(bool held);
    // Every request received so far, whole, in order.
    QList<QByteArray> requests() const;
    // How many requests asked for the path.
    int requestCount(const QByteArray& path) const;

private:
    struct Reply {
        QByteArray raw;
        QByteArray body;
        QByteArray contentType;
        int status = 404;
        int bytesPerSecond = 0;
        qint64 generatedBytes = 0;
        bool silent = false;
    };
    void loop();
    void answer(int connection);
    bool sendAll(void* ssl, int connection, const QByteArray& bytes);

    int m_socket = -1;
    quint16 m_port = 0;
    SSL_CTX* m_tls = nullptr;
    std::atomic<bool> m_stopping { false };
    bool m_held = false; // guarded by m_mutex
    mutable QMutex m_mutex;
    // Woken when the replies are held or let go and when the server stops.
    QWaitCondition m_changed;
    QMap<QByteArray, Reply> m_replies;
    QList<QByteArray> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_thread;
};
