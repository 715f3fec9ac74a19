#include "TitleSpansRead.h"

#include "DvdAccess.h"

#include <dvdread/nav_read.h>
#include <dvdread/nav_types.h>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace {

using DvdAccess::logLine;

constexpr size_t SectorBytes = DVD_VIDEO_LB_LEN;
// How far from a title's start and end its sound packets are looked for: more than a second of the densest
// stream a disc may hold, since sound is stored up to about a second ahead of its picture.
constexpr uint32_t EdgeSectors = 1024;
// Presentation times count 90,000 a second.
constexpr uint64_t TicksPerMillisecond = 90;
// A disc's AC-3 frame: 1,536 samples at 48 kHz.
constexpr uint64_t Ac3FrameTicks = 1536 * 90000 / 48000;

struct FileCloser {
    void operator()(dvd_file_t* file) const { DVDCloseFile(file); }
};
using TitleFile = std::unique_ptr<dvd_file_t, FileCloser>;
using Sectors = std::vector<unsigned char>;

// Sectors [first, first + count) of a title set's video files; empty unless all of them are read.
Sectors readSectors(dvd_file_t* file, uint32_t first, uint32_t count)
{
    Sectors data(size_t(count) * SectorBytes);
    if (count == 0 || DVDReadBlocks(file, int(first), count, data.data()) != ssize_t(count))
        return {};
    return data;
}

bool startCode(const unsigned char* at, unsigned char id)
{
    return at[0] == 0 && at[1] == 0 && at[2] == 1 && at[3] == id;
}

// The picture times a unit's navigation pack gives, in ticks.
struct UnitTimes {
    uint64_t start = 0;
    uint64_t end = 0;
};

// The navigation pack at `sector`; nullopt when the sector holds none that names this sector as its own.
std::optional<UnitTimes> unitAt(dvd_file_t* file, uint32_t sector)
{
    Sectors data = readSectors(file, sector, 1);
    // The pack header and the system header take 0x26 bytes; the presentation control packet follows.
    constexpr size_t Control = 0x26;
    if (data.empty() || !startCode(&data[Control], 0xBF) || data[Control + 6] != PS2_PCI_SUBSTREAM_ID)
        return std::nullopt;
    pci_t control {};
    navRead_PCI(&control, &data[Control + 7]);
    const pci_gi_t& general = control.pci_gi;
    if (general.nv_pck_lbn != sector || general.vobu_e_ptm < general.vobu_s_ptm)
        return std::nullopt;
    return UnitTimes { general.vobu_s_ptm, general.vobu_e_ptm };
}

// Each sound stream's earliest packet start and latest end, in ticks.
struct SoundTimes {
    uint64_t first = std::numeric_limits<uint64_t>::max();
    uint64_t end = 0;
};
using SoundMap = std::map<uint32_t, SoundTimes>;

uint64_t timeStamp(const unsigned char* at)
{
    return uint64_t(at[0] >> 1 & 0x07) << 30 | uint64_t(at[1]) << 22 | uint64_t(at[2] >> 1) << 15 | uint64_t(at[3]) << 7
        | uint64_t(at[4] >> 1);
}

// A packet of stream `streamId` with `size` bytes from its start code: when it is timed sound, its stream's
// times take it in. Stream ids as the disc reader names them: AC-3 128 + n, DTS 136 + n, LPCM 160 + n in the
// private stream, MPEG audio n.
void addSoundPacket(const unsigned char* packet, size_t size, SoundMap& sounds)
{
    const unsigned char streamId = packet[3];
    const bool timed = size >= 14 && (packet[6] & 0xC0) == 0x80 && (packet[7] & 0x80);
    const size_t payload = 9 + size_t(packet[8]);
    if (!timed || payload + 4 > size)
        return;
    uint32_t id = 0;
    uint64_t frames = 0;
    if (streamId == 0xBD) {
        id = packet[payload];
        if (!(id >= 0x80 && id <= 0x8F) && !(id >= 0xA0 && id <= 0xA7))
            return;
        // The private stream's sound header counts the frames that start in the packet.
        if (id <= 0x87)
            frames = packet[payload + 1];
    } else if (streamId >= 0xC0 && streamId <= 0xC7) {
        id = streamId - 0xC0;
    } else {
        return;
    }
    const uint64_t start = timeStamp(&packet[9]);
    SoundTimes& times = sounds[id];
    times.first = std::min(times.first, start);
    times.end = std::max(times.end, start + frames * Ac3FrameTicks);
}

// The sound packets of sectors of MPEG-2 packs.
void addSound(const Sectors& data, SoundMap& sounds)
{
    for (size_t sector = 0; sector + SectorBytes <= data.size(); sector += SectorBytes) {
        const unsigned char* pack = &data[sector];
        if (!startCode(pack, 0xBA) || (pack[4] & 0xC0) != 0x40)
            continue;
        size_t at = 14 + (pack[13] & 0x07);
        while (at + 6 <= SectorBytes && pack[at] == 0 && pack[at + 1] == 0 && pack[at + 2] == 1) {
            const size_t size = 6 + (size_t(pack[at + 4]) << 8 | pack[at + 5]);
            if (at + size > SectorBytes)
                break;
            addSoundPacket(pack + at, size, sounds);
            at += size;
        }
    }
}

