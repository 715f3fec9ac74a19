#pragma once

#include <QPoint>
#include <QString>

#include <xcb/xcb.h>

// Clicks with the X server's test extension, as a hand on the mouse does: the server moves its pointer and
// presses and lets go of the left button, and the window under the pointer gets the events a real click
// gives it. The requests leave at once, without a round trip, so that a click can follow a window's
// mapping as closely as the server allows.
class FakeClick {
public:
    explicit FakeClick(const QString& display);
    ~FakeClick();
    FakeClick(const FakeClick&) = delete;
    FakeClick& operator=(const FakeClick&) = delete;

    // False when the display let no client in or has no test extension.
    bool isValid() const;
    // Moves the pointer to the point of the screen and clicks there.
    void clickAt(QPoint onScreen);

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    bool m_extension = false;
};
