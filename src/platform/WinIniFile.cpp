/*
 * Reads and edits an INI file as a list of raw lines, each tagged with its meaning, so that a save
 * can give untouched lines back byte for byte. Reads parse the whole file anew and search the list
 * without a lock: a save replaces the file in one step, so they meet the old content or the new.
 * Edits go through modifyFile, which locks the folder, loads the lines, lets a lambda change them
 * and saves when it returns true. No parsed content is kept between calls.
 */
#include "platform/WinIniFile.h"

#include "platform/DebugLog.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <limits>

namespace {

// One line of the file as it is on disk, with what it means.
struct Line {
    // Other covers blank lines, comments, lines without "=" and keys ahead of the first header;
    // they are kept in the list, but no key search finds them.
    enum class Kind { Other, Section, Key };
    QByteArray raw; // with its line end, if it has one
    Kind kind = Kind::Other;
    QString name; // the section's name, or the key
    QString value; // a key's value, unquoted
    QString section; // the section a key line belongs to
};
using Lines = QList<Line>;

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// Takes off one matching pair of quotes and keeps white space inside it. The size test stops a
// lone quote character from counting as both ends.
QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// `currentSection` is null before the first section header, where no key counts.
Line parsed(const QByteArray& raw, const QString* currentSection)
{
    Line line;
    line.raw = raw;
    const QString text = QString::fromUtf8(raw).trimmed();
    if (text.isEmpty() || text.startsWith(u';'))
        return line;
    if (text.startsWith(u'[')) {
        // Text behind "]" is ignored. For "[ab]" close is 3, so 2 characters are taken; without a
        // "]" the length -1 takes the rest of the line as the name.
        const qsizetype close = text.indexOf(u']');
        line.kind = Line::Kind::Section;
        line.name = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    // The first "=" splits the line, so a value may hold more of them: "a=b=c" is key a with value
    // b=c.
    const qsizetype equals = text.indexOf(u'=');
    if (!currentSection || equals < 0)
        return line;
    line.kind = Line::Kind::Key;
    line.name = text.left(equals).trimmed();
    line.value = unquoted(text.mid(equals + 1));
    line.section = *currentSection;
    return line;
}

Lines parsedLines(const QByteArray& bytes)
{
    Lines lines;
    QString section;
    bool inSection = false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        // The line break belongs to the line it ends: "a\nb" gives bytes 0 to 1, then byte 2.
        // Joined again, the raw parts are the whole file.
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        Line line = parsed(bytes.mid(start, next - start), inSection ? &section : nullptr);
        if (line.kind == Line::Kind::Section) {
            section = line.name;
            inSection = true;
        }
        lines.append(std::move(line));
        start = next;
    }
    return lines;
}

// A line feed inside a name or value would split it into two lines on disk, and a carriage return
// at an end would be trimmed on reading.
bool hasLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool edgeSpace(const QString& text)
{
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

// Why the text cannot be stored so that a read gives it back; empty when it can.
QString unstorableSection(const QString& section)
{
    if (hasLineBreak(section) || section.contains(u']') || edgeSpace(section))
        return QStringLiteral("section name");
    return QString();
}

// Each refused form would read back as something else: "=" would end the key early, ";" would make
// the line a comment, "[" would make it a header, and white space at an end would be trimmed.
QString unstorableKey(const QString& key)
{
    if (hasLineBreak(key) || key.contains(u'=') || key.startsWith(u';') || key.startsWith(u'[') || edgeSpace(key))
        return QStringLiteral("key");
    return QString();
}

// Returns true when there is something to refuse; an empty `what` means that the text passed its
// check.
bool refused(const QString& what, const QString& section, const QString& key)
{
    if (what.isEmpty())
        return false;
    DebugLog::sendError(
        QStringLiteral("INI file: the %1 cannot be stored as written: [%2] %3").arg(what, section, key));
    return true;
}

// The value as the line holds it: quoted when a read would otherwise trim it or take its quotes off.
QString storedValue(const QString& value)
{
    // A value that is itself "x" with its quotes is written as ""x"", since a read takes off just
    // the outer pair. A quote at one end only needs no such care.
    const bool quoted = value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
    return edgeSpace(value) || quoted ? u'"' + value + u'"' : value;
}

// The first line that has a line break decides for added lines; a file without one gets a plain
// line feed.
QByteArray lineEndOf(const Lines& lines)
{
    for (const Line& line : lines) {
        if (line.raw.endsWith("\r\n"))
            return "\r\n";
        if (line.raw.endsWith('\n'))
            return "\n";
    }
    return "\n";
}

Line keyLine(const QString& section, const QString& key, const QString& value, const QByteArray& lineEnd)
{
    Line line;
    line.kind = Line::Kind::Key;
    line.name = key;
    line.value = value;
    line.section = section;
    line.raw = key.toUtf8() + '=' + storedValue(value).toUtf8() + lineEnd;
    return line;
}

// A line that is to have another after it must end in a line break.
void endLine(Line& line, const QByteArray& lineEnd)
{
    // The last line of a file may lack its break; a key b=2 put behind "a=1" would then give
    // "a=1b=2".
    if (!line.raw.endsWith('\n'))
        line.raw += lineEnd;
}

// The first match counts when a key occurs twice, for reading and for replacing.
qsizetype findKey(const Lines& lines, const QString& section, const QString& key)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == Line::Kind::Key && sameName(line.section, section) && sameName(line.name, key))
            return i;
    }
    return -1;
}

