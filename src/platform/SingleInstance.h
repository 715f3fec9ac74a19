#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

// Admits one running instance of the program per user: a lock file "VeltVideoConverter" in the user's
// runtime folder, held for the life of the object. A lock is a file as QLockFile writes it: the owner's
// process id, program name and host name, a line each, then perhaps the machine id and the boot id. Its
// holder keeps a file lock on it, and the runtime folder is this machine's own, so a lock that no process
// holds is stale, whatever owner it names (a crash or a kill, another host), and is taken over. A lock held
// by a running instance is never waited for.
//
// Whatever else is at the lock path is cleared without losing anything of the user's: what cannot hold
// anything (a FIFO, a socket, a link, an empty folder) is removed; any other file (one that does not read as
// a lock, cannot be read or is larger than a lock can be) and a folder with content are moved aside beside
// it under the name "VeltVideoConverter-moved-aside" (with "_<n>" added when taken). A small file that does
// not read as a lock yet is spared while a process holds it or moments after it changed: it may be a lock
// that a starting instance has still to write. When the lock cannot be made (a runtime folder that cannot be
// written, whether read-only or without write access, or none) or its path cannot be cleared, that is
// reported and the program runs without the lock: it never goes to another folder in its place.
class SingleInstance {
public:
    // The lock in the runtime folder that $XDG_RUNTIME_DIR names (by its absolute path), or in `folder` when
    // one is given.
    explicit SingleInstance(const QString& folder = QString());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another running instance holds the lock (or is making it): this start is to end. True
    // otherwise: this process now holds the lock, or runs without it (Held() false) since it cannot be made.
    bool Acquire();
    // Whether the lock is held, so that no other instance runs.
    bool Held() const { return m_lock && m_lock->isLocked(); }

    QString FileName() const { return m_fileName; }

    // Writes to the diagnostic log what Acquire did at the lock path (what it removed or moved aside and
    // where to, a stale lock taken over, why it runs without the lock). The lock is taken before the log is
    // switched on, so this comes after.
    void ReportToDebugLog() const;

private:
    // Notes why the program runs without the lock; true, as Acquire then returns.
    bool runWithoutTheLock(const QString& reason);

    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
    QStringList m_done;
    QStringList m_failures;
};
