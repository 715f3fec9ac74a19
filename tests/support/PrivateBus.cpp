/*
 * Runs daemons as children of the test process, tracked by a pid where 0 means none. The bus
 * builds on this: the first privateBusAddress call writes a configuration, hands it to spawnDaemon
 * and blocks in waitUntilOwned until the bus answers, its daemon ends or the wait runs out. Later
 * calls only check the daemon and return the same address, or an empty one once it is gone.
 */
#include "support/PrivateBus.h"

#include "support/TestSupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

namespace TestSupport {

namespace {

constexpr int StopTimeoutMs = 3000;

class ProcessBus {
public:
    static ProcessBus& instance()
    {
        static ProcessBus bus;
        return bus;
    }
    QString address() const { return daemonRunning(m_daemon) ? m_address : QString(); }

private:
    ProcessBus()
    {
        // Leaving early keeps m_daemon at 0, which makes address() empty.
        if (!m_dir.isValid())
            return;
        m_address = QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("bus"));
        const QString configuration = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(configuration);
        if (!file.open(QIODevice::WriteOnly) || file.write(configurationText()) < 0)
            return;
        file.close();
        // With --nofork the pid from spawnDaemon stays the bus's own. PATH is passed on because
        // setpriv searches it for dbus-daemon.
        m_daemon = spawnDaemon({ "dbus-daemon", "--nofork", "--nopidfile",
                                   QFile::encodeName(QStringLiteral("--config-file=") + configuration) },
            { QStringLiteral("PATH=") + qEnvironmentVariable("PATH") });
        // The bus owns this name itself, so seeing it registered shows that the bus takes
        // connections.
        if (!waitUntilOwned(m_address, QStringLiteral("org.freedesktop.DBus"), m_daemon))
            stopDaemon(m_daemon);
    }

    QByteArray configurationText() const
    {
        return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n  <type>session</type>\n  <listen>"
            + m_address.toHtmlEscaped().toUtf8()
            + "</listen>\n  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
              "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
    }

    QTemporaryDir m_dir;
    QString m_address;
    // Mutable because the const address() lets daemonRunning reset it to 0.
    mutable pid_t m_daemon = 0;
};

} // namespace

// setpriv sets the parent-death signal and then becomes the command, so the pid is the daemon's.
// Linux ties that signal to the thread that spawned the child, so call this from a thread that
// outlives the daemon's use. A command that setpriv cannot find still gives a pid here and shows
// up as a daemon that has ended.
pid_t spawnDaemon(const QList<QByteArray>& command, const QStringList& environment, int input)
{
    QList<QByteArray> arguments = { "setpriv", "--pdeathsig", "TERM" };
    arguments += command;
    QList<QByteArray> entries;
    for (const QString& entry : environment)
        entries.append(QFile::encodeName(entry));
    // The pointers lead into arguments and entries, which must stay unchanged until posix_spawnp
    // returns.
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const QByteArray& entry : entries)
        envp.push_back(const_cast<char*>(entry.constData()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "setpriv", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

bool daemonRunning(pid_t& daemon)
{
    if (daemon == 0)
        return false;
    // Zero means the child still runs. Otherwise it has been reaped or is no child, and a pid kept
    // after that could come to name another process.
    if (::waitpid(daemon, nullptr, WNOHANG) == 0)
        return true;
    daemon = 0;
    return false;
}

void stopDaemon(pid_t& daemon)
{
    for (const int signal : { SIGTERM, SIGKILL }) {
        if (!daemonRunning(daemon))
            return;
        ::kill(daemon, signal);
        waitFor([&] { return !daemonRunning(daemon); }, StopTimeoutMs);
    }
    if (daemon != 0)
        ::waitpid(daemon, nullptr, 0);
    daemon = 0;
}

QString privateBusAddress()
{
    return ProcessBus::instance().address();
}

bool waitUntilOwned(const QString& address, const QString& name, pid_t& daemon)
{
    const QString connectionName = QStringLiteral("private-bus-watch-") + address;
    bool owned = false;
    waitFor([&] {
        if (!daemonRunning(daemon))
            return true;
        {
            // The inner scope drops this object before disconnectFromBus, since Qt closes a
            // connection only when no copy of it remains.
            QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName);
            owned = bus.isConnected() && bus.interface()->isServiceRegistered(name);
        }
        QDBusConnection::disconnectFromBus(connectionName);
        return owned;
    });
    return owned;
}

} // namespace TestSupport
