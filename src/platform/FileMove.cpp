/*
 * Moves files by rename, and by copy and rename across file systems. The helpers report failure
 * through errno, which moveFile logs and hands on to its caller. moveToFreeName depends on that
 * value to tell a taken name from a failure that ends its search, so each cleanup step must leave
 * errno as the failing call set it.
 */
#include "platform/FileMove.h"

#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileMove {

namespace {

bool fail(const QString& source, const QString& target, int error)
{
    DebugLog::sendError(
        QStringLiteral("Cannot move %1 to %2: %3").arg(source, target, QString::fromLocal8Bit(std::strerror(error))));
    // Set after logging, which may change errno itself.
    errno = error;
    return false;
}

// rename(2) that keeps an existing target; file systems without the no-replace rename get a hard link.
int renameKeeping(const char* source, const char* target)
{
    if (::renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0)
        return 0;
    // A taken target (EEXIST) or another file system (EXDEV) goes back to the caller; just these
    // two errors lead to the hard link.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // link also fails with EEXIST on an existing target, so callers see the same error either way.
    if (::link(source, target) != 0)
        return -1;
    ::unlink(source);
    return 0;
}

int renameInto(const char* source, const char* target, Existing existing)
{
    return existing == Existing::Replace ? ::rename(source, target) : renameKeeping(source, target);
}

// Copies until the end of the input, repeating calls that a signal interrupted.
bool copyAll(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(from, buffer, sizeof buffer);
        if (count == 0)
            return true;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < count;) {
            const ssize_t written = ::write(to, buffer + done, size_t(count - done));
            if (written < 0 && errno != EINTR)
                return false;
            // A write may take less than asked: after 40000 of 65536 bytes the next one starts at
            // offset 40000 with 25536 left.
            if (written > 0)
                done += written;
        }
    }
}

// Copies the source into a new hidden file beside the target; its name, or empty with errno set.
QByteArray copyBeside(const QByteArray& source, const QString& target)
{
    const int from = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return {};
    struct stat status { };
    // Lies in the target's folder so that the final rename stays on one file system; mkostemp
    // replaces the X's in this array with the name it used.
    QByteArray scratch = QFile::encodeName(QFileInfo(target).dir().filePath(QStringLiteral(".velt-move-XXXXXX")));
    const int to = ::fstat(from, &status) == 0 ? ::mkostemp(scratch.data(), O_CLOEXEC) : -1;
    if (to < 0) {
        const int error = errno;
        ::close(from);
        errno = error;
        return {};
    }
    // mkostemp makes the file with mode 0600, so the source's permissions are set here. The fsync
    // puts the data on disk before the rename gives it the target's name.
    const bool copied = copyAll(from, to) && ::fchmod(to, status.st_mode & 07777) == 0 && ::fsync(to) == 0;
    const bool closed = ::close(to) == 0;
    const int error = errno;
    ::close(from);
    if (!copied || !closed) {
        ::unlink(scratch.constData());
        errno = error;
        return {};
    }
    return scratch;
}

} // namespace

bool moveFile(const QString& source, const QString& target, Existing existing)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (renameInto(from.constData(), to.constData(), existing) == 0)
        return true;
    // Only a move between file systems is worth a copy.
    if (errno != EXDEV)
        return fail(source, target, errno);
    const QByteArray scratch = copyBeside(from, target);
    if (scratch.isEmpty())
        return fail(source, target, errno);
    // With Keep, a target that appeared during the copy still makes this fail.
    if (renameInto(scratch.constData(), to.constData(), existing) != 0) {
        const int error = errno;
        ::unlink(scratch.constData());
        return fail(source, target, error);
    }
    ::unlink(from.constData());
    return true;
}

QString moveToFreeName(const QString& source, const QString& target)
{
    const QFileInfo info(target);
    const QDir folder = info.dir();
    const QString suffix = info.suffix();
    const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
    // "film.part.mkv" has the suffix "mkv", so its base is "film.part" and the first numbered name
    // is "film.part_1.mkv".
    const QString base = info.fileName().chopped(extension.size());
    QString name = target;
    for (int number = 1;; ++number) {
        // Trying the move is itself the test for a free name, which leaves no gap between a check
        // and the move.
        if (moveFile(source, name, Existing::Keep))
            return name;
        if (errno != EEXIST)
            return {};
        name = folder.filePath(base + QStringLiteral("_%1").arg(number) + extension);
    }
}

} // namespace FileMove
