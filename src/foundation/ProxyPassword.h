#pragma once

#include <QString>

class SecretStoreLibrary;

// The proxy password in the desktop's secret store (the Secret Service over D-Bus), kept under the
// proxy's address ("host:port") and user name, so that it never lands in a file of ours. Each call
// blocks until the store answers; a locked store may show the desktop's unlock prompt first. The store's
// client library is the system's, loaded by the first call; when it cannot be loaded, the store is not
// reached and the error says why.
namespace ProxyPassword {

struct Answer {
    bool reached = false; // the secret store answered
    QString password; // the password found by lookup; empty when none is kept
    QString error; // why the store could not be reached
};

// The password kept for the proxy and user.
Answer lookup(const QString& address, const QString& user);
// Keeps the password for the proxy and user in place of an older one; an empty password removes it.
Answer keep(const QString& address, const QString& user, const QString& password);

// The same through the given client library.
Answer lookup(const SecretStoreLibrary& library, const QString& address, const QString& user);
Answer keep(const SecretStoreLibrary& library, const QString& address, const QString& user, const QString& password);

} // namespace ProxyPassword
