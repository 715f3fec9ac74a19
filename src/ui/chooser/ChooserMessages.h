#pragma once

#include "platform/WindowMessage.h"

#include <QVariant>

// The messages the three chooser lists post to the chooser window. wParam is always the identity of the
// row or tile that posted (ChooserRowId), never an address: the window looks the row up in its list and
// drops the message when the row is gone. lParam is always 0.
namespace ChooserMessage {
inline constexpr unsigned MajorWithGroups = WM_USER + 1700; // a category row whose major has groups
inline constexpr unsigned GroupPressed = WM_USER + 1701; // a group row
inline constexpr unsigned ProfilePressed = WM_USER + 1702; // a tile, or the first tile of a listing
inline constexpr unsigned RecentRow = WM_USER + 1703; // the recent row (pressed, or just built)
inline constexpr unsigned MajorWithoutGroups = WM_USER + 1704; // a category row whose major has no group
inline constexpr unsigned ProfileChosen = WM_USER + 1705; // a double click on a tile
} // namespace ChooserMessage

// Identity of one chooser row; unique within its list for the list's whole life (never reused).
using ChooserRowId = quint64;

// Posts a chooser message carrying a row's identity; a null window drops it.
void postChooserMessage(QObject* window, unsigned message, ChooserRowId row);
// The row identity a chooser message carries; 0 (no row) when it carries none.
ChooserRowId chooserRowOf(const WindowMessage& message);
