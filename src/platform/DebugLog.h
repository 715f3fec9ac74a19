#pragma once

#include <QString>

// The diagnostic log: off unless the program runs with "-debug", then every entry goes to "debug.log"
// in the data folder. Callable from any thread; a disabled log costs one atomic read per entry.
namespace DebugLog {

void setEnabled(bool enabled);
bool isEnabled();

// Empties the log file.
void clear();

void send(const QString& text);
void sendNote(const QString& text);
void sendError(const QString& text);

// The file the entries go to; by default "debug.log" in the data folder.
QString filePath();
void setFilePath(const QString& path);

} // namespace DebugLog
