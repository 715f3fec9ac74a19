#pragma once

#include "foundation/ConfigureFile.h"

#include <QString>

#include <map>

// Orders texts by their UTF-16 code units as unsigned numbers; case-sensitive, a prefix sorts first.
struct OrdinalLess {
    bool operator()(const QString& a, const QString& b) const;
};

// The program's own INI-style settings file (language files): a table of sections holding key/value
// texts, both ordered ordinally, with the header section "IniSys" carrying a version and a date stamp.
// Names, keys and values match exactly; nothing is trimmed and no line is a comment. The format cannot
// carry a "[" or the pair backslash-n inside a text, nor a key holding "=" or a section name holding "]".
class IniFile : public ConfigureFile {
public:
    using KeyMap = std::map<QString, QString, OrdinalLess>;
    using SectionMap = std::map<QString, KeyMap, OrdinalLess>;

    IniFile() = default;

    // Replaces the table by the file's content. False, with an empty table and `Version`/`Date` kept,
    // when the file cannot be read or holds no "[".
    bool Load(const QString& path) override;
    // Stamps "IniSys" with today's date and `Version`, then writes the whole table.
    bool Save(const QString& path) override;
    int GetVersion() const override { return Version; }
    void SetVersion(int version) override { Version = version; }
    QString GetDate() const override { return Date; }

    // The value, or the default when the section or key is absent (an empty value is returned as is).
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Leading white space, an optional sign and decimal digits; no digits give 0. Absent gives the default.
    // A number beyond the 32-bit range saturates at the nearest limit.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // The section's keys in key order, owned by this object until the next Load; null when absent.
    const KeyMap* FindSection(const QString& section) const;
    // Sets the key in memory, creating section and key when absent.
    void WriteString(const QString& section, const QString& key, const QString& value);

private:
    void ParseSection(QStringView block);
    static void ParseKeyLine(QStringView line, KeyMap& keys);

    int Version = 0;
    QString Date;
    SectionMap Sections;
};
