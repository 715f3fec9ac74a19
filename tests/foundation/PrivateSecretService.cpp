// GLib names a structure field "signals", which Qt defines as a keyword: libsecret comes first.
#include <libsecret/secret.h>

#include "PrivateSecretService.h"

#include "support/PrivateBus.h"
#include "support/TestSupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Owned on the bus by a running keyring daemon; both the start and the stop are timed by whether
// this name is registered.
const QString secretsName = QStringLiteral("org.freedesktop.secrets");
// Unlocks the throw-away keyring of one test.
const QByteArray keyringPassword = "private test keyring";

} // namespace

// The old bus address is saved before anything changes it. An early return leaves m_ready false,
// which is how a test learns that the set-up failed.
PrivateSecretService::PrivateSecretService(Store store)
    : m_savedAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
    if (!m_dir.isValid())
        return;
    for (const char* folder : { "home", "data", "config", "cache", "runtime" })
        QDir().mkpath(m_dir.filePath(QString::fromLatin1(folder)));
    // The XDG rules want the runtime folder to be open to its owner alone.
    QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_address = TestSupport::privateBusAddress();
    if (m_address.isEmpty())
        return;
    // libsecret finds the session bus through this variable, so it must be set before the first
    // call into the library.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    // With Store::Missing the bus alone is enough and no daemon is started.
    m_ready = store == Store::Missing || startKeyring();
}

PrivateSecretService::~PrivateSecretService()
{
    // libsecret shares one service object across the process; dropping it keeps a later test from
    // talking to this bus.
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
    // HOME and the XDG variables name the folders made in the constructor, so a restarted daemon
    // finds the same keyring files.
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
    // Close-on-exec matters for the writing end: a daemon that inherited it would never see the
    // end of its input.
    if (::pipe2(input, O_CLOEXEC) != 0)
        return false;
    m_keyring = TestSupport::spawnDaemon(
        { "gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets" }, childEnvironment(), input[0]);
    ::close(input[0]);
    // The password on standard input creates the keyring at the first start and unlocks it; the end of
    // the input ends the password.
    const bool written = m_keyring != 0
        && ::write(input[1], keyringPassword.constData(), size_t(keyringPassword.size()))
            == ssize_t(keyringPassword.size());
    ::close(input[1]);
    // Taking the password does not mean the daemon is ready; it can be asked only once it owns the
    // name.
    return written && TestSupport::waitUntilOwned(m_address, secretsName, m_keyring);
}

void PrivateSecretService::stopKeyring()
{
    TestSupport::stopDaemon(m_keyring);
    // The next keyring on the bus must not meet this one's name still registered.
    const QString connectionName = QStringLiteral("secret-service-gone-") + m_address;
    {
        // The inner scope drops this handle before disconnectFromBus, so that the connection
        // really closes.
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, connectionName);
        const QDeadlineTimer deadline(TestSupport::hangTimeout());
        // isConnected is asked first, as a failed connection has no interface to query. The
        // deadline bounds the wait if the name never goes.
        while (bus.isConnected() && bus.interface()->isServiceRegistered(secretsName) && !deadline.hasExpired())
            QThread::msleep(20);
    }
    QDBusConnection::disconnectFromBus(connectionName);
}
