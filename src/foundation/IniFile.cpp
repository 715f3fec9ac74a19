/*
 * Turns the text of a settings file into a table of sections and keys, and back. Load cuts the
 * text at each "[" and hands the pieces to ParseSection, which passes complete lines on to
 * ParseKeyLine. Save puts its stamps into the same table before writing it out. OrdinalLess orders
 * both map levels, so it also fixes the order of the written file.
 */
#include "foundation/IniFile.h"

#include <QDate>

#include <iterator>
#include <limits>
#include <string_view>

namespace {

const QString headerSection = QStringLiteral("IniSys");
const QString versionKey = QStringLiteral("IniVersion");
const QString dateKey = QStringLiteral("IniDate");
const QString lineEnd = QStringLiteral("\r\n");

// The view borrows the text's own buffer and must not outlive it.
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
    // One above the largest int, since the smallest int has that magnitude: "-2147483648" comes
    // through whole, while "2147483648" ends as 2147483647. Capping after each digit also keeps
    // the 64-bit product from overflowing.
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
    // The blocks and lines are views into the text: only names, keys and values are copied out of it.
    const QStringView units(text);
    qsizetype start = units.indexOf(u'[');
    if (start < 0)
        return false;
    while (start >= 0) {
        const qsizetype next = units.indexOf(u'[', start + 1);
        ParseSection(units.mid(start, next < 0 ? units.size() - start : next - start));
        start = next;
    }
    Version = ReadInteger(headerSection, versionKey, 0);
    Date = ReadString(headerSection, dateKey, QString());
    return true;
}

void IniFile::ParseSection(QStringView block)
{
    // A block without "]" names no section and is dropped.
    const qsizetype close = block.indexOf(u']');
    if (close < 0)
        return;
    // A section name that occurs twice continues the same map, so its later keys join or replace
    // the earlier ones.
    KeyMap& keys = Sections[block.mid(1, close - 1).toString()];
    // The header's own two-character line end is skipped unseen.
    qsizetype lineStart = close + 3;
    qsizetype end = lineStart;
    // In "[A]\r\nk=v\r\n" the "]" is at 2, so the first line starts at 5 and ends at 8. After a
    // bare "[A]" the start lies beyond the block and nothing is read.
    while (lineStart <= block.size()) {
        end = block.indexOf(u'\r', end);
        // A last line without its full line end is dropped.
        if (end < 0 || end + 1 == block.size())
            break;
        // A lone "\r" belongs to the line, so only the search position moves on.
        if (block[end + 1] != u'\n') {
            ++end;
            continue;
        }
        ParseKeyLine(block.mid(lineStart, end - lineStart), keys);
        lineStart = end + lineEnd.size();
        end = lineStart;
    }
}

void IniFile::ParseKeyLine(QStringView line, KeyMap& keys)
{
    const qsizetype equals = line.indexOf(u'=');
    QString key = (equals < 0 ? line : line.left(equals)).toString();
    // A line without "=" is its own value; a blank line becomes an empty key with an empty value.
    QString value = equals < 0 ? key : line.mid(equals + 1).toString();
    // The writer stores the keys in order, so a file's keys come in order: each then belongs at the end,
    // with no search through the keys before it.
    if (keys.empty() || OrdinalLess()(std::prev(keys.end())->first, key))
        keys.emplace_hint(keys.end(), std::move(key), std::move(value));
    else
        keys.insert_or_assign(std::move(key), std::move(value));
}

bool IniFile::Save(const QString& path)
{
    const QDate today = QDate::currentDate();
    Date = QString::asprintf("%04d%02d%02d", today.year(), today.month(), today.day());
    // The stamps stay in the table even when WriteText fails. Version 7 is stored as "00007",
    // which ReadInteger turns back into 7.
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
