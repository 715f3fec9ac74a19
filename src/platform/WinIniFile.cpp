#include "platform/WinIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>

#include <limits>

namespace {

// A write reads the whole file, changes it and writes it back; writers in different threads of this
// process take turns, as the system's profile functions do, so that no write loses another's change.
QMutex writeMutex;

QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

WinIniFile::WinIniFile(QString path)
    : m_path(std::move(path))
    , m_createPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
          | QFileDevice::ReadOther)
{
}

QList<WinIniFile::Section> WinIniFile::load() const
{
    QList<Section> sections;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    Section* current = nullptr;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            current = findSection(sections, name);
            if (!current) {
                sections.append(Section { name, {} });
                current = &sections.last();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!current || equals < 0)
            continue;
        current->entries.append(Entry { line.left(equals).trimmed(), unquoted(line.mid(equals + 1)) });
    }
    return sections;
}

bool WinIniFile::save(const QList<Section>& sections) const
{
    QByteArray text;
    for (const Section& section : sections) {
        if (!text.isEmpty())
            text += "\n";
        text += "[" + section.name.toUtf8() + "]\n";
        for (const Entry& entry : section.entries)
            text += entry.key.toUtf8() + "=" + entry.value.toUtf8() + "\n";
    }
    const bool existed = QFileInfo::exists(m_path);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A new file gets its permissions before it appears under its name, so it is never readable by others.
    if (!existed)
        file.setPermissions(m_createPermissions);
    file.write(text);
    return file.commit();
}

WinIniFile::Section* WinIniFile::findSection(QList<Section>& sections, const QString& name)
{
    return const_cast<Section*>(findSection(std::as_const(sections), name));
}

const WinIniFile::Section* WinIniFile::findSection(const QList<Section>& sections, const QString& name)
{
    for (const Section& section : sections)
        if (sameName(section.name, name))
            return &section;
    return nullptr;
}

QString WinIniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    for (const Entry& entry : entriesOf(section))
        if (sameName(entry.key, key))
            return entry.value;
    return defaultValue;
}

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
    if (digits.isEmpty() || !digits.front().isLetterOrNumber())
        return false;
    bool ok = false;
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
    return parseInteger(readString(section, key, QString()), value) ? value : defaultValue;
}

bool WinIniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool WinIniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QMutexLocker lock(&writeMutex);
    QList<Section> sections = load();
    Section* target = findSection(sections, section);
    if (!target) {
        sections.append(Section { section, {} });
        target = &sections.last();
    }
    for (Entry& entry : target->entries) {
        if (sameName(entry.key, key)) {
            entry.value = value;
            return save(sections);
        }
    }
    target->entries.append(Entry { key, value });
    return save(sections);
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
    const QMutexLocker lock(&writeMutex);
    QList<Section> sections = load();
    const qsizetype before = sections.size();
    sections.removeIf([&](const Section& s) { return sameName(s.name, section); });
    return sections.size() == before || save(sections);
}

bool WinIniFile::deleteKey(const QString& section, const QString& key)
{
    const QMutexLocker lock(&writeMutex);
    QList<Section> sections = load();
    Section* target = findSection(sections, section);
    if (!target)
        return true;
    const qsizetype before = target->entries.size();
    target->entries.removeIf([&](const Entry& e) { return sameName(e.key, key); });
    return target->entries.size() == before || save(sections);
}

QStringList WinIniFile::readSections() const
{
    QStringList names;
    for (const Section& section : load())
        names.append(section.name);
    return names;
}

QList<WinIniFile::Entry> WinIniFile::entriesOf(const QString& section) const
{
    const QList<Section> sections = load();
    const Section* found = findSection(sections, section);
    return found ? found->entries : QList<Entry>();
}

QStringList WinIniFile::readSection(const QString& section) const
{
    QStringList keys;
    for (const Entry& entry : entriesOf(section))
        keys.append(entry.key);
    return keys;
}

QStringList WinIniFile::readSectionValues(const QString& section) const
{
    QStringList lines;
    for (const Entry& entry : entriesOf(section))
        lines.append(entry.key + u'=' + entry.value);
    return lines;
}

bool WinIniFile::sectionExists(const QString& section) const
{
    const QList<Section> sections = load();
    return findSection(sections, section) != nullptr;
}

bool WinIniFile::valueExists(const QString& section, const QString& key) const
{
    return readSection(section).contains(key, Qt::CaseInsensitive);
}
