#include "TitleSpansRead.h"

#include "CellUnits.h"
#include "DvdAccess.h"

#include <dvdread/nav_read.h>
#include <dvdread/nav_types.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace {

using DvdAccess::logLine;

using DvdAccess::cellPlays;
using DvdAccess::forEachPacket;
using DvdAccess::SectorBytes;
using DvdAccess::startCode;
// A cell's sound is looked for this many sectors at a time from its start and from its end, until every stream
// is found or the cell is read whole: the first read finds it on nearly every disc, and a cell without sound,
// such as a still picture, is short.
constexpr uint32_t ChunkSectors = 64;
// Presentation times count 90,000 a second.
constexpr uint64_t TicksPerMillisecond = 90;
// A disc's AC-3 frame: 1,536 samples at 48 kHz.
constexpr uint64_t Ac3FrameTicks = 1536 * 90000 / 48000;
// The sound streams a program chain marks as present.
constexpr uint16_t StreamPresent = 0x8000;

using DvdAccess::readSectors;
using DvdAccess::Sectors;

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

// Each sound stream's earliest packet start and latest end, in ticks. A packet's end is known from the AC-3
// frames it starts; for other kinds it is taken to last as long as the time from the stream's packet before.
struct SoundTimes {
    uint64_t first = std::numeric_limits<uint64_t>::max();
    uint64_t end = 0;
    uint64_t lastStart = 0;
};
using SoundMap = std::map<uint32_t, SoundTimes>;

// What the packets of some sectors time: each sound stream.
struct PacketTimes {
    SoundMap sounds;
};

// A packet of stream `streamId` with `size` bytes from its start code: when it is a timed sound, its stream's
// times take it in. Stream ids as the disc reader names them: AC-3 128 + n, DTS 136 + n,
// LPCM 160 + n in the private stream, MPEG audio n.
void addPacket(const unsigned char* packet, size_t size, PacketTimes& packets)
{
    const unsigned char streamId = packet[3];
    const bool timed = size >= 14 && (packet[6] & 0xC0) == 0x80 && (packet[7] & 0x80);
    const size_t payload = 9 + size_t(packet[8]);
    if (!timed || payload + 4 > size)
        return;
    uint32_t id = 0;
    std::optional<uint64_t> frames;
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
    const uint64_t start = DvdAccess::presentationTime(&packet[9]);
    const auto [found, added] = packets.sounds.try_emplace(id);
    SoundTimes& times = found->second;
    const uint64_t lasts
        = frames ? *frames * Ac3FrameTicks : (!added && start > times.lastStart ? start - times.lastStart : 0);
    times.first = std::min(times.first, start);
    times.end = std::max(times.end, start + lasts);
    times.lastStart = std::max(times.lastStart, start);
}

// The packets of sectors of MPEG-2 packs.
void addPackets(const Sectors& data, PacketTimes& packets)
{
    forEachPacket(data, [&packets](const unsigned char* packet, size_t size) { addPacket(packet, size, packets); });
}

// Milliseconds from a reference time to a time in ticks: negative for a time before it, but never further before
// it than a sound can lead its picture.
int64_t offset(uint64_t ticks, uint64_t reference)
{
    const int64_t milliseconds = (int64_t(ticks) - int64_t(reference)) / int64_t(TicksPerMillisecond);
    return std::max(milliseconds, -DiscStructure::MaxSoundLeadMilliseconds);
}

bool cellIsOrdered(const cell_playback_t& cell)
{
    return cell.first_sector <= cell.last_vobu_start_sector && cell.last_vobu_start_sector <= cell.last_sector;
}

// The times of the cell's sectors from `first` to `last`, read a chunk at a time from the start (`fromEnd`: from
// the end) until `wanted` sound streams are found; nullopt when a sector cannot be read.
std::optional<PacketTimes> packetsNearEdge(dvd_file_t* file, uint32_t first, uint32_t last, size_t wanted, bool fromEnd)
{
    PacketTimes packets;
    for (uint32_t done = 0; done <= last - first && packets.sounds.size() < wanted;) {
        const uint32_t count = std::min(ChunkSectors, last - first + 1 - done);
        const Sectors data = readSectors(file, fromEnd ? last + 1 - done - count : first + done, count);
        if (data.empty())
            return std::nullopt;
        PacketTimes chunk;
        addPackets(data, chunk);
        // Read from the end, a stream's last chunk holds its end; from the start, its first chunk its start.
        for (const auto& [id, times] : chunk.sounds)
            packets.sounds.try_emplace(id, times);
        done += count;
    }
    return packets;
}

// A cell's picture times and where each of its sound streams lies, in milliseconds of the title, and how long
// a player shows its last picture after its frames end.
struct CellSpans {
    int64_t end = 0;
    std::map<uint32_t, DiscStructure::Span> sounds;
    int64_t hold = 0;
};

