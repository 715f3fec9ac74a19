// GLib names a structure field "signals", which Qt defines as a keyword: libsecret comes first.
#include <libsecret/secret.h>

#include "PrivateSecretService.h"

#include "support/TestSupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

namespace {

constexpr int StopTimeoutMs = 3000;
const QString busName = QStringLiteral("org.freedesktop.DBus");
const QString secretsName = QStringLiteral("org.freedesktop.secrets");
// Unlocks the throw-away keyring of one test.
const QByteArray keyringPassword = "private test keyring";

// The daemon's process, started with `input` (a descriptor; -1: none) as its standard input; 0 when it
// could not be started. This process runs threads (GLib's, Qt's): daemons are spawned without any code
// of ours between fork and exec. setpriv makes each end with this process, also when a test crashes.
pid_t spawnDaemon(const QList<QByteArray>& command, const QStringList& environment, int input)
{
    QList<QByteArray> arguments = { "setpriv", "--pdeathsig", "TERM" };
    arguments += command;
    QList<QByteArray> entries;
    for (const QString& entry : environment)
        entries.append(QFile::encodeName(entry));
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

// Whether the daemon still runs; a daemon that ended is reaped and forgotten.
bool running(pid_t& daemon)
{
    if (daemon == 0)
        return false;
    if (::waitpid(daemon, nullptr, WNOHANG) == 0)
        return true;
    daemon = 0;
    return false;
}

// Asks the daemon to end, then kills it when it does not.
void stop(pid_t& daemon)
{
    for (const int signal : { SIGTERM, SIGKILL }) {
        if (!running(daemon))
            return;
        ::kill(daemon, signal);
        const QDeadlineTimer deadline(TestSupport::scaledTimeout(StopTimeoutMs));
        while (running(daemon) && !deadline.hasExpired())
            QThread::msleep(20);
    }
    if (daemon != 0)
        ::waitpid(daemon, nullptr, 0);
    daemon = 0;
}

// Waits until the service answers on the bus, while the daemon that should provide it runs.
bool waitUntilAnswering(const QString& address, pid_t& daemon, const QString& service)
{
    const QString connectionName = QStringLiteral("secret-service-watch-") + address;
    bool answering = false;
    const QDeadlineTimer deadline(TestSupport::hangTimeout());
    while (!answering && running(daemon) && !deadline.hasExpired()) {
        {
            QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName);
            answering = bus.isConnected() && bus.interface()->isServiceRegistered(service);
        }
        QDBusConnection::disconnectFromBus(connectionName);
        if (!answering)
            QThread::msleep(20);
    }
    return answering;
}

// The private session bus of this test process, started at its first use and ending with the process.
// It outlives each test on purpose: GLib keeps one connection to the session bus per process and would
// end the process when that bus went away; each test brings its own keyring daemon onto it. It starts
// no services itself, so a missing store stays missing.
class ProcessBus {
public:
    static ProcessBus& instance()
    {
        static ProcessBus bus;
        return bus;
    }
    QString address() const { return running(m_daemon) ? m_address : QString(); }

private:
    ProcessBus()
    {
        if (!m_dir.isValid())
            return;
        m_address = QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("bus"));
        const QString configuration = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(configuration);
        if (!file.open(QIODevice::WriteOnly) || file.write(configurationText()) < 0)
            return;
        file.close();
        m_daemon = spawnDaemon({ "dbus-daemon", "--nofork", "--nopidfile",
                                   QFile::encodeName(QStringLiteral("--config-file=") + configuration) },
            { QStringLiteral("PATH=") + qEnvironmentVariable("PATH") }, -1);
        if (!waitUntilAnswering(m_address, m_daemon, busName))
            stop(m_daemon);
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
    mutable pid_t m_daemon = 0;
};

} // namespace

PrivateSecretService::PrivateSecretService(Store store)
    : m_savedAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
    if (!m_dir.isValid())
        return;
    for (const char* folder : { "home", "data", "config", "cache", "runtime" })
        QDir().mkpath(m_dir.filePath(QString::fromLatin1(folder)));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_address = ProcessBus::instance().address();
    if (m_address.isEmpty())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    m_ready = store == Store::Missing || startKeyring();
}

PrivateSecretService::~PrivateSecretService()
{
    secret_service_disconnect();
    stopKeyring();
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_savedAddress);
}

bool PrivateSecretService::restartKeyring()
{
    secret_service_disconnect();
    stopKeyring();
    return startKeyring();
}

QStringList PrivateSecretService::childEnvironment() const
{
    return {
        QStringLiteral("PATH=") + qEnvironmentVariable("PATH"),
        QStringLiteral("HOME=") + m_dir.filePath(QStringLiteral("home")),
        QStringLiteral("XDG_DATA_HOME=") + m_dir.filePath(QStringLiteral("data")),
        QStringLiteral("XDG_CONFIG_HOME=") + m_dir.filePath(QStringLiteral("config")),
        QStringLiteral("XDG_CACHE_HOME=") + m_dir.filePath(QStringLiteral("cache")),
        QStringLiteral("XDG_RUNTIME_DIR=") + m_dir.filePath(QStringLiteral("runtime")),
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + m_address,
    };
}

bool PrivateSecretService::startKeyring()
{
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0)
        return false;
    m_keyring = spawnDaemon(
        { "gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets" }, childEnvironment(), input[0]);
    ::close(input[0]);
    // The password on standard input creates the keyring at the first start and unlocks it; the end of
    // the input ends the password.
    const bool written = m_keyring != 0
        && ::write(input[1], keyringPassword.constData(), size_t(keyringPassword.size()))
            == ssize_t(keyringPassword.size());
    ::close(input[1]);
    return written && waitUntilAnswering(m_address, m_keyring, secretsName);
}

void PrivateSecretService::stopKeyring()
{
    stop(m_keyring);
    // The next keyring on the bus must not meet this one's name still registered.
    const QString connectionName = QStringLiteral("secret-service-gone-") + m_address;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, connectionName);
        const QDeadlineTimer deadline(TestSupport::hangTimeout());
        while (bus.isConnected() && bus.interface()->isServiceRegistered(secretsName) && !deadline.hasExpired())
            QThread::msleep(20);
    }
    QDBusConnection::disconnectFromBus(connectionName);
}
