#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

// Admits one running instance of the program per user: a lock file "VeltVideoConverter", held for the life of
// the object. It goes into the user's runtime folder, the one $XDG_RUNTIME_DIR names. Where that is not set,
// not the user's own folder, or cannot hold the lock (no write access, a read-only mount, a lock path that
// cannot be cleared), it goes into a private folder of the user's own, "lock" in the data folder: made with
// mode 0700, and refused when it is a link, not a folder or another user's (one of the user's own with more
// permissions than that is set back to 0700). So a start without a runtime folder still finds a running
// instance, as long as the starts agree on the user's data folder, whose settings the lock guards.
//
// A lock is a file as QLockFile writes it: the owner's process id, program name and host name, a line each,
// then perhaps the machine id and the boot id. Its holder keeps a file lock on it, so a lock that no process
// holds is stale, whatever owner it names (a crash or a kill, another host), and is taken over. A lock held
// by a running instance is never waited for.
//
// Whatever else is at the lock path is cleared without losing anything of the user's: what cannot hold
// anything (a FIFO, a socket, a link, an empty folder) is removed; any other file (one that does not read as
// a lock, cannot be read or is larger than a lock can be) and a folder with content are moved aside beside
// it under the name "VeltVideoConverter-moved-aside" (with "_<n>" added when taken). A small file that does
// not read as a lock yet is spared while a process holds it or moments after it changed: it may be a lock
// that a starting instance has still to write. Where the lock can be made in neither folder, the start ends
// as for a running instance: running without it, two instances would write one settings file.
class SingleInstance {
public:
    // The runtime folder that $XDG_RUNTIME_DIR names (by its absolute path), then "lock" in the data folder.
    SingleInstance();
    // The runtime folder and the private folder given; without a private folder there is no second place.
    explicit SingleInstance(const QString& runtimeFolder, const QString& privateFolder = QString());
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock. False when this start is to end: another running instance
    // holds the lock (or is making it), or the lock can be made nowhere (then standard error says why).
    bool Acquire();
    // Whether the lock is held, so that no other instance runs.
    bool Held() const { return m_lock && m_lock->isLocked(); }

    // The lock's path: where it is held, or where it was last tried.
    QString FileName() const { return m_fileName; }

    // Writes to the diagnostic log why the runtime folder was passed over and where the lock went then, and
    // what Acquire did at the lock path (what it removed or moved aside and where to, a stale lock taken over). The
    // lock is taken before the log is switched on, so this comes after.
    void ReportToDebugLog() const;

private:
    enum class Outcome { Held, Claimed, Failed };
    // Makes the lock in the folder, unless `unfit` says why the folder cannot hold it; on Failed, the last of
    // m_failures says why.
    Outcome lockIn(const QString& folder, const QString& unfit);

    QString m_runtimeFolder;
    QString m_privateFolder;
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
    QStringList m_done;
    QStringList m_failures;
};
