#pragma once

#include <QLoggingCategory>
#include <QStringList>

// The program's only command-line input is the switch "-debug". The arguments are taken from the raw
// argument vector, before the application object removes the ones it understands itself.
Q_DECLARE_LOGGING_CATEGORY(lcCommandLine)

namespace CommandLine {

// The arguments as the process received them, the program's path first.
QStringList RawArguments(int argc, char** argv);

// Switches the diagnostic log off, then echoes each argument to the logging category (silent unless
// enabled) until one is exactly "-debug": that one switches the log on, empties it and ends the scan.
// Nothing after it is echoed; no other argument has any effect.
void Scan(const QStringList& arguments);

} // namespace CommandLine
