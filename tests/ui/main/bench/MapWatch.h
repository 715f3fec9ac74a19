#pragma once

#include "support/JourneyProgram.h"

#include <QString>

#include <xcb/xcb.h>

// Hears an X server map its top-level windows, as they are mapped: the moment a program's window shows,
// without looking again and again.
class MapWatch {
public:
    explicit MapWatch(const QString& display);
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // False when the display let no client in.
    bool isValid() const;
    // Forgets the windows mapped so far.
    void forget();
    // Waits for a top-level window that passes the test to be mapped: that window, or an empty one when none
    // was by the deadline.
    JourneyProgram::Window waitForMapped(const JourneyProgram::WindowTest& which, int timeoutMs);

private:
    JourneyProgram::Window describe(xcb_window_t window);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_name = 0;
    xcb_atom_t m_utf8 = 0;
};
