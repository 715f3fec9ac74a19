// GLib names a structure field "signals", which Qt defines as a keyword: libsecret comes first.
#include <libsecret/secret.h>

#include "PrivateSecretService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <sys/prctl.h>

#include <csignal>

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

QProcessEnvironment PrivateSecretService::childEnvironment() const
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    return environment;
}

bool PrivateSecretService::startKeyring()
{
    m_keyring = std::make_unique<QProcess>();
    m_keyring->setProcessEnvironment(childEnvironment());
    m_keyring->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_keyring->setStandardOutputFile(QProcess::nullDevice());
    // The daemon ends with this process, also when a test crashes.
    m_keyring->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_keyring->start(QStringLiteral("gnome-keyring-daemon"),
        { QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets") });
    if (!m_keyring->waitForStarted(StartTimeoutMs))
        return false;
    // The password on standard input creates the keyring at the first start and unlocks it.
    m_keyring->write(keyringPassword);
    // Nothing runs the event loop here: the password is handed over before the channel closes.
    m_keyring->waitForBytesWritten(StartTimeoutMs);
    m_keyring->closeWriteChannel();

    const QString connectionName = QStringLiteral("secret-service-watch-") + m_address;
    bool answering = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, connectionName);
        const QDeadlineTimer deadline(StartTimeoutMs);
        while (bus.isConnected() && m_keyring->state() == QProcess::Running && !deadline.hasExpired()) {
            if ((answering = bus.interface()->isServiceRegistered(secretsName)))
                break;
            QThread::msleep(20);
        }
    }
    QDBusConnection::disconnectFromBus(connectionName);
    return answering;
}

void PrivateSecretService::stopKeyring()
{
    if (!m_keyring || m_keyring->state() == QProcess::NotRunning)
        return;
    m_keyring->terminate();
    if (!m_keyring->waitForFinished(StopTimeoutMs)) {
        m_keyring->kill();
        m_keyring->waitForFinished(StopTimeoutMs);
    }
}
