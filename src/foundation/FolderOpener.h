#pragma once

#include <QString>

#include <functional>

// Shows folders and files in the desktop's file manager. One replaceable opener serves the whole
// program, so tests can watch what would be opened without starting anything.
namespace FolderOpener {

// selectFile: show the folder that holds the file at path, with the file selected; otherwise open the
// folder at path.
using Opener = std::function<void(const QString& path, bool selectFile)>;

// Installs an opener; an empty one restores the desktop's.
void setOpener(Opener opener);
void open(const QString& path, bool selectFile);

} // namespace FolderOpener
