#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QStringList>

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
