#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A file system of a few kilobytes, to fill in a test: a memory file system that a child process mounts in
// a user and mount namespace of its own, so that the test needs no privileges, reached through that process's
// view of the root. It goes with the object.
class SmallFileSystem {
public:
    explicit SmallFileSystem(int kilobytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // A folder on it, writable by the test; empty when it could not be made, and error() says why.
    QString folder() const { return m_folder; }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_mountPoint;
    QProcess m_holder;
    QString m_folder;
    QString m_error;
};
