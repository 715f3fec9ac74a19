#include "TitleLandingRead.h"

#include "CellUnits.h"
#include "PictureFields.h"

#include <algorithm>
#include <map>
#include <span>
#include <vector>

// Named apart from the other reads' helpers, which a unity build compiles beside these.
namespace LandingRead {

namespace {

using CellUnits::TicksPerMillisecond;
// A unit's sound lies in its own sectors on every disc; a unit longer than this is no unit of a DVD.
constexpr uint32_t MaxUnitSectors = 1024;

// Each sound stream's first timed packet in the packs of `data`, by the stream ids the disc reader uses: AC-3
// 128 + n, DTS 136 + n, LPCM 160 + n in the private stream, MPEG audio n.
std::map<uint32_t, int64_t> firstSounds(const std::vector<unsigned char>& data)
{
    std::map<uint32_t, int64_t> first;
    for (size_t offset = 0; offset + DVD_VIDEO_LB_LEN <= data.size(); offset += DVD_VIDEO_LB_LEN) {
        const unsigned char* pack = &data[offset];
        if (pack[0] != 0 || pack[1] != 0 || pack[2] != 1 || pack[3] != 0xBA || (pack[4] & 0xC0) != 0x40)
            continue;
        for (size_t at = 14 + (pack[13] & 0x07); at + 6 <= DVD_VIDEO_LB_LEN;) {
            const unsigned char* packet = pack + at;
            if (packet[0] != 0 || packet[1] != 0 || packet[2] != 1)
                break;
            const size_t size = 6 + (size_t(packet[4]) << 8 | packet[5]);
            if (at + size > DVD_VIDEO_LB_LEN)
                break;
            at += size;
            const size_t payload = 9 + size_t(packet[8]);
            if (size < 14 || (packet[6] & 0xC0) != 0x80 || !(packet[7] & 0x80) || payload >= size)
                continue;
            std::optional<uint32_t> id;
            if (packet[3] == 0xBD
                && ((packet[payload] >= 0x80 && packet[payload] <= 0x8F)
                    || (packet[payload] >= 0xA0 && packet[payload] <= 0xA7)))
                id = packet[payload];
            else if (packet[3] >= 0xC0 && packet[3] <= 0xC7)
                id = packet[3] - 0xC0u;
            if (id)
                first.try_emplace(*id, int64_t(DvdAccess::presentationTime(&packet[9])));
        }
    }
    return first;
}

// The landing in `cells[place]` for the instant `at` ticks after the cell's start on the title's timeline, which
// begins `cellStart` ticks into it; `titleSector`: where a read of the disc counts the title's sectors from, none
// where it cannot reach the cell.
std::optional<DiscStructure::Landing> landingInCell(dvd_file_t* file, const vobu_admap_t& map,
    std::span<const cell_playback_t> cells, size_t place, std::optional<uint32_t> titleSector, int64_t cellStart,
    int64_t at)
{
    const cell_playback_t& cell = cells[place];
    const std::vector<uint32_t> units = CellUnits::cellUnits(map, cell);
    const std::optional<CellUnits::Holding> holding = CellUnits::unitHolding(file, units, at);
    if (!holding)
        return std::nullopt;
    const size_t low = holding->place;
    const uint32_t end = low + 1 < units.size() ? units[low + 1] : cell.last_sector + 1;
    const std::vector<unsigned char> data
        = DvdAccess::readSectors(file, units[low], std::min(end - units[low], MaxUnitSectors));
    if (data.empty())
        return std::nullopt;
    DiscStructure::Landing landing;
    if (titleSector)
        landing.sector = units[low] - *titleSector;
    landing.played = DvdAccess::playedSector(cells, place, units[low]);
    landing.picture = uint64_t((cellStart + holding->start - holding->opening) / TicksPerMillisecond);
    PictureFields pictures;
    DvdAccess::forEachPacket(data,
        [&pictures](const unsigned char* packet, size_t size) { DvdAccess::takePictureBytes(packet, size, pictures); });
    if (const std::vector<uint8_t> fields = pictures.takePictures(); !fields.empty())
        landing.pictureFields = fields.front();
    for (const auto& [id, time] : firstSounds(data))
        landing.sounds.push_back({ id, (time - holding->start) / TicksPerMillisecond });
    return landing;
}

} // namespace

} // namespace LandingRead

std::optional<DiscStructure::Landing> readTitleLanding(const std::string& path, unsigned title, uint64_t at)
{
    const DvdAccess::OpenedTitle opened = DvdAccess::openTitle(path, title);
    const pgc_t* chain = opened.chain;
    const ifo_handle_t* vts = opened.vts.get();
    if (!opened.file || !vts->vts_vobu_admap || !chain->cell_playback || chain->nr_of_cells < 1)
        return std::nullopt;
    dvd_file_t* const file = opened.file.get();
    const std::span<const cell_playback_t> cells(chain->cell_playback, size_t(chain->nr_of_cells));
    // A read of the disc counts the title's sectors from its first cell's; a cell laid out before it has no place
    // there, and from it on neither has the unit.
    std::optional<uint32_t> titleSector = cells.front().first_sector;
    const int64_t wanted = int64_t(at) * CellUnits::TicksPerMillisecond;
    int64_t cellStart = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const cell_playback_t& cell = cells[i];
        if (!DvdAccess::cellPlays(cell))
            continue;
        const std::optional<int64_t> ticks = CellUnits::shownTicks(file, cell);
        if (!ticks) {
            DvdAccess::logLine("Title %u: the units of its cell %zu cannot be read", title, i + 1);
            return std::nullopt;
        }
        if (titleSector && cell.first_sector < *titleSector)
            titleSector.reset();
        if (wanted < cellStart + *ticks || i + 1 == cells.size())
            return LandingRead::landingInCell(
                file, *vts->vts_vobu_admap, cells, i, titleSector, cellStart, wanted - cellStart);
        cellStart += *ticks;
    }
    return std::nullopt;
}
