#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// Daemons of a test's own, and the private D-Bus message bus of the test process.
namespace TestSupport {

// Starts the daemon's command with exactly the environment given and `input` (a descriptor; -1: none) as
// its standard input; its pid, 0 when it could not be started. Nothing of this process runs between fork
// and exec (it runs threads: GLib's, Qt's), and the daemon ends with this process, also when a test
// crashes.
pid_t spawnDaemon(const QList<QByteArray>& command, const QStringList& environment, int input = -1);
// Whether the daemon still runs; a daemon that ended is reaped and forgotten (0).
bool daemonRunning(pid_t& daemon);
// Asks the daemon to end, then kills it when it does not.
void stopDaemon(pid_t& daemon);

// The address of this test process's own message bus (a dbus-daemon on a socket in a private folder),
// started at its first use and ending with the process; empty when it could not be started. It outlives
// each test on purpose: GLib keeps one connection to a session bus per process and would end the process
// when that bus went away. Anyone may own any name on it, and it starts no services, so a missing service
// stays missing.
QString privateBusAddress();
// Waits until the name is owned on the bus at the address, while the daemon that should own it runs.
bool waitUntilOwned(const QString& address, const QString& name, pid_t& daemon);

} // namespace TestSupport
