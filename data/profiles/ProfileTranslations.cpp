/*
 * Holds the translations in memory and remembers which English texts were asked for. The tables
 * have to be read first, then the texts are requested one by one, and the unused rows are asked
 * for last, since they are whatever no request has marked.
 */
#include "ProfileTranslations.h"

#include "ProfileTables.h"

#include <QDir>
#include <QFileInfo>

using namespace ProfileTables;

bool ProfileTranslations::read(const QString& folder, QString& error)
{
    const QDir dir(folder);
    QList<Row> nameRows;
    if (!readRows(dir.filePath(QStringLiteral("names.txt")), 1, nameRows, error))
        return false;
    // The names are loaded before the tables because each table row is checked against them.
    for (const Row& row : nameRows)
        m_names.insert(row.cells[0]);
    // The pattern matches names.txt as well, so it is skipped here; read as a language it would
    // fail on the column count.
    for (const QFileInfo& file : dir.entryInfoList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name)) {
        if (file.fileName() == QLatin1String("names.txt"))
            continue;
        QList<Row> rows;
        if (!readRows(file.filePath(), 2, rows, error))
            return false;
        // This creates the entry even when the file has no rows, so that language still receives
        // the kept names. The code is the file name without ".txt".
        QMap<QString, QString>& table = m_tables[file.completeBaseName()];
        for (const Row& row : rows) {
            const QString& english = row.cells[0];
            const QString reason = m_names.contains(english) ? QStringLiteral("is a name kept in every language")
                : table.contains(english)                    ? QStringLiteral("is given twice")
                : row.cells[1].isEmpty()                     ? QStringLiteral("has an empty translation")
                                                             : QString();
            if (!reason.isEmpty()) {
                error = QStringLiteral("%1:%2: \"%3\" %4").arg(file.filePath()).arg(row.line).arg(english, reason);
                return false;
            }
            table.insert(row.cells[0], row.cells[1]);
        }
    }
    return true;
}

QMap<QString, QString> ProfileTranslations::texts(const QString& english)
{
    // Marked before any lookup, so a text without a translation counts as used too.
    m_used.insert(english);
    QMap<QString, QString> texts { { QStringLiteral("en"), english } };
    const bool name = m_names.contains(english);
    for (auto table = m_tables.cbegin(); table != m_tables.cend(); ++table) {
        if (name)
            texts.insert(table.key(), english);
        else if (const auto translation = table->constFind(english); translation != table->cend())
            texts.insert(table.key(), *translation);
    }
    return texts;
}

// A text that several languages translate gives one line for each table it is in.
QStringList ProfileTranslations::unused() const
{
    QStringList unused;
    for (const QString& name : m_names) {
        if (!m_used.contains(name))
            unused.append(QStringLiteral("names.txt: \"%1\"").arg(name));
    }
    for (auto table = m_tables.cbegin(); table != m_tables.cend(); ++table) {
        for (const QString& english : table->keys()) {
            if (!m_used.contains(english))
                unused.append(QStringLiteral("%1.txt: \"%2\"").arg(table.key(), english));
        }
    }
    // A QSet has no fixed order, so sorting keeps the report the same from run to run.
    unused.sort();
    return unused;
}
