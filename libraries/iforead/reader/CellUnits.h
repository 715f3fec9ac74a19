#pragma once

#include "DvdAccess.h"

#include <dvdread/nav_types.h>

#include <optional>
#include <vector>

// A cell's navigation units as the title's timeline places them: each unit's navigation pack gives its
// pictures' times on the cell's own clock, which a cell authored apart restarts.
namespace CellUnits {

// Presentation times count 90,000 a second.
inline constexpr int64_t TicksPerMillisecond = 90;

// The picture times of the unit whose navigation pack is at `sector`; nullopt when there is none.
std::optional<pci_gi_t> unitAt(dvd_file_t* file, uint32_t sector);

// The units of the cell in the order they play: the sectors where their navigation packs lie.
std::vector<uint32_t> cellUnits(const vobu_admap_t& map, const cell_playback_t& cell);

// Where a reader of the title stops showing the pictures of the cell's last unit, which lies from `closingStart` to
// `closingEnd` ticks on the cell's clock: where the fields its pictures show end, counted from its first picture's
// time. A unit may last as long as its sound, beyond its pictures: a still picture's lasts as long as the sound played
// under it, and an authoring tool stretches a cell's last unit over sound that runs past its last picture; the last
// pictures may carry no time of their own to tell it. Nullopt when the unit cannot be read.
std::optional<uint64_t> shownEnd(
    dvd_file_t* file, const cell_playback_t& cell, uint64_t closingStart, uint64_t closingEnd);

// How long a reader of the title shows a cell's pictures, in ticks, from its first unit's start to `shownEnd`, a
// still picture for its frames however long a player holds it; nullopt when its units cannot be read.
std::optional<int64_t> shownTicks(dvd_file_t* file, const cell_playback_t& cell);

// Of `units`, the place of the last one that starts at or before the instant `at` ticks after the first one
// starts (the first when all start after it), with where it and the first one start on the cell's clock;
// nullopt when a unit cannot be read.
struct Holding {
    size_t place = 0;
    int64_t start = 0;
    int64_t opening = 0;
};
std::optional<Holding> unitHolding(dvd_file_t* file, const std::vector<uint32_t>& units, int64_t at);

} // namespace CellUnits
