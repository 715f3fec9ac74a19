#include "foundation/IniFile.h"

#include <QDate>

#include <limits>
#include <string_view>

namespace {

const QString headerSection = QStringLiteral("IniSys");
const QString versionKey = QStringLiteral("IniVersion");
const QString dateKey = QStringLiteral("IniDate");
const QString lineEnd = QStringLiteral("\r\n");

std::u16string_view unitsOf(const QString& text)
{
    return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

// The C library's white-space class as the "C" locale has it.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

int leadingInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        magnitude = std::min(limit, magnitude * 10 + (text[i].unicode() - u'0'));
    if (negative)
        return int(-magnitude);
    return int(std::min<qint64>(magnitude, std::numeric_limits<int>::max()));
}

} // namespace

bool OrdinalLess::operator()(const QString& a, const QString& b) const
{
    return unitsOf(a) < unitsOf(b);
}

bool IniFile::Load(const QString& path)
{
    Sections.clear();
    QString text;
    if (!ReadText(path, text))
        return false;
    qsizetype start = text.indexOf(u'[');
    if (start < 0)
        return false;
    while (start >= 0) {
        const qsizetype next = text.indexOf(u'[', start + 1);
        ParseSection(text.mid(start, next < 0 ? -1 : next - start));
        start = next;
    }
    Version = ReadInteger(headerSection, versionKey, 0);
    Date = ReadString(headerSection, dateKey, QString());
    return true;
}

void IniFile::ParseSection(const QString& block)
{
    // A block without "]" names no section and is dropped.
    const qsizetype close = block.indexOf(u']');
    if (close < 0)
        return;
    KeyMap& keys = Sections[block.mid(1, close - 1)];
    // The header's own two-character line end is skipped unseen.
    qsizetype lineStart = close + 3;
    while (lineStart <= block.size()) {
        const qsizetype end = block.indexOf(lineEnd, lineStart);
        if (end < 0)
            break;
        ParseKeyLine(block.mid(lineStart, end - lineStart), keys);
        lineStart = end + lineEnd.size();
    }
}

void IniFile::ParseKeyLine(const QString& line, KeyMap& keys)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        keys[line] = line;
    else
        keys[line.left(equals)] = line.mid(equals + 1);
}

bool IniFile::Save(const QString& path)
{
    const QDate today = QDate::currentDate();
    Date = QString::asprintf("%04d%02d%02d", today.year(), today.month(), today.day());
    WriteString(headerSection, versionKey, QString::asprintf("%05d", Version));
    WriteString(headerSection, dateKey, Date);

    QString text;
    for (const auto& [name, keys] : Sections) {
        text += u'[' + name + u']' + lineEnd;
        for (const auto& [key, value] : keys)
            text += key + u'=' + value + lineEnd;
    }
    return WriteText(path, text);
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (const KeyMap* keys = FindSection(section)) {
        const auto found = keys->find(key);
        if (found != keys->end())
            return found->second;
    }
    return defaultValue;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    if (const KeyMap* keys = FindSection(section)) {
        const auto found = keys->find(key);
        if (found != keys->end())
            return leadingInteger(found->second);
    }
    return defaultValue;
}

const IniFile::KeyMap* IniFile::FindSection(const QString& section) const
{
    const auto found = Sections.find(section);
    return found == Sections.end() ? nullptr : &found->second;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Sections[section][key] = value;
}