uint64_t milliseconds(const dvd_time_t& time)
{
    const uint64_t seconds = (uint64_t(DvdAccess::fromBcd(time.hour)) * 60 + DvdAccess::fromBcd(time.minute)) * 60
        + DvdAccess::fromBcd(time.second);
    const uint64_t frames = DvdAccess::fromBcd(time.frame_u & 0x3F);
    // The two high bits name the rate: 1 for 25 frames a second, 3 for 29.97.
    const uint64_t frameMilliseconds = (time.frame_u >> 6) == 1 ? frames * 40 : frames * 1001 / 30;
    return seconds * 1000 + frameMilliseconds;
}

// Ticks after a reference time, in milliseconds; 0 for a time before it.
uint64_t after(uint64_t ticks, uint64_t reference)
{
    return ticks > reference ? (ticks - reference) / TicksPerMillisecond : 0;
}

bool cellIsOrdered(const cell_playback_t& cell)
{
    return cell.first_sector <= cell.last_vobu_start_sector && cell.last_vobu_start_sector <= cell.last_sector;
}

std::optional<DiscStructure::TitleSpans> spansOf(dvd_file_t* file, const pgc_t& chain)
{
    if (!chain.cell_playback || chain.nr_of_cells < 1)
        return std::nullopt;
    const cell_playback_t& first = chain.cell_playback[0];
    const cell_playback_t& last = chain.cell_playback[chain.nr_of_cells - 1];
    if (!cellIsOrdered(first) || !cellIsOrdered(last))
        return std::nullopt;
    // Times restart in some cells: the last cell's are counted from its own first unit, after the playing
    // times of the cells before it.
    uint64_t lastCellStart = 0;
    for (int i = 0; i + 1 < chain.nr_of_cells; ++i)
        lastCellStart += milliseconds(chain.cell_playback[i].playback_time);
    const std::optional<UnitTimes> opening = unitAt(file, first.first_sector);
    const std::optional<UnitTimes> lastOpening = unitAt(file, last.first_sector);
    const std::optional<UnitTimes> closing = unitAt(file, last.last_vobu_start_sector);
    const uint32_t headCount = std::min(EdgeSectors, first.last_sector - first.first_sector + 1);
    const uint32_t tailCount = std::min(EdgeSectors, last.last_sector - last.first_sector + 1);
    const Sectors head = readSectors(file, first.first_sector, headCount);
    const Sectors tail = readSectors(file, last.last_sector + 1 - tailCount, tailCount);
    if (!opening || !lastOpening || !closing || head.empty() || tail.empty())
        return std::nullopt;

    DiscStructure::TitleSpans spans;
    spans.picture.end = lastCellStart + after(closing->end, lastOpening->start);
    SoundMap starts, ends;
    addSound(head, starts);
    addSound(tail, ends);
    for (const auto& [id, times] : ends)
        starts.try_emplace(id);
    // A stream whose start or end lies beyond what is read is taken to start or end with the picture.
    for (const auto& [id, times] : starts) {
        DiscStructure::SoundSpan& sound = spans.sounds.emplace_back();
        sound.id = id;
        sound.span.start = times.first == std::numeric_limits<uint64_t>::max() ? 0 : after(times.first, opening->start);
        const auto end = ends.find(id);
        sound.span.end
            = end == ends.end() ? spans.picture.end : lastCellStart + after(end->second.end, lastOpening->start);
        sound.span.end = std::max(sound.span.end, sound.span.start);
    }
    return spans;
}

} // namespace

std::optional<DiscStructure::TitleSpans> readTitleSpans(const std::string& path, unsigned title)
{
    const DvdAccess::Dvd dvd = DvdAccess::open(path);
    if (!dvd)
        return std::nullopt;
    const DvdAccess::Ifo vmg(ifoOpen(dvd.get(), 0));
    if (!vmg || !vmg->tt_srpt || !vmg->tt_srpt->title || title < 1 || title > vmg->tt_srpt->nr_of_srpts) {
        logLine("The disc has no title %u", title);
        return std::nullopt;
    }
    const title_info_t& info = vmg->tt_srpt->title[title - 1];
    const DvdAccess::Ifo vts(ifoOpen(dvd.get(), info.title_set_nr));
    const pgc_t* chain = vts ? DvdAccess::firstProgramChain(*vts, info.vts_ttn) : nullptr;
    const TitleFile file(chain ? DVDOpenFile(dvd.get(), info.title_set_nr, DVD_READ_TITLE_VOBS) : nullptr);
    std::optional<DiscStructure::TitleSpans> spans = file ? spansOf(file.get(), *chain) : std::nullopt;
    if (!spans)
        logLine("Title %u: its files do not hold what its cells name", title);
    return spans;
}
