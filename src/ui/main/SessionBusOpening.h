#pragma once

#include <thread>

// Opens the desktop session's message bus on a thread of its own while the main window is built. The
// toolkit's accessibility support connects to that bus the first time a widget's text or state changes,
// which the window's construction does long before it shows, and the user-interface thread waits for the
// connection there (where no bus runs, for an attempt to start one). Opened ahead, that wait is spent while
// the window is built. The connection is the toolkit's own, kept for the whole run as before; nothing else
// changes. Ends (waits for the opening) when destroyed, before the application object goes.
class SessionBusOpening {
public:
    SessionBusOpening();
    ~SessionBusOpening();
    SessionBusOpening(const SessionBusOpening&) = delete;
    SessionBusOpening& operator=(const SessionBusOpening&) = delete;

private:
    std::thread m_opening;
};
