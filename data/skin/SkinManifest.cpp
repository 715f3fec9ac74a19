/*
 * Turns a text table with cells split by "|" into rows, and derives the name under which a row's
 * image is stored for a language. Rows reach the caller's list as they are read, so a failure
 * further down leaves the earlier ones in it.
 */
#include "skin/SkinManifest.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

QString SkinImageRow::resourceName(const QString& languageCode) const
{
    QString prefix = languageCode.toUpper();
    prefix.replace(QLatin1Char('-'), QLatin1Char('_'));
    return hasText() ? prefix + QLatin1Char('_') + name : name;
}

bool readSkinManifest(const QString& path, QList<SkinImageRow>& rows, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    static const QRegularExpression namePattern(QStringLiteral("^[A-Z0-9_]+$"));
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Counted before blank and "#" lines are skipped, so an error names the line's place in
        // the file.
        ++lineNumber;
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        QStringList cells = line.split(QLatin1Char('|'));
        for (QString& cell : cells)
            cell = cell.trimmed();
        // Trailing cells may be left out: "A|10x20|s" gains three empty ones, which makes the
        // indexes up to 5 below valid.
        while (cells.size() < 6)
            cells.append(QString());
        const auto size = sizePattern.match(cells[1]);
        // Text key and caption must be both given or both empty.
        if (cells.size() > 6 || !namePattern.match(cells[0]).hasMatch() || !size.hasMatch() || cells[2].isEmpty()
            || cells[4].isEmpty() != cells[5].isEmpty()) {
            error = QStringLiteral("line %1: malformed row").arg(lineNumber);
            return false;
        }
        rows.append({ cells[0], QSize(size.captured(1).toInt(), size.captured(2).toInt()), cells[2], cells[3], cells[4],
            cells[5] });
    }
    return true;
}