// `start`: where the cell begins on the title's timeline; `wanted`: how many sound streams the title has. Each
// time is placed by the cell's own clock, from its first unit's start: cells authored apart restart their
// timestamps, and the cells of one stream cut at its chapters go on from each other. A stream's sound is
// stored ahead of or behind its pictures, so the first sound of a chapter's cell can belong before the cell's
// start (the end of the chapter before) and the first of a title before its first picture: such sound lies
// before the cell on the timeline, where it is played, not at the cell's start.
std::optional<CellSpans> cellSpans(dvd_file_t* file, const cell_playback_t& cell, int64_t start, size_t wanted)
{
    const std::optional<UnitTimes> opening = unitAt(file, cell.first_sector);
    const std::optional<UnitTimes> closing = unitAt(file, cell.last_vobu_start_sector);
    if (!opening || !closing)
        return std::nullopt;
    const std::optional<PacketTimes> starts = packetsNearEdge(file, cell.first_sector, cell.last_sector, wanted, false);
    const std::optional<PacketTimes> ends = starts
        ? packetsNearEdge(file, cell.first_sector, cell.last_sector, starts->sounds.size(), true)
        : std::nullopt;
    if (!ends)
        return std::nullopt;
    // A reader of the title shows the pictures as long as their frames last, however long the last unit lasts.
    const std::optional<uint64_t> pictureEnd = CellUnits::shownEnd(file, cell, closing->start, closing->end);
    if (!pictureEnd)
        return std::nullopt;
    CellSpans spans;
    spans.end = start + std::max<int64_t>(0, offset(*pictureEnd, opening->start));
    // A player plays the unit to its end and then holds it for the cell's still time; under half a frame it
    // shows nothing longer.
    const uint64_t frame = DvdAccess::frameTicks(cell.playback_time);
    const uint64_t held = closing->end - *pictureEnd + DvdAccess::stillTicks(cell);
    spans.hold = held >= frame / 2 ? int64_t(held / TicksPerMillisecond) : 0;
    for (const auto& [id, times] : starts->sounds) {
        const auto end = ends->sounds.find(id);
        const int64_t from = start + offset(times.first, opening->start);
        const int64_t to = end == ends->sounds.end() ? from : start + offset(end->second.end, opening->start);
        spans.sounds[id] = { from, std::max(from, to) };
    }
    return spans;
}

size_t presentStreams(const pgc_t& chain)
{
    size_t present = 0;
    for (size_t i = 0; i < sizeof chain.audio_control / sizeof chain.audio_control[0]; ++i)
        present += (chain.audio_control[i] & StreamPresent) != 0 ? 1 : 0;
    return present;
}

// Cell by cell, each starting where the one before ends: the title's timeline is what its cells hold, as a
// reader of the title that plays every cell once writes it.
std::optional<DiscStructure::TitleSpans> spansOf(dvd_file_t* file, const pgc_t& chain)
{
    if (!chain.cell_playback || chain.nr_of_cells < 1)
        return std::nullopt;
    const size_t wanted = presentStreams(chain);
    DiscStructure::TitleSpans spans;
    std::map<uint32_t, size_t> soundAt; // stream id → its place in spans.sounds
    for (int i = 0; i < chain.nr_of_cells; ++i) {
        const cell_playback_t& cell = chain.cell_playback[i];
        if (!cellPlays(cell))
            continue;
        if (!cellIsOrdered(cell))
            return std::nullopt;
        const std::optional<CellSpans> held = cellSpans(file, cell, spans.picture.end, wanted);
        if (!held)
            return std::nullopt;
        spans.picture.end = held->end;
        if (held->hold > 0)
            spans.holds.push_back({ held->end, held->hold });
        for (const auto& [id, span] : held->sounds) {
            const auto [at, added] = soundAt.try_emplace(id, spans.sounds.size());
            if (added)
                spans.sounds.push_back({ id, span, {} });
            DiscStructure::SoundSpan& sound = spans.sounds[at->second];
            sound.span.end = std::max(sound.span.end, span.end);
            sound.pieces.push_back(span);
        }
    }
    return spans;
}

DiscStructure::SubPictureColours subPicturesOf(const pgc_t& chain, const video_attr_t& picture)
{
    DiscStructure::SubPictureColours sub { {}, picture.video_format, picture.picture_size };
    // Element by element: the chain is a packed structure, whose array no reference can bind to.
    for (size_t i = 0; i < sub.colours.size(); ++i)
        sub.colours[i] = chain.palette[i];
    return sub;
}

} // namespace

std::optional<DiscStructure::TitleSpans> readTitleSpans(const std::string& path, unsigned title)
{
    const DvdAccess::OpenedTitle opened = DvdAccess::openTitle(path, title);
    if (!opened.dvd)
        return std::nullopt;
    std::optional<DiscStructure::TitleSpans> spans
        = opened.file ? spansOf(opened.file.get(), *opened.chain) : std::nullopt;
    if (!spans) {
        logLine("Title %u: its files do not hold what its cells name", title);
        return spans;
    }
    if (opened.vts && opened.vts->vtsi_mat)
        spans->subPictures = subPicturesOf(*opened.chain, opened.vts->vtsi_mat->vts_video_attr);
    return spans;
}
