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

constexpr int StartTimeoutMs = 10000;
constexpr int StopTimeoutMs = 3000;
const QString secretsName = QStringLiteral("org.freedesktop.secrets");
// Unlocks the throw-away keyring of one test.
const QByteArray keyringPassword = "private test keyring";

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
    // GLib's own private bus: it points this process at the bus, and when it goes down it makes GLib
    // forget its connection, so the next test in the same process gets a fresh one.
    m_bus = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(m_bus);
    m_address = QString::fromUtf8(g_test_dbus_get_bus_address(m_bus));
    if (m_address.isEmpty())
        return;
    m_ready = store == Store::Missing || startKeyring();
}

PrivateSecretService::~PrivateSecretService()
{
    secret_service_disconnect();
    stopKeyring();
    if (m_bus) {
        g_test_dbus_down(m_bus);
        g_object_unref(m_bus);
    }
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
    // This process runs threads (GLib's, Qt's): the daemon is spawned without any code of ours between
    // fork and exec. setpriv makes it end with this process, also when a test crashes.
    const QList<QByteArray> arguments = { "setpriv", "--pdeathsig", "TERM", "gnome-keyring-daemon", "--foreground",
        "--unlock", "--components=secrets" };
    QList<QByteArray> environment;
    for (const QString& entry : childEnvironment())
        environment.append(QFile::encodeName(entry));
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const QByteArray& entry : environment)
        envp.push_back(const_cast<char*>(entry.constData()));
    envp.push_back(nullptr);

    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_keyring, "setpriv", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    if (spawned != 0) {
        m_keyring = 0;
        ::close(input[1]);
        return false;
    }
    // The password on standard input creates the keyring at the first start and unlocks it; the end of
    // the input ends the password.
    const bool written = ::write(input[1], keyringPassword.constData(), size_t(keyringPassword.size()))
        == ssize_t(keyringPassword.size());
    ::close(input[1]);
    if (!written)
        return false;

    const QString connectionName = QStringLiteral("secret-service-watch-") + m_address;
    bool answering = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, connectionName);
        const QDeadlineTimer deadline(TestSupport::scaledTimeout(StartTimeoutMs));
        while (bus.isConnected() && keyringRuns() && !deadline.hasExpired()) {
            if ((answering = bus.interface()->isServiceRegistered(secretsName)))
                break;
            QThread::msleep(20);
        }
    }
    QDBusConnection::disconnectFromBus(connectionName);
    return answering;
}

bool PrivateSecretService::keyringRuns()
{
    if (m_keyring == 0)
        return false;
    if (::waitpid(m_keyring, nullptr, WNOHANG) == 0)
        return true;
    m_keyring = 0;
    return false;
}

void PrivateSecretService::stopKeyring()
{
    if (!keyringRuns())
        return;
    // Asked to end, then killed when it does not.
    for (const int signal : { SIGTERM, SIGKILL }) {
        ::kill(m_keyring, signal);
        const QDeadlineTimer deadline(TestSupport::scaledTimeout(StopTimeoutMs));
        while (keyringRuns() && !deadline.hasExpired())
            QThread::msleep(20);
        if (m_keyring == 0)
            return;
    }
    ::waitpid(m_keyring, nullptr, 0);
    m_keyring = 0;
}
