#pragma once

#include <QString>

// The proxy password in the desktop's secret store (the Secret Service over D-Bus), kept under the
// proxy's address ("host:port") and user name, so that it never lands in a file of ours. Each call
// blocks until the store answers; a locked store may show the desktop's unlock prompt first.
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

} // namespace ProxyPassword
