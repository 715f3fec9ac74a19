#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <filesystem>
#include <system_error>

// Files under names that are no UTF-8, as a file system keeps the names a system set to another character set
// wrote.
namespace NonUtf8Name {

// Copies `file` into `folder` under `name`, a path below it given in the file system's bytes. Gives the path as the
// program reads it, each byte that is no UTF-8 a replacement mark; empty when the copy failed.
inline QString copy(const QString& file, const QString& folder, const QByteArray& name)
{
    const QByteArray target = QFile::encodeName(folder) + '/' + name;
    std::error_code error;
    if (!std::filesystem::copy_file(QFile::encodeName(file).toStdString(), target.toStdString(), error))
        return {};
    return QFile::decodeName(target);
}

// Makes the folders of `path`, a path below `parent` given in the file system's bytes. Gives the path as the
// program reads it; empty when it could not be made.
inline QString makeFolders(const QString& parent, const QByteArray& path)
{
    const QByteArray target = QFile::encodeName(parent) + '/' + path;
    std::error_code error;
    std::filesystem::create_directories(target.toStdString(), error);
    return error ? QString() : QFile::decodeName(target);
}

// The heading of the program's note naming such paths, in English.
inline const char* const NoteHeading
    = "These names are not UTF-8 text, so the program cannot open them. Rename them to use them:";

} // namespace NonUtf8Name
