#pragma once

#include <QString>

#include <sys/types.h>

// A virtual X server of the test program's own ("Xvfb -displayfd", no TCP), for tests that need real X
// windows: a child process's picture embedded into a widget exists only on the xcb platform. DISPLAY
// points at it while it lives.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":<n>", empty when the server did not start (the reason went to standard error).
    const QString& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QString m_display;
};
