#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Reads the pictures of title `title` (1-based) of the DVD at `path` that play from `from` to `to` milliseconds
// into its timeline (`to` 0: to its end) as a read of the title that starts at the navigation unit holding
// `from` reads them: unit by unit in play order, the units placed by their navigation times (a cell without
// them, as a still picture, by the fields its pictures show), up to the unit that starts at or after `to`.
// `unit` takes each unit's pictures' fields (PictureFields) in stored order as the unit is read. False when
// the disc, the title or its sectors cannot be read. A damaged disc may make libdvdread fault here: run it only
// in a process of its own.
using UnitPicturesSink = std::function<void(const std::vector<uint8_t>& fields)>;
bool readTitlePictures(
    const std::string& path, unsigned title, uint64_t from, uint64_t to, const UnitPicturesSink& unit);
