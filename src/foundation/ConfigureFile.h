#pragma once

#include <QString>

// Replaces, in place, every occurrence of the non-empty `from` by `to`, left to right. The search goes on
// directly behind each inserted text, so inserted text is never searched again.
void ReplaceAll(QString& text, const QString& from, const QString& to);

// Abstract base of the program's own settings files. The whole-file operations own the file encoding:
// UTF-16 little-endian without byte-order mark, every line feed stored as backslash + "n", and one
// terminating NUL unit.
class ConfigureFile {
public:
    virtual ~ConfigureFile() = default;

    virtual bool Load(const QString& path) = 0;
    virtual bool Save(const QString& path) = 0;
    virtual int GetVersion() const { return -1; }
    virtual void SetVersion(int) { }
    virtual QString GetDate() const { return QString(); }

    // Reads the whole file up to its first NUL unit and turns every backslash-n pair into a line feed.
    // False when the file cannot be opened, is empty or cannot be read whole.
    static bool ReadText(const QString& path, QString& text);
    // Writes the text, line feeds escaped, followed by a NUL unit, as the whole content of the file.
    static bool WriteText(const QString& path, const QString& text);
};
