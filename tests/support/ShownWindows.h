#pragma once

#include "support/JourneyProgram.h"

#include <QList>
#include <QString>

// What an X server shows, asked of it over a connection of the caller's own: journeys look at the windows
// every 50 ms while they wait, and starting programs for each look (xdotool and xwininfo, two a look) would
// cost nearly as much processor time as the program under test spends converting while it is waited for.
namespace ShownWindows {

// The top-level windows of `display` that are viewable (mapped, as all their ancestors), bottom to top, each
// with its title (_NET_WM_NAME, else WM_NAME; empty when it has none) and its place on the screen; windows
// without a title count too. Empty when the server cannot be reached.
QList<JourneyProgram::Window> topLevel(const QString& display);

} // namespace ShownWindows
