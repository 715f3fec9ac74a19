#pragma once

#include "iforead/DiscStructure.h"

#include <optional>
#include <string>

// Reads where a read of title `title` (1-based) of the DVD at `path` that is to start `at` milliseconds into
// the title's timeline lands when it starts at a navigation unit: the unit of the title's cells that holds that
// instant (or the last one that starts before it), its sector counted from the title's first, where its first
// picture lies on the timeline, the fields its first stored picture shows, and where each sound stream's first
// packet in it lies against that picture.
// Nullopt when the disc, the title or those sectors cannot be read, or when the title's cells are not laid out
// one after the other as a feature's chapters are. A damaged disc may make libdvdread fault here: run it only in
// a process of its own.
std::optional<DiscStructure::Landing> readTitleLanding(const std::string& path, unsigned title, uint64_t at);
