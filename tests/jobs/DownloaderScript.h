#pragma once

#include <QString>

// Writes an executable downloader stand-in: a shell script that takes the downloader's arguments and
// runs the body with $folder (after -o), $formats (after -f) and $address (after -i) set, and `say`,
// which writes a line ended with CR LF as the downloader does. False when the file cannot be written.
bool writeDownloaderScript(const QString& path, const QString& body);
