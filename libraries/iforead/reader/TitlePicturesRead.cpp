#include "TitlePicturesRead.h"

#include "CellUnits.h"
#include "PictureFields.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

// Named apart from the other reads' helpers, which a unity build compiles beside these.
namespace PicturesRead {

namespace {

// A unit of a DVD holds well under a second of pictures; a longer one is read this far.
constexpr uint32_t MaxUnitSectors = 1024;

// The pictures of `cell` whose units end after `start` and start before `end`, on the title's timeline where
// the cell starts at `cellStart` (ticks each); nullopt when its sectors cannot be read, else where it ends.
// Each unit's pictures go to `unit`.
std::optional<int64_t> readCell(dvd_file_t* file, const vobu_admap_t& map, const cell_playback_t& cell,
    int64_t cellStart, int64_t start, int64_t end, const UnitPicturesSink& unit)
{
    // A cell of one unit, as a still picture, or held is timed by the fields its pictures show: its unit lasts as
    // long as the sound under it, not as its pictures.
    const bool timedByUnits = cell.still_time == 0 && cell.first_sector != cell.last_vobu_start_sector;
    const std::optional<int64_t> ticks = timedByUnits ? CellUnits::shownTicks(file, cell) : std::nullopt;
    if (ticks && cellStart + *ticks <= start)
        return cellStart + *ticks;
    const std::vector<uint32_t> units = CellUnits::cellUnits(map, cell);
    const std::optional<CellUnits::Holding> holding
        = CellUnits::unitHolding(file, units, ticks ? std::max<int64_t>(0, start - cellStart) : 0);
    if (!holding)
        return std::nullopt;
    PictureFields pictures;
    int64_t fieldsShown = 0; // by the pictures read, which time a cell whose units do not
    const auto shown = [&] { return fieldsShown * int64_t(DvdAccess::frameTicks(cell.playback_time)) / 2; };
    for (size_t i = holding->place; i < units.size(); ++i) {
        const std::optional<pci_gi_t> times = ticks ? CellUnits::unitAt(file, units[i]) : std::nullopt;
        if (ticks && !times)
            return std::nullopt;
        const int64_t unitStart = cellStart + (ticks ? int64_t(times->vobu_s_ptm) - holding->opening : shown());
        if (unitStart >= end)
            break;
        const uint32_t next = i + 1 < units.size() ? units[i + 1] : cell.last_sector + 1;
        const DvdAccess::Sectors data
            = DvdAccess::readSectors(file, units[i], std::min(next - units[i], MaxUnitSectors));
        if (data.empty())
            return std::nullopt;
        DvdAccess::forEachPacket(data, [&pictures](const unsigned char* packet, size_t size) {
            DvdAccess::takePictureBytes(packet, size, pictures);
        });
        const std::vector<uint8_t> fields = pictures.takePictures();
        fieldsShown += std::accumulate(fields.begin(), fields.end(), int64_t(0));
        if (ticks || cellStart + shown() > start)
            unit(fields);
    }
    return cellStart + (ticks ? *ticks : shown());
}

} // namespace

} // namespace PicturesRead

bool readTitlePictures(
    const std::string& path, unsigned title, uint64_t from, uint64_t to, const UnitPicturesSink& unit)
{
    const DvdAccess::OpenedTitle opened = DvdAccess::openTitle(path, title);
    const pgc_t* chain = opened.chain;
    const ifo_handle_t* vts = opened.vts.get();
    if (!opened.file || !vts->vts_vobu_admap || !chain->cell_playback || chain->nr_of_cells < 1)
        return false;
    const int64_t start = int64_t(from) * CellUnits::TicksPerMillisecond;
    const int64_t end = to > 0 ? int64_t(to) * CellUnits::TicksPerMillisecond : std::numeric_limits<int64_t>::max();
    int64_t cellStart = 0;
    for (int i = 0; i < chain->nr_of_cells && cellStart < end; ++i) {
        const cell_playback_t& cell = chain->cell_playback[i];
        if (!DvdAccess::cellPlays(cell))
            continue;
        const std::optional<int64_t> cellEnd
            = PicturesRead::readCell(opened.file.get(), *vts->vts_vobu_admap, cell, cellStart, start, end, unit);
        if (!cellEnd) {
            DvdAccess::logLine("Title %u: the pictures of its cell %d cannot be read", title, i + 1);
            return false;
        }
        cellStart = *cellEnd;
    }
    return true;
}
