#include "support/PrivateXServer.h"

#include "support/TestSupport.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// How long the server gets to name its display: it tries every display number from 0 until one is free.
constexpr int StartTimeoutMs = 10000;

} // namespace

PrivateXServer::PrivateXServer()
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        std::perror("Xvfb channel");
        return;
    }
    // The server writes its display number into this descriptor; it is the only one it inherits.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 3);
    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    posix_spawn_file_actions_adddup2(&actions, devnull, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, devnull, STDERR_FILENO);
    std::string displayFd = "3";
    char program[] = "Xvfb";
    std::string arguments[]
        = { "-displayfd", displayFd, "-nolisten", "tcp", "-screen", "0", "1280x1024x24", "-nocursor" };
    char* argv[] = { program, arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data(),
        arguments[4].data(), arguments[5].data(), arguments[6].data(), arguments[7].data(), nullptr };
    const int error = ::posix_spawnp(&m_pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(devnull);
    ::close(channel[1]);
    if (error != 0) {
        std::fprintf(stderr, "cannot start Xvfb: %s\n", std::strerror(error));
        m_pid = -1;
        ::close(channel[0]);
        return;
    }
    std::string number;
    pollfd waiting { channel[0], POLLIN, 0 };
    const int timeoutMs = TestSupport::scaledTimeout(StartTimeoutMs);
    while (number.find('\n') == std::string::npos && ::poll(&waiting, 1, timeoutMs) > 0) {
        char buffer[16];
        const ssize_t count = ::read(channel[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        number.append(buffer, size_t(count));
    }
    ::close(channel[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
        number.pop_back();
    if (number.empty()) {
        std::fprintf(stderr, "Xvfb named no display\n");
        return;
    }
    m_display = QStringLiteral(":") + QString::fromStdString(number);
    qputenv("DISPLAY", m_display.toUtf8());
}

PrivateXServer::~PrivateXServer()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
}