// Where a new key of the section goes: behind its last key, else behind its header; -1 without the section.
qsizetype insertionPoint(const Lines& lines, const QString& section)
{
    // With [A], x=1, a blank line and [B], the point for A becomes 1 and then 2, so a new key
    // lands ahead of the blank line. A repeated header does not move the point, but a key below it
    // does.
    qsizetype point = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == Line::Kind::Section && sameName(line.name, section) && point < 0)
            point = i + 1;
        else if (line.kind == Line::Kind::Key && sameName(line.section, section))
            point = i + 1;
    }
    return point;
}

// Keys below a repeated header of the section are included, and a key written twice is listed
// twice.
QList<Line> keysOf(const Lines& lines, const QString& section)
{
    QList<Line> keys;
    for (const Line& line : lines)
        if (line.kind == Line::Kind::Key && sameName(line.section, section))
            keys.append(line);
    return keys;
}

// Holds an exclusive lock on a folder for its life: writers of a file in it take turns, across processes
// and threads (each lock is taken through a descriptor of its own). The folder is locked rather than the
// file, because a write replaces the file by a new one.
class FolderLock {
public:
    // flock waits until another holder lets go. O_CLOEXEC keeps a program started meanwhile from
    // inheriting the descriptor and so holding the lock on.
    explicit FolderLock(const QString& folder)
        : m_descriptor(open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_descriptor >= 0 && flock(m_descriptor, LOCK_EX) != 0) {
            close(m_descriptor);
            m_descriptor = -1;
        }
    }
    ~FolderLock()
    {
        if (m_descriptor >= 0)
            close(m_descriptor); // closing releases the lock
    }
    // A copy would close the same descriptor, ending the lock early and closing it twice.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return m_descriptor >= 0; }

private:
    int m_descriptor;
};

} // namespace

// New files get mode 0644 unless setCreatePermissions changes it.
WinIniFile::WinIniFile(QString path)
    : m_path(std::move(path))
    , m_createPermissions(
          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther)
{
}

namespace {

// A file that is missing or cannot be opened gives no lines, so readers fall back to their
// defaults or empty lists.
Lines loadLines(const QString& path)
{
    QFile file(path);
    if (!RegularFile::isRegular(QFile::encodeName(path).constData()) || !file.open(QIODevice::ReadOnly))
        return Lines();
    return parsedLines(file.readAll());
}

// QSaveFile writes to a temporary file and commit renames it into place. An earlier write error
// makes commit return false, and the old file stays.
bool saveLines(const QString& path, const Lines& lines, QFileDevice::Permissions createPermissions)
{
    QByteArray bytes;
    for (const Line& line : lines)
        bytes += line.raw;
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A new file gets its permissions before it appears under its name, so it is never readable by others.
    if (!existed)
        file.setPermissions(createPermissions);
    file.write(bytes);
    return file.commit();
}

// Runs the change on the file's lines while holding the writers' lock; saves when the change says so.
template <typename Change>
bool modifyFile(const QString& path, QFileDevice::Permissions createPermissions, Change change)
{
    const QString folder = QFileInfo(path).absolutePath();
    // The folder must exist before it can be opened for the lock.
    QDir().mkpath(folder);
    const FolderLock folderLock(folder);
    if (!folderLock.held())
        return false;
    // Loading has to follow the lock: two writers starting from the same lines would each save
    // their own change, and the later save would drop the earlier one.
    Lines lines = loadLines(path);
    // Nothing to change counts as success, and the file is not rewritten.
    if (!change(lines))
        return true;
    return saveLines(path, lines, createPermissions);
}

} // namespace

// The default stands in for an absent key only; a key with nothing behind its "=" gives an empty
// string.
QString WinIniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Lines lines = loadLines(m_path);
    const qsizetype found = findKey(lines, section, key);
    return found < 0 ? defaultValue : lines[found].value;
}

// On failure `value` is left as it was. "-$1F" loses its sign, then "$" sets base 16, and 1F is
// 31, so the result is -31.
bool WinIniFile::parseInteger(const QString& text, int& value)
{
    QString digits = text.trimmed();
    bool negative = false;
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
        negative = digits.front() == u'-';
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(u'$')) {
        base = 16;
        digits.remove(0, 1);
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits.remove(0, 2);
    }
    // toLongLong would accept a further sign or white space here, so "--5" and "0x 5" have to be
    // turned away first.
    if (digits.isEmpty() || !digits.front().isLetterOrNumber())
        return false;
    bool ok = false;
    // Read in 64 bits because the magnitude of the lowest int, 2147483648, does not fit an int
    // until the sign is applied.
    const qlonglong magnitude = digits.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong result = negative ? -magnitude : magnitude;
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(result);
    return true;
}

int WinIniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    int value = defaultValue;
    // An absent key gives an empty text, which does not parse, so it ends in the default like any
    // malformed number.
    return parseInteger(readString(section, key, QString()), value) ? value : defaultValue;
}

// "2" reads as true, while the word "true" is no integer and gives the default.
bool WinIniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// Replaces the first matching key, else adds the key to its section, else adds the section at the
// end of the file. The checks run before modifyFile, so refused text creates no folder and takes
// no lock.
bool WinIniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    if (refused(unstorableSection(section), section, key) || refused(unstorableKey(key), section, key)
        || refused(hasLineBreak(value) ? QStringLiteral("value") : QString(), section, key))
        return false;
    return modifyFile(m_path, m_createPermissions, [&](Lines& lines) {
        const QByteArray lineEnd = lineEndOf(lines);
        const qsizetype existing = findKey(lines, section, key);
        if (existing >= 0) {
            // The key keeps its spelling and its line end.
            Line& line = lines[existing];
            const QByteArray end = line.raw.endsWith("\r\n") ? "\r\n" : line.raw.endsWith('\n') ? "\n" : "";
            // The line is built anew from the stored names, so white space around "=" is lost:
            // "Key = 1" becomes "Key=2".
            line = keyLine(line.section, line.name, value, end);
            return true;
        }
        const qsizetype point = insertionPoint(lines, section);
        if (point >= 0) {
            // A point found is at least 1, being behind a header or key, so the line before it
            // exists. That line may be the file's last and lack its break.
            endLine(lines[point - 1], lineEnd);
            lines.insert(point, keyLine(section, key, value, lineEnd));
            return true;
        }
        // A blank line sets the new section off from earlier content; an empty file starts with
        // the header itself.
        if (!lines.isEmpty()) {
            endLine(lines.last(), lineEnd);
            Line blank;
            blank.raw = lineEnd;
            lines.append(blank);
        }
        Line header;
        header.kind = Line::Kind::Section;
        header.name = section;
        header.raw = '[' + section.toUtf8() + ']' + lineEnd;
        lines.append(header);
        lines.append(keyLine(section, key, value, lineEnd));
        return true;
    });
}

bool WinIniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool WinIniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool WinIniFile::eraseSection(const QString& section)
{
    // Without a file there is nothing to erase, and modifyFile would create the folder.
    if (!QFileInfo::exists(m_path))
        return true;
    return modifyFile(m_path, m_createPermissions, [&](Lines& lines) {
        const qsizetype before = lines.size();
        // Starts false so that lines ahead of the first header stay. From a matching header on,
        // everything goes, comments and blank lines too, until a header with another name; a
        // repeated block of the section goes as well.
        bool inside = false;
        lines.removeIf([&](const Line& line) {
            if (line.kind == Line::Kind::Section)
                inside = sameName(line.name, section);
            return inside;
        });
        return lines.size() != before;
    });
}

bool WinIniFile::deleteKey(const QString& section, const QString& key)
{
    if (!QFileInfo::exists(m_path))
        return true;
    return modifyFile(m_path, m_createPermissions, [&](Lines& lines) {
        const qsizetype before = lines.size();
        // Removes each occurrence of the key: if only the first went, the next read would find a
        // later duplicate.
        lines.removeIf([&](const Line& line) {
            return line.kind == Line::Kind::Key && sameName(line.section, section) && sameName(line.name, key);
        });
        return lines.size() != before;
    });
}

// A section whose header is repeated is listed once, in the spelling met first.
QStringList WinIniFile::readSections() const
{
    QStringList names;
    for (const Line& line : loadLines(m_path))
        if (line.kind == Line::Kind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    return names;
}

QStringList WinIniFile::readSection(const QString& section) const
{
    QStringList keys;
    for (const Line& line : keysOf(loadLines(m_path), section))
        keys.append(line.name);
    return keys;
}

// Values come without their outer quotes, so an entry can differ from the line on disk.
QStringList WinIniFile::readSectionValues(const QString& section) const
{
    QStringList values;
    for (const Line& line : keysOf(loadLines(m_path), section))
        values.append(line.name + u'=' + line.value);
    return values;
}

// A header is enough; the section needs no keys.
bool WinIniFile::sectionExists(const QString& section) const
{
    const QStringList names = readSections();
    return names.contains(section, Qt::CaseInsensitive);
}

// Also true for a key with an empty value, which readString with an empty default cannot tell from
// an absent one.
bool WinIniFile::valueExists(const QString& section, const QString& key) const
{
    return readSection(section).contains(key, Qt::CaseInsensitive);
}
