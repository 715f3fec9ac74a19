#include "support/LoopbackHttpServer.h"

#include <QMutexLocker>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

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

LoopbackHttpServer::LoopbackHttpServer()
{
    m_socket = boundSocket(m_port);
    ::listen(m_socket, 8);
    m_thread = std::thread([this] { loop(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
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
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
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
        if (::poll(&waiting, 1, 5000) <= 0)
            return;
        const ssize_t count = ::read(connection, buffer, sizeof buffer);
        if (count <= 0)
            return;
        request.append(buffer, count);
    }
    const QByteArray path = request.split(' ').value(1);
    Answer reply { 404, "not found", {} };
    {
        QMutexLocker lock(&m_mutex);
        m_requests.append(QString::fromUtf8(path));
        reply = m_answers.value(path, reply);
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status)
        + " Answer\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n";
    if (!reply.location.isEmpty())
        response += "Location: " + reply.location + "\r\n";
    response += "\r\n" + reply.body;
    for (qsizetype sent = 0; sent < response.size();) {
        const ssize_t count = ::write(connection, response.constData() + sent, size_t(response.size() - sent));
        if (count <= 0)
            return;
        sent += count;
    }
}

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
