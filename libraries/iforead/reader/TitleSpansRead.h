#pragma once

#include "iforead/DiscStructure.h"

#include <optional>
#include <string>

// Reads where title `title` (1-based, among the disc's titles) of the DVD at `path` holds its picture and its
// sound streams, cell by cell: the picture from the navigation packs that open each cell and its last unit, the
// sound from the packets nearest each cell's start and end; with them, the colours its program chain gives its
// sub-pictures and the frame they are drawn on. Nullopt when the disc, the title or any of those
// sectors cannot be read, as when the title's files end before its cells do. A damaged disc may make
// libdvdread fault here: run it only in a process of its own.
std::optional<DiscStructure::TitleSpans> readTitleSpans(const std::string& path, unsigned title);
