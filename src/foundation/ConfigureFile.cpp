#include "foundation/ConfigureFile.h"

#include "platform/RegularFile.h"

#include <QFile>

namespace {

const QString lineFeed = QStringLiteral("\n");
const QString escapedLineFeed = QStringLiteral("\\n");

} // namespace

void ReplaceAll(QString& text, const QString& from, const QString& to)
{
    qsizetype position = text.indexOf(from);
    if (position < 0 || from.isEmpty())
        return;
    // Built anew in one pass: replacing in place would move the rest of the text at every occurrence.
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    while (position >= 0) {
        result.append(QStringView(text).mid(copied, position - copied));
        result.append(to);
        copied = position + from.size();
        position = text.indexOf(from, copied);
    }
    result.append(QStringView(text).mid(copied));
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
    const QByteArray bytes = file.read(length);
    file.close();
    if (bytes.size() != length)
        return false;

    // An odd last byte stands as one unit of its own, high byte zero.
    QString units;
    units.reserve((bytes.size() + 1) / 2);
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const auto low = static_cast<uchar>(bytes[i]);
        const auto high = i + 1 < bytes.size() ? static_cast<uchar>(bytes[i + 1]) : uchar(0);
        const char16_t unit = char16_t(low | (high << 8));
        if (unit == 0)
            break;
        units.append(QChar(unit));
    }
    ReplaceAll(units, escapedLineFeed, lineFeed);
    text = units;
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
