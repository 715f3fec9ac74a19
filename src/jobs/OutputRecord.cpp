/*
 * Keeps the marks by which a later start can recognise the outputs a job left, turns them into
 * record text and back, and removes what still matches. A mark begins in markFor as a kind, a
 * folder and a name, gains its identity, size, time and tail sum in look, and is refreshed by
 * lookAll while the engine writes. After a kill, parse rebuilds the marks and removeLeft puts them
 * through sound and stillAsLeft before it unlinks anything. No state is held here: the caller owns
 * the list and guards it.
 */
#include "jobs/OutputRecord.h"

#include "platform/DebugLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace OutputRecord {

namespace {

constexpr qint64 NanosecondsPerSecond = 1000000000;
// Kind, device, inode, size, modified, tail, seen, folder and name: text writes them in this order
// and parse reads them by position, so both change together.
constexpr int FieldCount = 9;
// The kinds parse accepts; one missing here would be written by text but skipped when the record
// is read back.
constexpr Kind Kinds[] = { Kind::File, Kind::Expected, Kind::Folder, Kind::Entry, Kind::EntryFolder };

bool isFolderKind(Kind kind)
{
    return kind == Kind::Folder || kind == Kind::EntryFolder;
}

bool isEntryKind(Kind kind)
{
    return kind == Kind::Entry || kind == Kind::EntryFolder;
}

qint64 nanoseconds(const struct timespec& time)
{
    return qint64(time.tv_sec) * NanosecondsPerSecond + time.tv_nsec;
}

// Wall-clock time, because stillAsLeft compares it with file modification times, also after a
// restart.
qint64 now()
{
    struct timespec time { };
    ::clock_gettime(CLOCK_REALTIME, &time);
    return nanoseconds(time);
}

bool status(const QString& path, struct stat& info)
{
    // lstat describes a link itself rather than its target, so a link put in an output's place
    // fails the type checks of the callers.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool sameObject(const struct stat& info, const Mark& mark)
{
    return quint64(info.st_dev) == mark.device && quint64(info.st_ino) == mark.inode;
}

// The sum of the bytes before `size` of the regular file `info` describes; empty when it cannot be read.
QByteArray tailSum(const QString& path, const struct stat& info, qint64 size)
{
    // O_NONBLOCK keeps the open from waiting on a pipe that has taken the file's name, and
    // O_NOFOLLOW refuses a link.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    struct stat opened { };
    // A file shorter than TailBytes is summed whole from offset 0; an empty one gives the sum of
    // no bytes, which is not an empty result.
    QByteArray bytes(int(std::min(size, TailBytes)), Qt::Uninitialized);
    // The name may have passed to another file since the caller's lstat, so the opened object is
    // compared again; a short read counts as a failure.
    const bool read = ::fstat(descriptor, &opened) == 0 && opened.st_dev == info.st_dev && opened.st_ino == info.st_ino
        && ::pread(descriptor, bytes.data(), size_t(bytes.size()), off_t(size - bytes.size())) == bytes.size();
    ::close(descriptor);
    return read ? QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).left(16) : QByteArray();
}

// True when the folder path names itself as the system resolves it: no link on the way, no "." or "..".
bool resolvesToItself(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    char* resolved = ::realpath(name.constData(), nullptr);
    const bool same = resolved && name == resolved;
    std::free(resolved);
    return same;
}

bool soundName(const QString& name, bool nested)
{
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    const QStringList parts = name.split(u'/');
    if (!nested && parts.size() != 1)
        return false;
    // Refusing empty parts rules out "a//b" and a trailing slash as well as steps out of the
    // folder.
    return std::none_of(parts.begin(), parts.end(),
        [](const QString& part) { return part.isEmpty() || part == u"." || part == u".."; });
}

// Whether the mark names a path the clean-up may touch: in its folder, reached without links.
bool sound(const Mark& mark)
{
    if (!QDir::isAbsolutePath(mark.folder) || QDir::cleanPath(mark.folder) != mark.folder
        || !soundName(mark.name, isEntryKind(mark.kind)) || !resolvesToItself(mark.folder))
        return false;
    // For an entry such as "sub/a.vob" the folder "sub" must be free of links too; the last part
    // is left to the lstat in stillAsLeft.
    return !mark.name.contains(u'/') || resolvesToItself(QFileInfo(mark.path()).path());
}

bool stillAsLeft(const Mark& mark)
{
    struct stat info { };
    if (!mark.identified() || !status(mark.path(), info) || !sameObject(info, mark))
        return false;
    // Identity is enough for a folder: its entries change its time, and rmdir refuses one that is
    // not empty.
    if (isFolderKind(mark.kind))
        return S_ISDIR(info.st_mode);
    if (!S_ISREG(info.st_mode))
        return false;
    if (info.st_size == mark.size && nanoseconds(info.st_mtim) == mark.modified)
        return true;
    // The engine may have written on between the last look and the kill. A grown file is still
    // accepted if it was changed no later than GraceSeconds after that look and the bytes before
    // the recorded size have the same sum. With 900 recorded and 1000 found, the sum ends at byte
    // 900. A file recorded below TailBytes must match exactly.
    return pastTheOpening(mark) && !mark.tail.isEmpty() && info.st_size >= mark.size
        && nanoseconds(info.st_mtim) <= mark.seen + GraceSeconds * NanosecondsPerSecond
        && tailSum(mark.path(), info, mark.size) == mark.tail;
}

void removeFile(const Mark& mark)
{
    if (!sound(mark)) {
        DebugLog::sendError(QStringLiteral("The record names a path outside the job's folders: ") + mark.path());
        return;
    }
    if (!stillAsLeft(mark)) {
        DebugLog::send(QStringLiteral("The output changed since the job left it and stays: ") + mark.path());
        return;
    }
    if (::unlink(QFile::encodeName(mark.path()).constData()) == 0)
        DebugLog::send(QStringLiteral("The unfinished output is removed: ") + mark.path());
}

// An emptied folder goes; one that holds anything the job did not put there stays.
void removeFolder(const Mark& mark)
{
    if (sound(mark) && stillAsLeft(mark) && ::rmdir(QFile::encodeName(mark.path()).constData()) == 0)
        DebugLog::send(QStringLiteral("The unfinished output folder is removed: ") + mark.path());
}

} // namespace

