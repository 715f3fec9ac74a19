#include "platform/SingleInstance.h"

#include "platform/DebugLog.h"
#include "platform/FileDescriptor.h"
#include "platform/FileMove.h"
#include "platform/ProgramFolders.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto LockName = "VeltVideoConverter";
constexpr auto MovedAsideName = "VeltVideoConverter-moved-aside";
// The private folder in the data folder that holds the lock.
constexpr auto PrivateFolderName = "lock";

// An instance writes its owner into its new lock file at once: a file changed further from now than this is
// no instance's lock in the making.
constexpr qint64 OwnerWriteGraceSeconds = 10;

// A lock holds its owner's process id, program name, host name, machine id and boot id, a line each: a few
// hundred bytes. No more than one byte past this is ever read of what lies at the lock path.
constexpr qsizetype MaximumLockBytes = 4096;

// What lies at the lock path decides the start.
enum class PathState {
    Free, // nothing is there now: the lock can be made
    Claimed, // another instance holds its lock there, or is making it
    Blocked // something is there that can be neither removed nor moved aside
};

// The owner that a lock names.
struct LockOwner {
    QString process;
    QString host;
};

// What something other than a file at the lock path is, for the log.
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
    return QStringLiteral("a device");
}

// The owner named by bytes that read as a lock as QLockFile writes one: a positive process id, the program
// name and the host name, then, from newer writers, the machine id and the boot id (hexadecimal, perhaps
// empty); each on a line of its own that ends in a line feed, in UTF-8 without control characters.
std::optional<LockOwner> lockOwnerIn(const QByteArray& content)
{
    static const QRegularExpression format(
        QStringLiteral(R"(\A([1-9][0-9]{0,9})\n[^\x00-\x1f\x7f]*\n([^\x00-\x1f\x7f]*)\n(?:[0-9A-Fa-f-]*\n){0,2}\z)"));
    if (content.size() > MaximumLockBytes)
        return std::nullopt;
    QStringDecoder utf8(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(content);
    if (utf8.hasError())
        return std::nullopt;
    const QRegularExpressionMatch match = format.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return LockOwner { match.captured(1), match.captured(2) };
}

// Up to one byte more than a lock can hold, from the start of the open file; nothing when it cannot be read.
std::optional<QByteArray> readHead(int descriptor)
{
    QByteArray content(MaximumLockBytes + 1, '\0');
    qsizetype length = 0;
    while (length < content.size()) {
        const ssize_t got = ::read(descriptor, content.data() + length, size_t(content.size() - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        length += got;
    }
    content.truncate(length);
    return content;
}

// Whether the file was changed so close to now that an instance may still be writing its owner into it.
bool mayBeInTheMaking(const struct stat& status)
{
    return std::llabs(QDateTime::currentSecsSinceEpoch() - qint64(status.st_mtim.tv_sec)) < OwnerWriteGraceSeconds;
}

// Whether the open file is the one still at the path: another start may have taken it over, or put its own
// lock there, since it was opened.
bool stillAtThePath(const struct stat& opened, const QByteArray& path)
{
    struct stat named { };
    return ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

QString blockedBy(const QString& kind, const QString& fileName)
{
    return QStringLiteral("The lock path %1 is taken by %2 that can be neither removed nor moved aside")
        .arg(fileName, kind);
}

PathState moveAside(const QString& fileName, const QString& kind, QStringList& done, QString& failure)
{
    const QString aside = FileMove::moveToFreeName(
        fileName, QDir(QFileInfo(fileName).absolutePath()).filePath(QLatin1String(MovedAsideName)));
    if (aside.isEmpty()) {
        failure = blockedBy(kind, fileName);
        return PathState::Blocked;
    }
    done << QStringLiteral("Moved %1 aside from the lock path %2 to %3").arg(kind, fileName, aside);
    return PathState::Free;
}

// Settles a file at the lock path by what it reads as. A lock that a process holds is a running instance's;
// one that no process holds is stale and removed, whatever owner it names. The holder of a lock keeps a file
// lock on it, so this file lock tells; and it is removed only while it is taken here, so that no other start
// takes it in between. Any other file is moved aside: the user's, whatever its size, or a broken lock. One
// that cannot be read is moved aside too: it can tell neither its owner nor whether a process holds it.
PathState settleFile(const QString& fileName, QStringList& done, QString& failure)
{
    const QByteArray path = QFile::encodeName(fileName);
    const FileDescriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    if (file.get() < 0 && errno == ENOENT)
        return PathState::Free;
    const std::optional<QByteArray> content = file.get() < 0 ? std::nullopt : readHead(file.get());
    struct stat opened { };
    if (!content || ::fstat(file.get(), &opened) != 0)
        return moveAside(fileName, QStringLiteral("a file that cannot be read"), done, failure);
    const bool held = ::flock(file.get(), LOCK_EX | LOCK_NB) != 0;
    const std::optional<LockOwner> owner = lockOwnerIn(*content);
    // An instance makes its lock file and locks it before it writes its owner: a file small enough to be a
    // lock may be one still being written while a process holds it, or moments after it was made.
    const bool small = content->size() <= MaximumLockBytes;
    if ((small && held) || (small && !owner && mayBeInTheMaking(opened)) || !stillAtThePath(opened, path))
        return PathState::Claimed;
    if (!owner) {
        const QString kind = small ? QStringLiteral("a file that does not read as a lock")
                                   : QStringLiteral("a file larger than a lock");
        return moveAside(fileName, kind, done, failure);
    }
    const QString lock = QStringLiteral("the lock %1 of process %2 on host \"%3\", which no process holds")
                             .arg(fileName, owner->process, owner->host);
    if (::unlink(path.constData()) != 0) {
        failure = QStringLiteral("Could not remove %1: %2").arg(lock, QString::fromLocal8Bit(std::strerror(errno)));
        return PathState::Blocked;
    }
    done << QStringLiteral("Took over ") + lock;
    return PathState::Free;
}

// Clears the lock path for the lock. QLockFile opens and reads whatever it finds there, so a FIFO would keep
// the start waiting for ever, a folder would refuse every start and a huge file would be read whole. What
// cannot hold anything of the user's is removed; a folder with content is moved aside; a file is settled by
// what it reads as. What was done goes to `done`, why the path stays taken to `failure`.
PathState settleLockPath(const QString& fileName, QStringList& done, QString& failure)
{
    struct stat status { };
    const QByteArray path = QFile::encodeName(fileName);
    if (::lstat(path.constData(), &status) != 0)
        return PathState::Free;
    if (S_ISREG(status.st_mode))
        return settleFile(fileName, done, failure);
    const QString kind = kindOf(status.st_mode);
    if (S_ISDIR(status.st_mode)) {
        // Only a folder that holds nothing can be removed by rmdir.
        if (::rmdir(path.constData()) != 0)
            return moveAside(fileName, kind, done, failure);
        done << QStringLiteral("Removed an empty folder that was at the lock path %1").arg(fileName);
        return PathState::Free;
    }
    if (::unlink(path.constData()) != 0) {
        failure = blockedBy(kind, fileName);
        return PathState::Blocked;
    }
    done << QStringLiteral("Removed %1 that was at the lock path %2").arg(kind, fileName);
    return PathState::Free;
}

QString whyNotMade(QLockFile::LockError error)
{
    return error == QLockFile::PermissionError ? QStringLiteral("its folder may not be written")
                                               : QStringLiteral("it could not be written");
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Makes the private folder for the lock (its parents as usual), or checks the one there: a folder, not a link,
// of this user's own, mode 0700. One of the user's own with more permissions is set back to 0700. Why it cannot
// serve; empty when it can.
QString preparePrivateFolder(const QString& folder, QStringList& done)
{
    if (!QDir::isAbsolutePath(folder))
        return QStringLiteral("There is no data folder for a private lock folder");
    const QByteArray path = QFile::encodeName(folder);
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return QStringLiteral("The folder %1 cannot be made").arg(QFileInfo(folder).absolutePath());
    // Made at a first start, as the data folder is: nothing to tell.
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return QStringLiteral("The private folder %1 cannot be made: %2").arg(folder, systemError());
    // Opened without following a link, so that what is checked is what is changed.
    const FileDescriptor opened(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (opened.get() < 0) {
        const QString why = systemError();
        struct stat named { };
        if (::lstat(path.constData(), &named) == 0 && S_ISLNK(named.st_mode))
            return QStringLiteral("The private folder %1 is a link").arg(folder);
        if (::lstat(path.constData(), &named) == 0 && !S_ISDIR(named.st_mode))
            return QStringLiteral("The private folder %1 is not a folder").arg(folder);
        return QStringLiteral("The private folder %1 cannot be opened: %2").arg(folder, why);
    }
    struct stat status { };
    if (::fstat(opened.get(), &status) != 0)
        return QStringLiteral("The private folder %1 cannot be read: %2").arg(folder, systemError());
    if (status.st_uid != ::geteuid())
        return QStringLiteral("The private folder %1 belongs to another user").arg(folder);
    const mode_t permissions = status.st_mode & 07777;
    if (permissions != S_IRWXU) {
        if (::fchmod(opened.get(), S_IRWXU) != 0)
            return QStringLiteral("The private folder %1 cannot be set to mode 0700: %2").arg(folder, systemError());
        done << QStringLiteral("Set the private folder %1 to mode 0700 from %2")
                    .arg(folder, QString::number(permissions, 8).rightJustified(4, u'0'));
    }
    return QString();
}

} // namespace

SingleInstance::SingleInstance()
    : SingleInstance(QDir(ProgramFolders::dataFolder()).filePath(QLatin1String(PrivateFolderName)))
{
}

SingleInstance::SingleInstance(const QString& privateFolder)
    : m_privateFolder(privateFolder)
{
}

bool SingleInstance::Acquire()
{
    if (Held())
        return true;
    const Outcome outcome = lock();
    if (outcome == Outcome::Failed)
        qWarning().noquote() << m_failure
                + QStringLiteral("; without its single-instance lock the program does not start");
    return outcome == Outcome::Held;
}

SingleInstance::Outcome SingleInstance::lock()
{
    m_failure = preparePrivateFolder(m_privateFolder, m_done);
    if (!m_failure.isEmpty())
        return Outcome::Failed;
    m_fileName = QDir(m_privateFolder).filePath(QLatin1String(LockName));
    switch (settleLockPath(m_fileName, m_done, m_failure)) {
    case PathState::Claimed:
        return Outcome::Claimed;
    case PathState::Blocked:
        return Outcome::Failed;
    case PathState::Free:
        break;
    }
    m_lock = std::make_unique<QLockFile>(m_fileName);
    // Whether a lock is stale was settled above by whether a process holds it, never by its age.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Outcome::Held;
    // Another start made its lock since the path was cleared.
    if (m_lock->error() == QLockFile::LockFailedError)
        return Outcome::Claimed;
    m_failure = QStringLiteral("The lock %1 cannot be made: %2").arg(m_fileName, whyNotMade(m_lock->error()));
    m_lock.reset();
    return Outcome::Failed;
}

void SingleInstance::ReportToDebugLog() const
{
    if (!m_failure.isEmpty())
        DebugLog::sendError(m_failure);
    for (const QString& text : m_done)
        DebugLog::sendNote(text);
}
