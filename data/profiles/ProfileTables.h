#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The compact tables of data/profiles: named value lists, profile rows, groups and categories.
namespace ProfileTables {

// One option of a profile row: "[*]default[;values]".
struct Option {
    QString defaultValue;
    bool customizable = false;
    QStringList values;
};

// "[*]default min-max low,normal,high models".
struct Quality {
    QString defaultValue;
    bool customizable = false;
    QString minimum;
    QString maximum;
    QStringList phases;
    QStringList models; // the first is the default; editable when there are two or more
};

struct Profile {
    QString id, icon, flags, key, format, suffix, title, description;
    std::optional<Option> videoCodec, resolution, frameRate, aspect;
    std::optional<Quality> quality;
    std::optional<Option> audioCodec, channels, audioBitrate, sampleRate;
};

struct Group {
    QString id, icon, title;
    QStringList contents;
};

struct Category {
    QString id, icon, membership, title;
    QStringList contents;
};

struct Catalogue {
    QList<Profile> profiles;
    QList<Group> groups;
    QList<Category> categories;
};

using Lists = QMap<QString, QStringList>;

// The rows of a table file: "|"-separated, trimmed cells; blank lines and "#" comments skipped.
struct Row {
    int line;
    QStringList cells;
};

// Returns false with "file:line: reason" in `error` when a row has another number of cells than `columns`.
bool readRows(const QString& path, int columns, QList<Row>& rows, QString& error);

// Each reader returns false with "file:line: reason" in `error` on the first malformed row.
bool readLists(const QString& path, Lists& lists, QString& error);
bool readCatalogue(const QString& folder, const Lists& lists, Catalogue& catalogue, QString& error);

} // namespace ProfileTables
