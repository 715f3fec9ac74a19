#pragma once

#include <QString>

#include <functional>
#include <memory>

// Asks the system to power the computer off, letting the session's inhibitors and programs have their
// say (nothing is forced). Returns at once, without waiting for the answer: a refusal, or no answer, is
// written to the diagnostic log when it is known, and the program goes on.
void ShutdownComputer();
namespace SystemSuspend {

// A held refusal of system sleep: the system does not suspend while it lives; destroying it releases it.
class Refusal {
public:
    virtual ~Refusal() = default;
};

// The sleep refusal request: a held refusal, or null with the reason in error.
using Request = std::function<std::unique_ptr<Refusal>(QString& error)>;

// Replaces the request (tests watch refusals without asking the system); an empty one restores logind's
// sleep inhibitor.
void setRequest(Request request);

} // namespace SystemSuspend

// Asks the system not to sleep until the returned refusal is destroyed. Returns at once, without waiting for
// the system's answer (on the user-interface thread, which takes the answer and destroys the refusal). When
// the system cannot be asked, the reason goes to the diagnostic log and the result is null: callers go on
// without it. A denial, or no answer, that comes later is logged too.
std::unique_ptr<SystemSuspend::Refusal> RefuseSystemSuspend();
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
