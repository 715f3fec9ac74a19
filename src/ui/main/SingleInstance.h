#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Admits one running instance of the program per user: a lock file "VeltVideoConverter" in the user's
// runtime folder, held for the life of the object. A lock whose process has gone (a crash, a kill) is
// taken over, so an abnormal end never blocks later starts, and so is a lock file that names no owner
// (empty, unreadable or garbage) once no process holds it; a lock held by a running instance is never
// waited for. Anything at the lock path that is not a regular file (a FIFO, a folder) is removed; when it
// cannot be, that is reported and the program runs without the lock.
class SingleInstance {
public:
    // The lock in the runtime folder, or in `folder` when one is given. Without a runtime folder no lock
    // can be made.
    explicit SingleInstance(const QString& folder = QString());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock, or runs without it (Held() false) since the lock path
    // is taken by something that cannot be removed; false when another running instance holds it or the
    // lock cannot be made.
    bool Acquire();
    // Whether the lock is held, so that no other instance runs.
    bool Held() const { return m_lock && m_lock->isLocked(); }

    QString FileName() const { return m_fileName; }

private:
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
};
