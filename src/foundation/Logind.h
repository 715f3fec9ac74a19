#pragma once

#include "foundation/SystemFunctions.h"

#include <QString>

#include <functional>
#include <memory>

class QDBusConnection;

// Calls to logind's manager on a message bus (the system's). None waits for logind: each returns at once,
// and the answer is taken when it comes, in the event loop of the thread that asked (the user-interface
// thread, whose window would otherwise freeze while logind keeps its answer). Whatever a call returns is
// destroyed on that thread too.
namespace Logind {

// Told "<error name>: <message>" when logind refuses, answers with something else, or never answers.
using Failure = std::function<void(const QString& reason)>;

// Asks for an inhibitor that keeps the system from sleeping. The refusal returned stands for it from now
// on and lets it go when destroyed, whether logind's inhibitor has come by then or not: one that comes
// later is closed as it comes, and the diagnostic log says so. Null, with `failed` told at once, when the
// bus is not there to ask.
std::unique_ptr<SystemSuspend::Refusal> inhibitSleep(const QDBusConnection& bus, const Failure& failed);

// Asks for the computer to be powered off, not interactively: no authentication dialog, and the
// session's inhibitors are respected.
void powerOff(const QDBusConnection& bus, const Failure& failed);

} // namespace Logind
