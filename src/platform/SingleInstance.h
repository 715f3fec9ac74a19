#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

// Admits one running instance of the program per settings file: a lock file "VeltVideoConverter", held for
// the life of the object, in the private folder "lock" of the data folder, beside the settings it guards. So
// every start on one data folder meets the same lock, whatever its environment: a start without
// $XDG_RUNTIME_DIR (su, ssh, a desktop entry that lost it) finds the instance that a desktop session started.
// The folder is made with mode 0700 and refused when it is a link, not a folder or another user's (one of the
// user's own with more permissions is set back to 0700); the lock never goes under the temporary folder, which
// other users may share.
//
// A lock is a file as QLockFile writes it: the owner's process id, program name and host name, a line each,
// then perhaps the machine id and the boot id. Its holder keeps a file lock on it, so a lock that no process
// holds is stale, whatever owner it names (a crash or a kill, another host sharing the data folder), and is
// taken over. A lock held by a running instance is never waited for.
//
// Whatever else is at the lock path is cleared without losing anything of the user's: what cannot hold
// anything (a FIFO, a socket, a link, an empty folder) is removed; any other file (one that does not read as
// a lock, cannot be read or is larger than a lock can be) and a folder with content are moved aside beside
// it under the name "VeltVideoConverter-moved-aside" (with "_<n>" added when taken). A small file that does
// not read as a lock yet is spared while a process holds it or moments after it changed: it may be a lock
// that a starting instance has still to write. Where the lock cannot be made, the start ends as for a running
// instance: running without it, two instances would write one settings file.
class SingleInstance {
public:
    // The private folder "lock" of the data folder.
    SingleInstance();
    // The private folder given.
    explicit SingleInstance(const QString& privateFolder);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock. False when this start is to end: another running instance
    // holds the lock (or is making it), or the lock can be made nowhere (then standard error says why).
    bool Acquire();
    // Whether the lock is held, so that no other instance runs.
    bool Held() const { return m_lock && m_lock->isLocked(); }

    // The lock's path: where it is held, or where it was last tried.
    QString FileName() const { return m_fileName; }

    // Writes to the diagnostic log why the lock could not be made, and what Acquire did at the lock path and to
    // its folder (what it made, removed or moved aside and where to, a stale lock taken over). The lock is
    // taken before the log is switched on, so this comes after.
    void ReportToDebugLog() const;

private:
    enum class Outcome { Held, Claimed, Failed };
    // Makes the lock in the private folder; on Failed, m_failure says why.
    Outcome lock();

    QString m_privateFolder;
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
    QStringList m_done;
    QString m_failure;
};
