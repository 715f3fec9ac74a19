#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

// Admits one running instance of the program per user: a lock file "VeltVideoConverter" in the user's
// runtime folder, held for the life of the object. The holder of the lock keeps a file lock on it, and the
// runtime folder is this machine's own, so a lock file that no process holds is stale, whatever it names:
// the lock of a crash or a kill, of another host, one without an owner (empty, unreadable or garbage) once
// no instance can still be writing it. A stale lock is taken over; a lock held by a running instance is
// never waited for.
//
// Whatever else is at the lock path is cleared without losing anything of the user's: what cannot hold
// anything (a FIFO, a socket, a link, an empty folder) is removed; a folder with content, or a file larger
// than any lock can be, is moved aside beside it under the name "VeltVideoConverter-moved-aside" (with
// "_<n>" added when taken). When the path cannot be cleared, that is reported and the program runs without
// the lock.
class SingleInstance {
public:
    // The lock in the runtime folder, or in `folder` when one is given. Without a runtime folder no lock
    // can be made.
    explicit SingleInstance(const QString& folder = QString());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock, or runs without it (Held() false) since the lock path
    // is taken by something that cannot be cleared; false when another running instance holds it or the
    // lock cannot be made.
    bool Acquire();
    // Whether the lock is held, so that no other instance runs.
    bool Held() const { return m_lock && m_lock->isLocked(); }

    QString FileName() const { return m_fileName; }

    // Writes to the diagnostic log what Acquire did at the lock path (what it removed or moved aside and
    // where to, a stale lock taken over, a path it could not clear). The lock is taken before the log is
    // switched on, so this comes after.
    void ReportToDebugLog() const;

private:
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
    QStringList m_done;
    QStringList m_failures;
};
