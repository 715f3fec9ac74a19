/*
 * Turns "|"-separated text tables into lists of values and into a catalogue of profiles, groups
 * and categories. One row reader splits the tables, the parsers turn cells into records, and the
 * reason for a bad cell is passed up to the caller, which adds the path and line. The named lists
 * must be read before a catalogue, because a value list starting with "@" is replaced by its
 * contents while the row is parsed. References between the tables are checked last, when all three
 * are in memory. Results are added to the caller's containers, which should therefore start empty.
 */
#include "ProfileTables.h"

#include <QFile>
#include <QSet>
#include <QTextStream>

namespace ProfileTables {

namespace {

// parseProfile reads cells 0 to 16 by number, so this count and those indexes have to change
// together.
constexpr int ProfileColumns = 17;

} // namespace

bool readRows(const QString& path, int columns, QList<Row>& rows, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = path + QStringLiteral(": cannot be read");
        return false;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int line = 0;
    while (!in.atEnd()) {
        // Skipped lines are counted too, so the number in an error is the line's place in the
        // file.
        ++line;
        const QString text = in.readLine().trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        // Empty cells are kept: "a||b" is three columns with an empty one in the middle. The
        // column count therefore stays exact, and the code that uses a cell decides whether it may
        // be empty.
        QStringList cells = text.split(u'|');
        for (QString& cell : cells)
            cell = cell.trimmed();
        if (cells.size() != columns) {
            error = QStringLiteral("%1:%2: %3 columns, expected %4").arg(path).arg(line).arg(cells.size()).arg(columns);
            return false;
        }
        rows.append({ line, cells });
    }
    return true;
}

namespace {

// Empty parts are dropped, so "96, 128,,192" gives the three values "96", "128" and "192", and an
// empty cell gives an empty list.
QStringList commaList(const QString& text)
{
    QStringList values = text.split(u',', Qt::SkipEmptyParts);
    for (QString& value : values)
        value = value.trimmed();
    return values;
}

// The name is looked up with its "@", so the first cell of a row in the lists file has to carry it
// as well. An unknown name gives no value, which keeps it apart from a list that is known but
// empty.
std::optional<QStringList> expandValues(const QString& text, const Lists& lists)
{
    if (!text.startsWith(u'@'))
        return commaList(text);
    const auto list = lists.constFind(text);
    if (list == lists.constEnd())
        return std::nullopt;
    return *list;
}

// A "-" succeeds and leaves the option unset. The cell "*128;96,192" gives a customizable option
// with the default "128" and two values; without the star the same cell is refused, because a
// fixed default must be one of the values.
bool parseOption(const QString& cell, const Lists& lists, std::optional<Option>& option, QString& reason)
{
    if (cell == u"-")
        return true;
    Option parsed;
    QString text = cell;
    if (text.startsWith(u'*')) {
        parsed.customizable = true;
        text.remove(0, 1);
    }
    const qsizetype semicolon = text.indexOf(u';');
    // Without a semicolon the position is -1, for which left() returns the whole text, so the
    // entire cell becomes the default.
    parsed.defaultValue = text.left(semicolon).trimmed();
    if (semicolon < 0) {
        parsed.values = { parsed.defaultValue };
    } else {
        const auto values = expandValues(text.mid(semicolon + 1).trimmed(), lists);
        if (!values) {
            reason = QStringLiteral("unknown list in \"%1\"").arg(cell);
            return false;
        }
        parsed.values = *values;
    }
    if (parsed.defaultValue.isEmpty()) {
        reason = QStringLiteral("an option without a default: \"%1\"").arg(cell);
        return false;
    }
    if (!parsed.customizable && !parsed.values.contains(parsed.defaultValue)) {
        reason = QStringLiteral("the fixed default is not among the values: \"%1\"").arg(cell);
        return false;
    }
    // Assigned only after the checks, so a refused cell never leaves a half-filled option behind.
    option = parsed;
    return true;
}

// The cell is split at spaces into four parts: "*1500 300-6000 800,1500,3000 a,b" gives a
// customizable default of "1500", the limits "300" and "6000", three phases and two models. The
// lists must not contain spaces, as "800, 1500,3000" would make a fifth part and be refused.
bool parseQuality(const QString& cell, std::optional<Quality>& quality, QString& reason)
{
    if (cell == u"-")
        return true;
    const QStringList parts = cell.split(u' ', Qt::SkipEmptyParts);
    // value(1) gives an empty string when the cell has only one part, so this line can run before
    // the number of parts is checked.
    const QStringList limits = parts.value(1).split(u'-');
    Quality parsed;
    if (parts.size() != 4 || limits.size() != 2) {
        reason = QStringLiteral("video quality \"%1\" is not \"default min-max low,normal,high models\"").arg(cell);
        return false;
    }
    parsed.defaultValue = parts[0];
    if (parsed.defaultValue.startsWith(u'*')) {
        parsed.customizable = true;
        parsed.defaultValue.remove(0, 1);
    }
    parsed.minimum = limits[0];
    parsed.maximum = limits[1];
    parsed.phases = commaList(parts[2]);
    parsed.models = commaList(parts[3]);
    if (parsed.phases.size() != 3 || parsed.models.isEmpty()) {
        reason = QStringLiteral("video quality \"%1\" needs three phases and a model").arg(cell);
        return false;
    }
    quality = parsed;
    return true;
}

// Cells 0 to 7 are taken as plain text and only the rest are parsed. The chain stops at the first
// cell that fails, so `reason` describes that one. Cell 12 has the quality format, unlike the
// options around it.
bool parseProfile(const Row& row, const Lists& lists, Profile& profile, QString& reason)
{
    const QStringList& c = row.cells;
    profile.id = c[0];
    profile.icon = c[1];
    profile.flags = c[2] == u"-" ? QString() : c[2];
    profile.key = c[3];
    profile.format = c[4];
    profile.suffix = c[5];
    profile.title = c[6];
    profile.description = c[7];
    return parseOption(c[8], lists, profile.videoCodec, reason) && parseOption(c[9], lists, profile.resolution, reason)
        && parseOption(c[10], lists, profile.frameRate, reason) && parseOption(c[11], lists, profile.aspect, reason)
        && parseQuality(c[12], profile.quality, reason) && parseOption(c[13], lists, profile.audioCodec, reason)
        && parseOption(c[14], lists, profile.channels, reason)
        && parseOption(c[15], lists, profile.audioBitrate, reason)
        && parseOption(c[16], lists, profile.sampleRate, reason);
}

QString located(const QString& path, int line, const QString& reason)
{
    return QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(reason);
}

// Makes sure that every listed ID leads to something. A group may list only profiles, while a
// category may list profiles and groups, so the group IDs are collected before the categories are
// looked at. Rows no longer carry their line here, so an error names the folder and the IDs.
bool checkReferences(const QString& folder, const Catalogue& catalogue, QString& error)
{
    QSet<QString> profiles;
    for (const Profile& profile : catalogue.profiles) {
        if (profiles.contains(profile.id)) {
            error = folder + QStringLiteral(": profile ID %1 twice").arg(profile.id);
            return false;
        }
        profiles.insert(profile.id);
    }
    QSet<QString> groups;
    for (const Group& group : catalogue.groups) {
        groups.insert(group.id);
        for (const QString& id : group.contents) {
            if (!profiles.contains(id)) {
                error = folder + QStringLiteral(": group %1 lists the unknown profile %2").arg(group.id, id);
                return false;
            }
        }
    }
    for (const Category& category : catalogue.categories) {
        for (const QString& id : category.contents) {
            if (!profiles.contains(id) && !groups.contains(id)) {
                error = folder + QStringLiteral(": category %1 lists the unknown %2").arg(category.id, id);
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool readLists(const QString& path, Lists& lists, QString& error)
{
    QList<Row> rows;
    if (!readRows(path, 2, rows, error))
        return false;
    // A later row with the same name replaces the earlier one. The values are not expanded, so a
    // list cannot include another list by its "@" name.
    for (const Row& row : rows)
        lists.insert(row.cells[0], commaList(row.cells[1]));
    return true;
}

bool readCatalogue(const QString& folder, const Lists& lists, Catalogue& catalogue, QString& error)
{
    const QString profilesPath = folder + QStringLiteral("/profiles.txt");
    const QString groupsPath = folder + QStringLiteral("/groups.txt");
    const QString categoriesPath = folder + QStringLiteral("/categories.txt");
    QList<Row> profileRows, groupRows, categoryRows;
    // The column counts, 4 and 5, match the cells used for groups and categories below.
    if (!readRows(profilesPath, ProfileColumns, profileRows, error) || !readRows(groupsPath, 4, groupRows, error)
        || !readRows(categoriesPath, 5, categoryRows, error))
        return false;
    for (const Row& row : profileRows) {
        Profile profile;
        QString reason;
        if (!parseProfile(row, lists, profile, reason)) {
            error = located(profilesPath, row.line, reason);
            return false;
        }
        catalogue.profiles.append(profile);
    }
    // The cells fill the struct members by position, so the member order of Group and Category in
    // the header has to match the column order of the tables.
    for (const Row& row : groupRows)
        catalogue.groups.append({ row.cells[0], row.cells[1], row.cells[2], commaList(row.cells[3]) });
    for (const Row& row : categoryRows)
        catalogue.categories.append(
            { row.cells[0], row.cells[1], row.cells[2], row.cells[3], commaList(row.cells[4]) });
    return checkReferences(folder, catalogue, error);
}

} // namespace ProfileTables
