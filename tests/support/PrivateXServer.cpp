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
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// How long a server gets to name its display (it compiles its keyboard map first, slow on a loaded
// machine), and how often a server that named none is started again.
constexpr int StartTimeoutMs = 60000;
constexpr int StartAttempts = 3;

// Held while a server of any test program of this machine starts or ends (see the header). The lock is
// the machine's, like the displays it guards; flock ends with the descriptor, even when a test program
// dies holding it.
class MachineWideServerLock {
public:
    MachineWideServerLock()
        : m_fd(::open("/tmp/.velt-test-xvfb.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (m_fd < 0)
            std::perror("Xvfb start lock");
        else
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) { }
    }
    ~MachineWideServerLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MachineWideServerLock(const MachineWideServerLock&) = delete;
    MachineWideServerLock& operator=(const MachineWideServerLock&) = delete;

private:
    int m_fd;
};

// Reads a line from the descriptor until it ends, the writer closes it or the deadline passes.
std::string readLine(int fd, int timeoutMs)
{
    std::string line;
    pollfd waiting { fd, POLLIN, 0 };
    while (line.find('\n') == std::string::npos && ::poll(&waiting, 1, timeoutMs) > 0) {
        char buffer[16];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0)
            break;
        line.append(buffer, size_t(count));
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    return line;
}

// Whether a client is let in on the display: the server that named it may still die of a clash it found
// after naming it (another server's lock), and a program started on it would then fail at once.
bool acceptsClients(const QString& display)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdpyinfo";
    std::string option = "-display";
    std::string name = display.toStdString();
    char* argv[] = { program.data(), option.data(), name.data(), nullptr };
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString readAll(std::FILE* file)
{
    std::rewind(file);
    QByteArray text;
    char buffer[4096];
    for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, qsizetype(count));
    return QString::fromLocal8Bit(text.right(4096)).trimmed();
}

} // namespace

PrivateXServer::PrivateXServer()
{
    const MachineWideServerLock lock;
    QString failure;
    for (int attempt = 1; attempt <= StartAttempts; ++attempt) {
        if (startOnce(&failure)) {
            qputenv("DISPLAY", m_display.toUtf8());
            return;
        }
        std::fprintf(stderr, "Xvfb gave no usable display (attempt %d of %d): %s\n", attempt, StartAttempts,
            qPrintable(failure.isEmpty() ? QStringLiteral("it printed nothing") : failure));
    }
}

PrivateXServer::~PrivateXServer()
{
    const MachineWideServerLock lock;
    end();
}

bool PrivateXServer::startOnce(QString* failure)
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        *failure = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // What the server prints is kept to say why it did not start.
    std::FILE* errors = std::tmpfile();
    // The server writes its display number into descriptor 3; with its error output it is all it inherits.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 3);
    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    posix_spawn_file_actions_adddup2(&actions, devnull, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors ? fileno(errors) : devnull, STDERR_FILENO);
    // By default the server resets whenever its last client leaves, and drops every client that connects
    // before the reset is over: the program started after the check below, or after a tool such as
    // xdotool has come and gone, would fail to open its display. Keys do not repeat ("-r"): the server repeats
    // a key held down past its delay (660 ms), and on a busy machine the release of a typed key can come that
    // late, so that a key typed once arrived twice.
    std::vector<std::string> arguments { "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
        "-nocursor", "-noreset", "-r" };
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int error = ::posix_spawnp(&m_pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(devnull);
    ::close(channel[1]);
    if (error != 0) {
        m_pid = -1;
        ::close(channel[0]);
        if (errors)
            std::fclose(errors);
        *failure = QStringLiteral("cannot start Xvfb: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    const std::string number = readLine(channel[0], TestSupport::scaledTimeout(StartTimeoutMs));
    ::close(channel[0]);
    const QString display = QStringLiteral(":") + QString::fromStdString(number);
    if (!number.empty() && acceptsClients(display)) {
        m_display = display;
    } else {
        end();
        *failure = (number.empty() ? QString() : QStringLiteral("%1 let no client in. ").arg(display))
            + (errors ? readAll(errors) : QString());
    }
    if (errors)
        std::fclose(errors);
    return !m_display.isEmpty();
}

void PrivateXServer::end()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
    m_pid = -1;
}