QString Mark::path() const
{
    return QDir(folder).filePath(name);
}

// Resolves the folder but not the name, so the output need not exist yet while its folder must. If
// "/mnt/link" leads to "/data", "/mnt/link/a.mpg" becomes folder "/data" and name "a.mpg", a form
// that sound accepts later. On failure `mark` is left as it was.
bool markFor(Kind kind, const QString& path, Mark& mark)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    const QFileInfo given(QDir::cleanPath(path));
    const QString name = given.fileName();
    const QString folder = QFileInfo(given.path()).canonicalFilePath();
    if (folder.isEmpty() || !soundName(name, false))
        return false;
    mark = Mark();
    mark.kind = kind;
    mark.folder = folder;
    mark.name = name;
    return true;
}

// The first look at a mark without identity adopts the object found under its name; later looks
// refuse a different one. A failed look leaves the mark unchanged, so the last known state stays
// in the record.
bool look(Mark& mark)
{
    struct stat info { };
    const QString path = mark.path();
    if (!status(path, info) || (isFolderKind(mark.kind) ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)))
        return false;
    if (mark.identified() && !sameObject(info, mark))
        return false;
    mark.device = quint64(info.st_dev);
    mark.inode = quint64(info.st_ino);
    mark.seen = now();
    if (!isFolderKind(mark.kind)) {
        mark.size = qint64(info.st_size);
        mark.modified = nanoseconds(info.st_mtim);
        mark.tail = tailSum(path, info, mark.size);
    }
    return true;
}

bool pastTheOpening(const Mark& mark)
{
    // Folders count as past it because they carry no size; otherwise an open folder claim would
    // hold TOutputClaims::Watch at its short interval.
    return isFolderKind(mark.kind) || mark.size >= TailBytes;
}

