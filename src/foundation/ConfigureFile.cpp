#include "foundation/ConfigureFile.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace {

const QString lineFeed = QStringLiteral("\n");
const QString escapedLineFeed = QStringLiteral("\\n");

} // namespace

void ReplaceAll(QString& text, const QString& from, const QString& to)
{
    if (from.isEmpty())
        return;
    // Candidates are found by the first unit alone, which the library looks for many units at a time: in
    // a language file the escape's backslash is rare, the whole pair far rarer than its "n".
    const QStringView units(text);
    const QStringView rest = QStringView(from).mid(1);
    const auto next = [&](qsizetype start) {
        for (qsizetype at = units.indexOf(from.front(), start); at >= 0; at = units.indexOf(from.front(), at + 1))
            if (units.mid(at + 1, rest.size()) == rest)
                return at;
        return qsizetype(-1);
    };
    qsizetype position = next(0);
    if (position < 0)
        return;
    // Built anew in one pass: replacing in place would move the rest of the text at every occurrence.
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    while (position >= 0) {
        result.append(units.mid(copied, position - copied));
        result.append(to);
        copied = position + from.size();
        position = next(copied);
    }
    result.append(units.mid(copied));
    text = std::move(result);
}

bool ConfigureFile::ReadText(const QString& path, QString& text)
{
    QFile file(path);
    if (!RegularFile::isRegular(QFile::encodeName(path).constData()) || !file.open(QIODevice::ReadOnly))
        return false;
    const qint64 length = file.size();
    if (length <= 0)
        return false;
    // The bytes go straight into the text's units, which are then put in the machine's byte order where
    // they stand: no second copy of the file is made. An odd last byte stands as one unit of its own, high
    // byte zero.
    QString units((length + 1) / 2, Qt::Uninitialized);
    units.back() = QChar(0);
    auto* data = reinterpret_cast<char16_t*>(units.data());
    const qint64 read = file.read(reinterpret_cast<char*>(data), length);
    file.close();
    if (read != length)
        return false;
    qFromLittleEndian<char16_t>(data, units.size(), data);
    units.truncate(std::find(data, data + units.size(), u'\0') - data);
    ReplaceAll(units, escapedLineFeed, lineFeed);
    text = std::move(units);
    return true;
}

bool ConfigureFile::WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QString escaped = text;
    ReplaceAll(escaped, lineFeed, escapedLineFeed);

    QByteArray bytes;
    bytes.reserve((escaped.size() + 1) * 2);
    for (const QChar unit : std::as_const(escaped)) {
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
    bytes.append(2, '\0');
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}
