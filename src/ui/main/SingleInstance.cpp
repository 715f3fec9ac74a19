#include "ui/main/SingleInstance.h"

#include "platform/DebugLog.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto LockName = "VeltVideoConverter";

// An instance makes its lock file and writes its owner into it at once; a lock file without an owner that
// is older than this is no instance's lock in the making.
constexpr qint64 OwnerWriteGraceSeconds = 10;

// Removes a lock file that names no owner (empty, unreadable or garbage). QLockFile can judge a lock only
// by its owner's process, so such a file, left by a damaged disk or an abnormal end, would refuse every
// start. The holder of a lock keeps a file lock on it, so a file that can be locked has no running owner.
bool removeOwnerlessLock(const QLockFile& lock, const QString& fileName)
{
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false; // a lock with an owner: QLockFile has judged it
    const QFileInfo info(fileName);
    if (!info.isFile() || info.lastModified().secsTo(QDateTime::currentDateTimeUtc()) < OwnerWriteGraceSeconds)
        return false;
    const QByteArray path = QFile::encodeName(fileName);
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return errno == EACCES && ::unlink(path.constData()) == 0; // no instance makes a lock it cannot read
    const bool removed = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0;
    ::close(descriptor);
    return removed;
}

// Clears the lock path of anything but a regular file: QLockFile opens what it finds there to read the
// owner, so a FIFO would keep the start waiting for ever and a folder would refuse every start. The lock
// itself is only ever a regular file. False when something else is there and cannot be removed.
bool clearOfOtherThanFiles(const QString& fileName)
{
    struct stat status { };
    const QByteArray path = QFile::encodeName(fileName);
    if (::lstat(path.constData(), &status) != 0 || S_ISREG(status.st_mode))
        return true;
    const bool removed = S_ISDIR(status.st_mode) ? QDir(fileName).removeRecursively() : ::unlink(path.constData()) == 0;
    if (!removed) {
        const QString text = QStringLiteral("The lock path is taken by something that is not a file and cannot be "
                                            "removed; the program runs without its single-instance lock: ")
            + fileName;
        DebugLog::sendError(text);
        qWarning().noquote() << text;
    }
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
    if (!clearOfOtherThanFiles(m_fileName))
        return true;
    m_lock = std::make_unique<QLockFile>(m_fileName);
    // A running instance's lock never goes stale by age; only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    return m_lock->error() == QLockFile::LockFailedError && removeOwnerlessLock(*m_lock, m_fileName)
        && m_lock->tryLock(0);
}
