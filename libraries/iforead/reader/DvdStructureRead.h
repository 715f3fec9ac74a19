#pragma once

#include "iforead/DiscStructure.h"

#include <optional>
#include <string>

// Reads the titles of the DVD at `path` (a drive's device node or mount point, a DVD folder or VIDEO_TS
// itself, or an image) with libdvdread, writing its diagnostic lines to standard error. A title whose title
// set cannot be read is listed as unreadable, and the others are read. Nullopt when the path holds no
// readable DVD-Video structure, no title can be read, or a folder holds anything but regular files. A damaged disc
// may make libdvdread fault here: run it only in a process of its own.
std::optional<DiscStructure::Disc> readDvdStructure(const std::string& path);
