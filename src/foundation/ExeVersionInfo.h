#pragma once

#include <QMap>
#include <QString>

// Reader of a file's version record: the product identity that our executables carry in an ELF
// section of their own (Linux files have no version resource). Holds exactly the ten standard version
// keys, each empty until a file is read.
class TExeVersionInfo {
public:
    TExeVersionInfo();

    // Reads the version record of the file at path. False, with the values unchanged, when the file is
    // no ELF file, carries no version record or cannot be read.
    bool Load(const QString& path);
    // The value stored under one of the ten keys; empty for any other key.
    QString GetValue(const QString& key) const;

private:
    QMap<QString, QString> Values;
};
