#pragma once

#include "iforead/DiscStructure.h"

#include <optional>
#include <string>

// Reads where a read of title `title` (1-based) of the DVD at `path` that is to start `at` milliseconds into
// the title's timeline lands when it starts at a navigation unit: the unit of the title's cells that holds that
// instant (or the last one that starts before it), its sector as a read of the disc counts it (none where the title
// plays a cell laid out before its first one, up to the unit) and as the title's cells play, where its first picture
// lies on the timeline, the fields its first stored picture shows, and where each sound stream's first packet in it
// lies against that picture.
// Nullopt when the disc, the title or those sectors cannot be read. A damaged disc may make libdvdread fault here:
// run it only in a process of its own.
std::optional<DiscStructure::Landing> readTitleLanding(const std::string& path, unsigned title, uint64_t at);