// Refreshes the marks and adds those for new folder entries. True means a new mark or a change to
// a file that was still at its opening; growth beyond that is not reported, and Watch writes it
// down on its timer.
bool lookAll(QList<Mark>& marks)
{
    // What the job knew of each file it had seen no further than its opening, to tell whether that changed.
    const auto state = [](const Mark& mark) { return std::tuple(mark.device, mark.inode, mark.size, mark.modified); };
    QList<std::optional<decltype(state(Mark()))>> atOpening;
    for (const Mark& mark : marks)
        atOpening.append(pastTheOpening(mark) ? std::nullopt : std::optional(state(mark)));
    const qsizetype claimed = marks.size();
    for (qsizetype index = 0; index < claimed; ++index) {
        // A claimed folder that is gone or replaced is not listed, so the contents of a stranger's
        // folder gain no marks.
        if (marks[index].kind != Kind::Folder || !look(marks[index]))
            continue;
        const QString folder = marks[index].path();
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QFileInfo entry = entries.nextFileInfo();
            // Links and special files get no mark; after a kill they stay, and so does the folder
            // that holds them.
            if (entry.isSymLink() || !(entry.isFile() || entry.isDir()))
                continue;
            const QString name = QDir(folder).relativeFilePath(entry.filePath());
            const bool known = std::any_of(marks.cbegin(), marks.cend(),
                [&](const Mark& mark) { return isEntryKind(mark.kind) && mark.folder == folder && mark.name == name; });
            if (!known) {
                Mark mark;
                mark.kind = entry.isDir() ? Kind::EntryFolder : Kind::Entry;
                mark.folder = folder;
                mark.name = name;
                // The append may move the list's storage, which is why the outer loop works by
                // index. The new mark gets its identity in the loop below.
                marks.append(mark);
            }
        }
    }
    for (Mark& mark : marks) {
        if (mark.kind != Kind::Folder)
            look(mark);
    }
    for (qsizetype index = 0; index < marks.size(); ++index) {
        // With two marks before and three now, index 2 lies beyond atOpening and counts as a
        // change.
        if (index >= atOpening.size() || (atOpening[index] && *atOpening[index] != state(marks[index])))
            return true;
    }
    return false;
}

// Percent encoding keeps spaces and line breaks in names from splitting a line: "My film.mpg" is
// written as "My%20film.mpg".
QByteArray text(const QList<Mark>& marks)
{
    QByteArray text;
    for (const Mark& mark : marks) {
        text += char(mark.kind);
        text += ' ' + QByteArray::number(mark.device) + ' ' + QByteArray::number(mark.inode) + ' '
            + QByteArray::number(mark.size) + ' ' + QByteArray::number(mark.modified) + ' '
            + (mark.tail.isEmpty() ? QByteArray("-") : mark.tail.toHex()) + ' ' + QByteArray::number(mark.seen) + ' '
            + mark.folder.toUtf8().toPercentEncoding() + ' ' + mark.name.toUtf8().toPercentEncoding() + '\n';
    }
    return text;
}

QList<Mark> parse(const QByteArray& text)
{
    QList<Mark> marks;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // A malformed line is dropped alone and the others still count; the empty piece after the
        // last line break ends here too.
        if (fields.size() != FieldCount || fields[0].size() != 1)
            continue;
        const auto kind = std::find(std::begin(Kinds), std::end(Kinds), Kind(fields[0].at(0)));
        if (kind == std::end(Kinds))
            continue;
        Mark mark;
        mark.kind = *kind;
        bool read[5] = {};
        mark.device = fields[1].toULongLong(&read[0]);
        mark.inode = fields[2].toULongLong(&read[1]);
        mark.size = fields[3].toLongLong(&read[2]);
        mark.modified = fields[4].toLongLong(&read[3]);
        mark.seen = fields[6].toLongLong(&read[4]);
        if (fields[5] != "-")
            mark.tail = QByteArray::fromHex(fields[5]);
        mark.folder = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[7]));
        mark.name = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[8]));
        if (std::all_of(std::begin(read), std::end(read), [](bool done) { return done; }) && mark.size >= 0)
            marks.append(mark);
    }
    return marks;
}

void removeLeft(const QList<Mark>& marks)
{
    // Entries count only in a folder the job claimed that is still the folder it made.
    QStringList claimed;
    for (const Mark& mark : marks) {
        if (mark.kind == Kind::Folder && sound(mark) && stillAsLeft(mark))
            claimed.append(mark.path());
    }
    QList<Mark> folders;
    for (const Mark& mark : marks) {
        // Compares with the exact path lookAll stored as the entry's folder; if the claimed folder
        // was replaced, its entries are left alone.
        if (isEntryKind(mark.kind) && !claimed.contains(mark.folder))
            continue;
        if (isFolderKind(mark.kind))
            folders.append(mark);
        else
            removeFile(mark);
    }
    // The deepest first, so that each can be empty when its turn comes; a claimed folder after its entries.
    std::stable_sort(folders.begin(), folders.end(),
        [](const Mark& left, const Mark& right) { return left.path().count(u'/') > right.path().count(u'/'); });
    for (const Mark& folder : folders)
        removeFolder(folder);
}

} // namespace OutputRecord
