#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

// What an X server shows in a part of its screen, read over a connection of the caller's own: journeys look
// at parts of windows many times a step while they wait, and a screen-grabbing program started for each look
// costs about a second on a busy machine.
namespace ShownPixels {

// The grey levels of the part of the screen of `display`, a byte a pixel row by row, as ffmpeg's x11grab
// read converted to "gray" gives them, but without the mouse pointer: the server's own picture of the
// windows. Empty when the server cannot be reached, the part is not wholly on the screen or the screen keeps
// its pixels in another layout than 24-bit colour in 32-bit words.
QByteArray grey(const QString& display, const QRect& part);

} // namespace ShownPixels
