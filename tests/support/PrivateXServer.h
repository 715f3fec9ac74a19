#pragma once

#include <QString>

#include <sys/types.h>

// A virtual X server of the test program's own ("Xvfb -displayfd -noreset", no TCP), for tests that need real X
// windows: a child process's picture embedded into a widget exists only on the xcb platform, and the
// journeys drive the real program on it. DISPLAY points at it while it lives. It never repeats a key held
// down: a key pressed once arrives once, however late its release comes.
//
// Many test programs start and end their servers at once. An ending server gives up its sockets before
// its lock file, so a server starting in that moment can take the display's sockets and then meet the
// other's lock (it dies without naming a display), or leave clients of a display that is not theirs. The
// servers of every test program on the machine therefore start and end one at a time, under a file lock.
// A server counts as started once a client got in on its display; one that names no display or lets no
// client in is started again a few times, and what it printed is reported.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":<n>", empty when the server did not start (the reason went to standard error).
    const QString& display() const { return m_display; }

private:
    bool startOnce(QString* failure);
    void end();

    pid_t m_pid = -1;
    QString m_display;
};
