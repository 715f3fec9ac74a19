/*
 * Reads times out of a cell's navigation packs and works out from them how long the cell's
 * pictures show and which unit covers an instant. unitAt is the base: it checks one pack and
 * returns its times, and both shownTicks and unitHolding give up when it finds none. cellUnits
 * takes the unit sectors from the title set's address map without reading the video files, and its
 * list is of the kind unitHolding searches. Times stay on the cell's own clock, so only
 * differences within one cell mean anything.
 */
#include "CellUnits.h"

#include "PictureFields.h"

#include <dvdread/nav_read.h>

#include <algorithm>

namespace CellUnits {

std::optional<pci_gi_t> unitAt(dvd_file_t* file, uint32_t sector)
{
    DvdAccess::Sectors pack = DvdAccess::readSectors(file, sector, 1);
    constexpr size_t Control = 0x26; // after the pack header and the system header
    // The four bytes are the start code 00 00 01 BF. Two length bytes follow, then the substream
    // id at offset 6, so the control data starts at offset 7.
    if (pack.empty() || pack[Control] != 0 || pack[Control + 1] != 0 || pack[Control + 2] != 1
        || pack[Control + 3] != 0xBF || pack[Control + 6] != PS2_PCI_SUBSTREAM_ID)
        return std::nullopt;
    pci_t control {};
    navRead_PCI(&control, &pack[Control + 7]);
    // The pack names its own sector, so a pack that belongs elsewhere is refused. Refusing an end
    // before the start keeps later unsigned subtractions from wrapping.
    if (control.pci_gi.nv_pck_lbn != sector || control.pci_gi.vobu_e_ptm < control.pci_gi.vobu_s_ptm)
        return std::nullopt;
    return control.pci_gi;
}

namespace {

std::optional<int64_t> unitStart(dvd_file_t* file, uint32_t sector)
{
    const std::optional<pci_gi_t> unit = unitAt(file, sector);
    return unit ? std::optional<int64_t>(unit->vobu_s_ptm) : std::nullopt;
}

} // namespace

// The map must be in ascending order for the binary searches. Its length comes from last_byte, the
// offset of its last byte: with a header of 4 bytes, 19 leaves 16 bytes, four sectors. upper_bound
// keeps the cell's last unit in the result.
std::vector<uint32_t> cellUnits(const vobu_admap_t& map, const cell_playback_t& cell)
{
    const size_t count = (map.last_byte + 1 - VOBU_ADMAP_SIZE) / sizeof(uint32_t);
    const uint32_t* begin = map.vobu_start_sectors;
    const uint32_t* first = std::lower_bound(begin, begin + count, cell.first_sector);
    const uint32_t* last = std::upper_bound(first, begin + count, cell.last_vobu_start_sector);
    return { first, last };
}

std::optional<uint64_t> shownEnd(
    dvd_file_t* file, const cell_playback_t& cell, uint64_t closingStart, uint64_t closingEnd)
{
    const DvdAccess::Sectors lastUnit
        = DvdAccess::readSectors(file, cell.last_vobu_start_sector, cell.last_sector + 1 - cell.last_vobu_start_sector);
    if (lastUnit.empty())
        return std::nullopt;
    PictureFields pictures;
    DvdAccess::forEachPacket(lastUnit,
        [&pictures](const unsigned char* packet, size_t size) { DvdAccess::takePictureBytes(packet, size, pictures); });
    uint64_t fields = 0;
    for (const uint8_t shown : pictures.takePictures())
        fields += shown;
    const uint64_t frame = DvdAccess::frameTicks(cell.playback_time);
    // Two fields make a frame: 25 fields at 3600 ticks a frame last 45000 ticks, half a second.
    // Multiplying before halving keeps the odd 3003 exact until the end. A unit without counted
    // fields falls back to its stated end.
    return fields > 0 ? std::min(closingEnd, closingStart + fields * frame / 2) : closingEnd;
}

std::optional<int64_t> shownTicks(dvd_file_t* file, const cell_playback_t& cell)
{
    const std::optional<pci_gi_t> opening = unitAt(file, cell.first_sector);
    const std::optional<pci_gi_t> closing = unitAt(file, cell.last_vobu_start_sector);
    const std::optional<uint64_t> end
        = opening && closing ? shownEnd(file, cell, closing->vobu_s_ptm, closing->vobu_e_ptm) : std::nullopt;
    if (!end || *end <= opening->vobu_s_ptm)
        return std::nullopt;
    return int64_t(*end - opening->vobu_s_ptm);
}

std::optional<Holding> unitHolding(dvd_file_t* file, const std::vector<uint32_t>& units, int64_t at)
{
    const std::optional<int64_t> opening = units.empty() ? std::nullopt : unitStart(file, units.front());
    if (!opening)
        return std::nullopt;
    // The units' starts grow through a cell: the last one that starts at or before the instant holds it.
    size_t low = 0, high = units.size();
    // `low` starts at or before the instant, or is 0; `high` starts after it, or is past the end.
    // With starts 0, 45000 and 90000 and `at` 50000, place 1 is taken, place 2 is refused, and the
    // search ends at 1. Each step reads one sector.
    while (high - low > 1) {
        const size_t middle = (low + high) / 2;
        const std::optional<int64_t> start = unitStart(file, units[middle]);
        if (!start)
            return std::nullopt;
        (*start - *opening <= at ? low : high) = middle;
    }
    const std::optional<int64_t> start = unitStart(file, units[low]);
    return start ? std::optional<Holding>(Holding { low, *start, *opening }) : std::nullopt;
}

} // namespace CellUnits
