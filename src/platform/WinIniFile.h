#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>

// An INI file with the behaviour of the Windows profile-file functions, for "config.ini" and
// "logconfig.ini": sections and keys match without regard to case, the file's order is kept, new keys
// go to the end of their section, booleans are "1"/"0", every write goes to disk at once, and nothing
// throws. Text is UTF-8. Every read sees the file as it is on disk now, so several objects, also in
// several threads or processes, may share one file: writers take turns on a lock of the file's folder.
// A write changes only the lines it must; every other line (comments, lines it does not understand,
// bytes that are no UTF-8) stays byte for byte.
class WinIniFile {
public:
    explicit WinIniFile(QString path);

    const QString& fileName() const { return m_path; }

    // Permissions a file gets when a write creates it (existing files keep theirs).
    void setCreatePermissions(QFileDevice::Permissions permissions) { m_createPermissions = permissions; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal, "$" or "0x" hexadecimal, with an optional sign; anything else gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // An integer other than 0 is true; text that is no integer gives the default.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Each returns false when the file cannot be written, and also, with a line in the diagnostic log,
    // when the text could not be read back as written: a line break anywhere, a section name with "]" or
    // white space at an end, a key with "=", starting with ";" or "[" or with white space at an end. The
    // file on disk is then unchanged. A value with white space at an end or in quotes is stored quoted.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

    QStringList readSections() const;
    // The keys of a section, in file order.
    QStringList readSection(const QString& section) const;
    // "key=value" lines of a section, in file order.
    QStringList readSectionValues(const QString& section) const;
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;

    // The integer reading rule, shared with code that parses option texts the same way.
    static bool parseInteger(const QString& text, int& value);

private:
    QString m_path;
    QFileDevice::Permissions m_createPermissions;
};
