#pragma once

#include <QString>

#include <functional>

// Asks the system to power the computer off, letting the session's inhibitors and programs have their
// say (nothing is forced). A refusal is written to the diagnostic log and the program goes on.
void ShutdownComputer();
// The number of processors the system reports, at least 1.
unsigned GetProcessorCount();
// The Windows version as major * 100 + minor; always 0 here, which callers take as "no Windows-only
// features".
int GetWindowsVersion();

namespace SystemShutdown {

// The power-off request: true when the system accepted it, else false with the reason in error.
using Request = std::function<bool(QString& error)>;

// Replaces the request (tests never power anything off); an empty one restores the logind call.
void setRequest(Request request);

} // namespace SystemShutdown
