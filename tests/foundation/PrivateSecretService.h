#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

// A Secret Service of the test's own: a keyring daemon, whose keyring the helper creates and unlocks with its
// files, home and XDG folders in a temporary folder, on the test process's private D-Bus session bus. While the
// object lives the process's session bus is the private one, so nothing reaches the desktop's bus or the user's
// keyring; test processes in parallel each have their own bus.
class PrivateSecretService {
public:
    enum class Store {
        Running, // the keyring daemon answers on the bus
        Missing // a bus on which no secret store answers
    };

    explicit PrivateSecretService(Store store = Store::Running);
    ~PrivateSecretService();
    PrivateSecretService(const PrivateSecretService&) = delete;
    PrivateSecretService& operator=(const PrivateSecretService&) = delete;

    // The bus runs and, for Store::Running, the keyring daemon answers on it.
    bool isReady() const { return m_ready; }
    // Ends the keyring daemon and starts it again on the same keyring files, as a new desktop session
    // would; this process forgets its connection to the old daemon, as a new program start would.
    bool restartKeyring();

private:
    QStringList childEnvironment() const;
    bool startKeyring();
    void stopKeyring();

    QTemporaryDir m_dir;
    // The keyring daemon's process; 0 when none runs.
    pid_t m_keyring = 0;
    QString m_address;
    QByteArray m_savedAddress;
    bool m_ready = false;
};
