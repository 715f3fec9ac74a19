#pragma once

#include <QString>

namespace ArgvInspect {

// Reads a disc as the program does when the user adds it (an image file as an image, an optical drive as a
// drive, anything else as a DVD folder; the user's options apply), waits for the item list's item-added
// message and prints the disc's description as JSON under the names of a "DVD" item's "DiscInfo" input,
// which reads back as it stands; "m_Cover" gives the cover's size (null when none). The description is all
// that goes to standard output: the notes of the read go to standard error. Returns the exit status: 0, or
// 1 when no disc was read.
int PrintDisc(const QString& path);

} // namespace ArgvInspect
