#include "online/ProcessThread.h"

#include "online/ProcessRecord.h"

#include "ChildRun/Launcher.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int ChunkSize = 256;

class Pipe {
public:
    Pipe()
    {
        if (::pipe2(m_ends, O_CLOEXEC) != 0)
            m_ends[0] = m_ends[1] = -1;
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    bool valid() const { return m_ends[0] >= 0; }
    int read() const { return m_ends[0]; }
    int write() const { return m_ends[1]; }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }

private:
    void closeEnd(int end)
    {
        if (m_ends[end] >= 0)
            ::close(m_ends[end]);
        m_ends[end] = -1;
    }
    int m_ends[2];
};

// The program's environment with the record's entries added; an added name replaces an inherited one.
std::vector<std::string> childEnvironment(const QStringList& added)
{
    std::vector<std::string> entries;
    for (const QString& entry : added)
        entries.push_back(entry.toStdString());
    for (char** inherited = environ; inherited && *inherited; ++inherited) {
        const std::string entry(*inherited);
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const QString& add : added)
            replaced = replaced || add.toStdString().rfind(name, 0) == 0;
        if (!replaced)
            entries.push_back(entry);
    }
    return entries;
}

// One stream's chunks go to its event, or are collected as zero-terminated text while it is unset.
void deliver(const std::function<void(char*, int)>& event, QByteArray& text, char* chunk, int count)
{
    if (event) {
        event(chunk, count);
        return;
    }
    chunk[count] = '\0';
    text.append(chunk, qsizetype(std::strlen(chunk)));
}

} // namespace

TProcessThread::TProcessThread(TProcessRecord& owner)
    : Owner(owner)
    , m_thread([this] { Execute(); })
{
}

TProcessThread::~TProcessThread()
{
    Kill();
    Wait();
}

void TProcessThread::Wait()
{
    std::lock_guard lock(m_joinMutex);
    if (m_thread.joinable())
        m_thread.join();
}

void TProcessThread::Kill()
{
    std::lock_guard lock(m_mutex);
    m_killRequested = true;
    if (m_child > 0 && !m_reaped)
        ::kill(-m_child, SIGKILL);
}

void TProcessThread::Execute()
{
    Owner.Done = false;
    Owner.OutputText.clear();
    Owner.ErrorText.clear();
    Pipe output;
    Pipe error;
    const pid_t child = output.valid() && error.valid() ? Spawn(output.write(), error.write()) : -1;
    if (child > 0) {
        // Our copies of the write ends must go, or the reads would never see the streams end.
        output.closeWrite();
        error.closeWrite();
        ReadStreams(output.read(), error.read());
        Owner.Done = Reap(child);
    }
    RelayProcessEnd(Owner, this);
}

pid_t TProcessThread::Spawn(int outputPipe, int errorPipe)
{
    std::vector<std::string> arguments { QFile::encodeName(Owner.ApplicationPath).toStdString() };
    for (const QString& argument : Owner.CommandLine)
        arguments.push_back(argument.toUtf8().toStdString());
    // A program of the program folder ends with this program: the launcher stands beside it.
    const QString folder = QFileInfo(Owner.ApplicationPath).absolutePath();
    if (ChildRun::throughLauncher(ChildRun::launcherIn(QFile::encodeName(folder).toStdString()), arguments) != 0)
        return -1;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = childEnvironment(Owner.Environment);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outputPipe, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorPipe, STDERR_FILENO);
    posix_spawnattr_init(&attributes);
    // A group of its own, so that a kill also ends what the child starts; default signals and an empty
    // mask, whatever this thread holds back.
    sigset_t defaults;
    sigemptyset(&defaults);
    posix_spawnattr_setsigmask(&attributes, &defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = -1;
    {
        std::lock_guard lock(m_mutex);
        if (!m_killRequested && posix_spawn(&child, argv.front(), &actions, &attributes, argv.data(), envp.data()) != 0)
            child = -1;
        m_child = child;
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (child > 0) {
        std::lock_guard lock(m_mutex);
        if (m_killRequested)
            ::kill(-child, SIGKILL);
    }
    return child;
}

void TProcessThread::ReadStreams(int outputPipe, int errorPipe)
{
    // Both pipes are read as data comes, so a child that fills one while the other stays open never
    // blocks; error chunks wait until the output has ended, to reach the owner after all output.
    std::vector<QByteArray> heldErrors;
    pollfd streams[2] = { { outputPipe, POLLIN, 0 }, { errorPipe, POLLIN, 0 } };
    char chunk[ChunkSize + 1];
    while (streams[0].fd >= 0 || streams[1].fd >= 0) {
        if (::poll(streams, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int stream = 0; stream < 2; ++stream) {
            if (streams[stream].fd < 0 || streams[stream].revents == 0)
                continue;
            const ssize_t count = ::read(streams[stream].fd, chunk, ChunkSize);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                streams[stream].fd = -1;
                if (stream == 0) {
                    for (QByteArray& held : heldErrors)
                        deliver(Owner.OnError, Owner.ErrorText, held.data(), int(held.size()));
                    heldErrors.clear();
                }
            } else if (stream == 0) {
                deliver(Owner.OnOutput, Owner.OutputText, chunk, int(count));
            } else if (streams[0].fd >= 0) {
                // A byte array keeps a zero behind its bytes: the room a handler may use, as behind a read.
                heldErrors.emplace_back(chunk, qsizetype(count));
            } else {
                deliver(Owner.OnError, Owner.ErrorText, chunk, int(count));
            }
        }
    }
}

bool TProcessThread::Reap(pid_t child)
{
    siginfo_t ended {};
    int result;
    do
        result = ::waitid(P_PID, id_t(child), &ended, WEXITED | WNOWAIT);
    while (result != 0 && errno == EINTR);
    std::lock_guard lock(m_mutex);
    m_reaped = true;
    int status = 0;
    return result == 0 && ::waitpid(child, &status, 0) == child;
}
