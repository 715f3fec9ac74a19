#pragma once

#include <QString>

#include <functional>

// Shows folders and files in the desktop's file manager, and opens web pages and new mails in the
// desktop's browser and mail program. One replaceable seam serves the whole program, so tests can watch
// what would be opened without starting anything.
namespace FolderOpener {

// selectFile: show the folder that holds the file at path, with the file selected; otherwise open the
// folder at path.
using Opener = std::function<void(const QString& path, bool selectFile)>;

// Installs an opener; an empty one restores the desktop's.
void setOpener(Opener opener);
void open(const QString& path, bool selectFile);

// address: a web page ("https://...") or a new mail ("mailto:...?subject=..."), as the program wrote it.
using AddressOpener = std::function<void(const QString& address)>;

// Installs an address opener; an empty one restores the desktop's. Nothing is reported back: without a
// browser or mail program the address is dropped.
void setAddressOpener(AddressOpener opener);
void openAddress(const QString& address);

} // namespace FolderOpener
