#pragma once

#include "support/JourneyProgram.h"

#include <QByteArray>
#include <QPoint>

// A drop on a window of the program as a file manager makes it, over the X server's drag-and-drop protocol
// (XDND, version 5) from a window of the test's own: the drag enters the window at a point and waits for the
// program to accept it there, then drops, and hands over the addresses as "text/uri-list" when the program
// asks for them. The test's DISPLAY names the server.
namespace XdndDrop {

// The addresses of local paths given in the file system's bytes, as a file manager writes them: each byte that
// is not plain in an address percent-encoded, one address a line.
QByteArray uriList(const QList<QByteArray>& paths);
// Drops `uriList` at the point of the window (its own pixels); true once the program has finished the drop and
// taken it. Every wait is bounded as JourneyProgram's are.
bool drop(const JourneyProgram::Window& window, QPoint inside, const QByteArray& uriList);

} // namespace XdndDrop
