/*
 * Parses one tab-separated text table into key and text pairs, stopping at the first line it
 * rejects. A line is split at its first tab, its key is checked for form and repetition, its
 * escapes are decoded, and the decoded text is then tested for content the language files cannot
 * hold. Pairs read before a failure stay in the caller's list, so the list is complete only when
 * the result is true.
 */
#include "LanguageTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// "\n" is a line feed, "\\" a backslash, "\uXXXX" one UTF-16 unit. Anything else after a backslash
// is an error.
bool unescape(const QString& raw, QString& text)
{
    text.clear();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            text += raw[i];
            continue;
        }
        // A backslash that ends the text yields a null character here, which matches no branch
        // below and so counts as an unknown escape.
        const QChar next = i + 1 < raw.size() ? raw[i + 1] : QChar();
        if (next == u'n') {
            text += u'\n';
            ++i;
        } else if (next == u'\\') {
            text += u'\\';
            ++i;
        } else if (next == u'u') {
            bool ok = false;
            // Near the end of the text mid() returns fewer than four characters, and the
            // conversion alone would accept "41". The length test below is what refuses it.
            const ushort unit = raw.mid(i + 2, 4).toUShort(&ok, 16);
            if (!ok || raw.mid(i + 2, 4).size() != 4)
                return false;
            text += QChar(unit);
            i += 5;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

namespace LanguageTable {

QString uncarriable(const QString& text)
{
    if (text.contains(u'['))
        return QStringLiteral("the text holds \"[\"");
    // The literal is two characters, a backslash and an "n". A line feed written as "\n" in the
    // table is already decoded and passes.
    if (text.contains(QStringLiteral("\\n")))
        return QStringLiteral("the text holds a backslash followed by \"n\"");
    return QString();
}

bool read(const QString& path, QList<Text>& texts, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": cannot be read");
        return false;
    }
    static const QRegularExpression keyPattern(QStringLiteral("^[A-Za-z0-9_]+$"));
    QSet<QString> keys;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(u'\n'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto fail = [&](const QString& reason) {
            error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNumber).arg(reason);
            return false;
        };
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            return fail(QStringLiteral("no tab between key and text"));
        Text text { line.left(tab), QString() };
        if (!keyPattern.match(text.key).hasMatch())
            return fail(QStringLiteral("the key is not made of letters, digits and \"_\""));
        if (keys.contains(text.key))
            return fail(QStringLiteral("the key %1 is listed twice").arg(text.key));
        if (!unescape(line.mid(tab + 1), text.text))
            return fail(QStringLiteral("unknown escape"));
        const QString reason = uncarriable(text.text);
        if (!reason.isEmpty())
            return fail(reason);
        keys.insert(text.key);
        texts.append(text);
    }
    return true;
}

} // namespace LanguageTable
