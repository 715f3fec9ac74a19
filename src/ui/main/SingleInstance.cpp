#include "ui/main/SingleInstance.h"

#include "platform/DebugLog.h"
#include "platform/FileMove.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto LockName = "VeltVideoConverter";
constexpr auto MovedAsideName = "VeltVideoConverter-moved-aside";

// An instance makes its lock file and writes its owner into it at once; a lock file without an owner that
// was changed further from now than this is no instance's lock in the making.
constexpr qint64 OwnerWriteGraceSeconds = 10;

// A lock holds its owner's process id, application name, host name and boot id, a line each: a few hundred
// bytes. QLockFile reads what it finds line by line, so a file larger than this, which cannot be a lock,
// would be read whole into memory (half a minute and a gigabyte of memory for a file of 1 GiB).
constexpr off_t MaximumLockBytes = 4096;

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISLNK(mode))
        return QStringLiteral("a link");
    if (S_ISREG(mode))
        return QStringLiteral("a file");
    return QStringLiteral("a device");
}

// Whether the file was changed so close to now that an instance may still be writing its owner into it.
bool mayBeInTheMaking(const struct stat& status)
{
    return std::llabs(QDateTime::currentSecsSinceEpoch() - qint64(status.st_mtim.tv_sec)) < OwnerWriteGraceSeconds;
}

// Clears the lock path of anything but a lock: QLockFile opens and reads whatever it finds there, so a FIFO
// would keep the start waiting for ever, a folder would refuse every start and a huge file would be read
// whole. What cannot hold anything of the user's is removed; a folder with content or a file too large to be
// a lock is moved aside, beside the lock path. What was done goes to `done`; false, with the reason in
// `failure`, when the path stays taken.
bool clearForTheLock(const QString& fileName, QStringList& done, QString& failure)
{
    struct stat status { };
    const QByteArray path = QFile::encodeName(fileName);
    if (::lstat(path.constData(), &status) != 0 || (S_ISREG(status.st_mode) && status.st_size <= MaximumLockBytes))
        return true;
    const QString kind = kindOf(status.st_mode);
    const bool folder = S_ISDIR(status.st_mode);
    const bool mayHoldTheUsers = folder || S_ISREG(status.st_mode);
    // Only a folder that holds nothing can be removed by rmdir.
    if (folder ? ::rmdir(path.constData()) == 0 : !mayHoldTheUsers && ::unlink(path.constData()) == 0) {
        done << QStringLiteral("Removed %1 that was at the lock path %2")
                    .arg(folder ? QStringLiteral("an empty folder") : kind, fileName);
        return true;
    }
    if (mayHoldTheUsers) {
        const QString aside = FileMove::moveToFreeName(
            fileName, QDir(QFileInfo(fileName).absolutePath()).filePath(QLatin1String(MovedAsideName)));
        if (!aside.isEmpty()) {
            done << QStringLiteral("Moved %1 that was at the lock path %2 aside to %3").arg(kind, fileName, aside);
            return true;
        }
    }
    failure = QStringLiteral("The lock path is taken by %1 that can be neither removed nor moved aside; the program "
                             "runs without its single-instance lock: %2")
                  .arg(kind, fileName);
    return false;
}

// Removes a lock file that no process holds. QLockFile judges a lock only by its owner's process on this
// host, so a lock that names another host or no owner at all (empty, unreadable or garbage, left by a
// damaged disk or an abnormal end) would refuse every start. The holder of a lock keeps a file lock on it,
// so a file that can be locked has no running owner; one without an owner is spared while an instance may
// still be writing it. What was done goes to `done`.
bool removeStaleLock(const QLockFile& lock, const QString& fileName, QStringList& done)
{
    qint64 pid = 0;
    QString host, application;
    const bool owned = lock.getLockInfo(&pid, &host, &application);
    const QByteArray path = QFile::encodeName(fileName);
    struct stat named { };
    if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode) || (!owned && mayBeInTheMaking(named)))
        return false;
    const QString taken = owned
        ? QStringLiteral("Took over the lock %1 of process %2 on host \"%3\", which no process holds")
              .arg(fileName, QString::number(pid), host)
        : QStringLiteral("Took over the lock %1, which names no owner and no process holds").arg(fileName);
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        // No instance makes a lock it cannot read.
        if (errno != EACCES || ::unlink(path.constData()) != 0)
            return false;
        done << taken;
        return true;
    }
    // The file locked must be the one still at the path: another start may have put its own lock there
    // after taking this one over.
    struct stat opened { };
    const bool removed = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &opened) == 0
        && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino
        && ::unlink(path.constData()) == 0;
    ::close(descriptor);
    if (removed)
        done << taken;
    return removed;
}

} // namespace

SingleInstance::SingleInstance(const QString& folder)
{
    const QString base = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    if (!base.isEmpty())
        m_fileName = QDir(base).filePath(QLatin1String(LockName));
}

bool SingleInstance::Acquire()
{
    if (m_fileName.isEmpty())
        return false;
    if (m_lock && m_lock->isLocked())
        return true;
    QString failure;
    if (!clearForTheLock(m_fileName, m_done, failure)) {
        m_failures << failure;
        qWarning().noquote() << failure;
        return true;
    }
    m_lock = std::make_unique<QLockFile>(m_fileName);
    // A running instance's lock never goes stale by age; only a lock that no process holds is taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    return m_lock->error() == QLockFile::LockFailedError && removeStaleLock(*m_lock, m_fileName, m_done)
        && m_lock->tryLock(0);
}

void SingleInstance::ReportToDebugLog() const
{
    for (const QString& text : m_done)
        DebugLog::sendNote(text);
    for (const QString& text : m_failures)
        DebugLog::sendError(text);
}
