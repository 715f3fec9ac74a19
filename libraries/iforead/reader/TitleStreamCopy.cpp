#include "TitleStreamCopy.h"

#include "DvdAccess.h"

#include <dvdread/nav_read.h>
#include <dvdread/nav_types.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace {

using DvdAccess::cellPlays;
using DvdAccess::logLine;
using DvdAccess::SectorBytes;
using DvdAccess::Sectors;
using DvdAccess::startCode;
// Where a navigation pack holds its presentation control packet's body; the search information follows at
// DSI_START_BYTE.
constexpr size_t ControlStart = 0x26;
constexpr size_t ControlBody = ControlStart + 7;
// A disc's clock counts 90,000 a second in 33 bits, and wraps.
constexpr uint64_t ClockTicks = uint64_t(1) << 33;
// Sound that reaches back over the sound before it by less than this is kept: a stream cut at its chapters
// goes on exactly where it was, give or take a rounded tick, and a cell authored apart starts its sound a few
// milliseconds before its picture, as its muxer aligned it; a reach back by less than the shortest frame (DTS:
// 512 samples at 48 kHz) leaves the frames' times in order. Leaving such a packet out would lose its frames,
// a tenth of a second and more, at every joint.
constexpr int64_t MaxSoundOverlapTicks = 90000 * 512 / 48000;
// A unit holds at most about a second of a stream of at most 10.08 Mbit/s: far fewer sectors than this.
constexpr uint32_t MaxUnitSectors = 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OutputFile = std::unique_ptr<std::FILE, FileCloser>;

// A navigation pack's two packets: where its unit plays and how its units chain.
struct Navigation {
    pci_t control {};
    dsi_t search {};
};

// The navigation pack at `sector`; nullopt when the sector holds none that names this sector as its own.
std::optional<Navigation> navigationAt(dvd_file_t* file, uint32_t sector)
{
    Sectors data = DvdAccess::readSectors(file, sector, 1);
    if (data.empty() || !startCode(&data[ControlStart], 0xBF) || data[ControlStart + 6] != PS2_PCI_SUBSTREAM_ID
        || !startCode(&data[DSI_START_BYTE - 7], 0xBF) || data[DSI_START_BYTE - 1] != PS2_DSI_SUBSTREAM_ID)
        return std::nullopt;
    Navigation navigation;
    navRead_PCI(&navigation.control, &data[ControlBody]);
    navRead_DSI(&navigation.search, &data[DSI_START_BYTE]);
    if (navigation.control.pci_gi.nv_pck_lbn != sector || navigation.search.dsi_gi.nv_pck_lbn != sector)
        return std::nullopt;
    return navigation;
}

uint64_t moved(uint64_t ticks, int64_t shift)
{
    return uint64_t((int64_t(ticks) + shift) % int64_t(ClockTicks) + int64_t(ClockTicks)) % ClockTicks;
}

// A packet header's time field at `at` (presentation or decoding time), moved by `shift` ticks; its marker
// bits and its leading four bits stay.
void moveTime(unsigned char* at, int64_t shift)
{
    const uint64_t time = moved(DvdAccess::presentationTime(at), shift);
    at[0] = (at[0] & 0xF1) | uint8_t((time >> 30 & 0x07) << 1);
    at[1] = uint8_t(time >> 22);
    at[2] = (at[2] & 0x01) | uint8_t((time >> 15 & 0x7F) << 1);
    at[3] = uint8_t(time >> 7);
    at[4] = (at[4] & 0x01) | uint8_t((time & 0x7F) << 1);
}

// An MPEG-2 pack header's system clock reference base at `at` (the byte after the start code), moved by
// `shift` ticks; its extension and marker bits stay.
void moveClock(unsigned char* at, int64_t shift)
{
    const uint64_t base = uint64_t(at[0] >> 3 & 0x07) << 30 | uint64_t(at[0] & 0x03) << 28 | uint64_t(at[1]) << 20
        | uint64_t(at[2] >> 3) << 15 | uint64_t(at[2] & 0x03) << 13 | uint64_t(at[3]) << 5 | uint64_t(at[4] >> 3);
    const uint64_t clock = moved(base, shift);
    at[0] = (at[0] & 0xC4) | uint8_t((clock >> 30 & 0x07) << 3) | uint8_t(clock >> 28 & 0x03);
    at[1] = uint8_t(clock >> 20);
    at[2] = (at[2] & 0x04) | uint8_t((clock >> 15 & 0x1F) << 3) | uint8_t(clock >> 13 & 0x03);
    at[3] = uint8_t(clock >> 5);
    at[4] = (at[4] & 0x07) | uint8_t((clock & 0x1F) << 3);
}

// Whether packets of stream `id` carry times in an MPEG-2 header: the picture, MPEG sound and the private
// stream of the other sounds and the sub-pictures.
bool timedStream(unsigned char id)
{
    return id == 0xBD || (id >= 0xC0 && id <= 0xEF);
}

// The sound stream a packet belongs to: MPEG sound by its stream id, the others by their private stream's
// number (AC-3 from 0x80, DTS from 0x88, LPCM from 0xA0); nullopt for any other packet.
std::optional<unsigned> soundStream(const unsigned char* packet, size_t size)
{
    if (packet[3] >= 0xC0 && packet[3] <= 0xDF)
        return packet[3];
    const size_t payload = 9 + size_t(packet[8]);
    if (packet[3] != 0xBD || payload + 2 > size)
        return std::nullopt;
    const unsigned char id = packet[payload];
    return (id >= 0x80 && id <= 0x8F) || (id >= 0xA0 && id <= 0xA7) ? std::optional<unsigned>(id) : std::nullopt;
}

// How long the sound a packet starts lasts, in ticks: the AC-3 frames that start in it, as its private
// stream's header counts them; nothing where the packet does not say.
int64_t soundTicks(const unsigned char* packet)
{
    constexpr int64_t Ac3FrameTicks = 1536 * 90000 / 48000;
    const size_t payload = 9 + size_t(packet[8]);
    return packet[3] == 0xBD && packet[payload] <= 0x87 ? packet[payload + 1] * Ac3FrameTicks : 0;
}

// Whether a packet of AC-3 or DTS sound can begin at its first whole frame: the bytes before it, the end of a
// frame left out, become stuffing of the packet's header, which may grow to 255 bytes, or, where they are more, a
// padding packet after it, its frames moved up to its private header.
bool startsAtWholeFrame(unsigned char* packet, size_t size)
{
    const size_t header = packet[8];
    const size_t payload = 9 + header;
    if (packet[3] != 0xBD || payload + 4 > size || packet[payload] > 0x8F || packet[payload + 1] == 0)
        return false;
    // The pointer counts from the byte after it, from 1.
    const size_t pointer = size_t(packet[payload + 2]) << 8 | packet[payload + 3];
    if (pointer == 0 || payload + 3 + pointer > size)
        return false;
    const size_t partial = pointer - 1;
    if (partial == 0)
        return true;
    if (header + partial <= 255) {
        unsigned char own[4];
        std::copy(packet + payload, packet + payload + 4, own);
        std::fill(packet + payload, packet + payload + partial, 0xFF);
        std::copy(own, own + 4, packet + payload + partial);
        packet[payload + partial + 2] = 0;
        packet[payload + partial + 3] = 1;
        packet[8] = uint8_t(header + partial);
        return true;
    }
    // A padding packet holds six bytes at least.
    if (partial < 6)
        return false;
    unsigned char* frames = packet + payload + 4;
    std::copy(frames + partial, packet + size, frames);
    packet[payload + 2] = 0;
    packet[payload + 3] = 1;
    const size_t kept = size - partial;
    packet[4] = uint8_t((kept - 6) >> 8);
    packet[5] = uint8_t(kept - 6);
    unsigned char* padding = packet + kept;
    padding[0] = 0;
    padding[1] = 0;
    padding[2] = 1;
    padding[3] = 0xBE;
    padding[4] = uint8_t((partial - 6) >> 8);
    padding[5] = uint8_t(partial - 6);
    std::fill(padding + 6, padding + partial, 0xFF);
    return true;
}

// Whether a packet in MPEG-2's form carries a presentation time.
bool presentsTime(const unsigned char* packet, size_t size)
{
    return (packet[6] & 0xC0) == 0x80 && (packet[7] & 0x80) && size >= 14;
}

// Hands each whole packet of a pack to `handle`, with its size.
void forEachPacket(unsigned char* pack, const std::function<void(unsigned char*, size_t)>& handle)
{
    if (!startCode(pack, 0xBA) || (pack[4] & 0xC0) != 0x40)
        return;
    size_t at = 14 + (pack[13] & 0x07);
    while (at + 9 <= SectorBytes && pack[at] == 0 && pack[at + 1] == 0 && pack[at + 2] == 1) {
        unsigned char* packet = &pack[at];
        const size_t size = 6 + (size_t(packet[4]) << 8 | packet[5]);
        if (at + size > SectorBytes)
            return;
        handle(packet, size);
        at += size;
    }
}

// A packet made padding: a reader passes over it.
void leaveOut(unsigned char* packet, size_t size)
{
    packet[3] = 0xBE;
    std::fill(packet + 6, packet + size, 0xFF);
}

// Moves the clock of the packs it is handed onto the title's timeline. A cell authored apart may store sound
// from before its first picture that reaches back over the end of the cell before's sound; the packets of it
// are left out (made padding), as a player stops the earlier sound's decoding only where it ends, so that
// each sound stream's times only go on.
class PackPlacer {
public:
    void setShift(int64_t shift) { m_shift = shift; }

    void place(unsigned char* pack)
    {
        if (!startCode(pack, 0xBA) || (pack[4] & 0xC0) != 0x40)
            return;
        moveClock(&pack[4], m_shift);
        forEachPacket(pack, [this](unsigned char* packet, size_t size) { placePacket(packet, size); });
    }

private:
    // Where a sound stream has got to on the timeline, and whether its packets are being left out.
    struct SoundReach {
        int64_t end = std::numeric_limits<int64_t>::min();
        bool leftOut = false;
    };

    void placePacket(unsigned char* packet, size_t size)
    {
        if (!timedStream(packet[3]) || (packet[6] & 0xC0) != 0x80)
            return;
        const unsigned times = packet[7] >> 6;
        const bool presented = presentsTime(packet, size);
        const std::optional<unsigned> sound = soundStream(packet, size);
        // Only AC-3 and DTS packets say where their frames start, so only they can be left out cleanly.
        if (sound && *sound >= 0x80 && *sound <= 0x8F) {
            SoundReach& reach = m_sounds[*sound];
            if (presented) {
                const int64_t start = int64_t(DvdAccess::presentationTime(&packet[9])) + m_shift;
                const bool wasLeftOut = reach.leftOut;
                reach.leftOut = start < reach.end && (start < reach.end - MaxSoundOverlapTicks || wasLeftOut);
                // The first packet kept after some left out begins at its first whole frame.
                if (wasLeftOut && !reach.leftOut && !startsAtWholeFrame(packet, size))
                    reach.leftOut = true;
                if (!reach.leftOut)
                    reach.end = start + soundTicks(packet);
            }
            if (reach.leftOut) {
                leaveOut(packet, size);
                return;
            }
        }
        if (presented)
            moveTime(&packet[9], m_shift);
        if (times == 0x03 && size >= 19)
            moveTime(&packet[14], m_shift);
    }

    int64_t m_shift = 0;
    std::map<unsigned, SoundReach> m_sounds;
};

// Leaves out of a copy that starts at a unit what of each AC-3 or DTS stream comes before its first whole frame
// there: the end of a frame begun before the unit, which a reader of the copy would take for a frame of its own,
// and so time every frame after it a frame late.
class SoundHeadCut {
public:
    void cut(unsigned char* pack)
    {
        forEachPacket(pack, [this](unsigned char* packet, size_t size) {
            const std::optional<unsigned> sound = soundStream(packet, size);
            if (!sound || *sound < 0x80 || *sound > 0x8F || m_begun.contains(*sound))
                return;
            if (presentsTime(packet, size) && startsAtWholeFrame(packet, size))
                m_begun.insert(*sound);
            else
                leaveOut(packet, size);
        });
    }

private:
    std::set<unsigned> m_begun; // the streams whose first whole frame the copy holds
};

// Copies one cell's units from its unit at sector `from`, placed by the shift `shiftFor` gives for the first one's
// start, or without a placer as they lie, each with its navigation pack, and with `headCut` the sound before each
// stream's first whole frame left out. Where the cell's pictures end, in its own clock; nullopt when a unit cannot be
// read or written.
std::optional<uint64_t> copyCell(dvd_file_t* file, const cell_playback_t& cell, uint32_t from,
    const std::function<int64_t(uint64_t)>& shiftFor, PackPlacer* placer, std::FILE* output,
    SoundHeadCut* headCut = nullptr)
{
    bool placed = false;
    uint64_t end = 0;
    for (uint32_t unit = from; unit <= cell.last_sector;) {
        const std::optional<Navigation> navigation = navigationAt(file, unit);
        if (!navigation) {
            logLine("no navigation pack at sector %u", unit);
            return std::nullopt;
        }
        const pci_gi_t& times = navigation->control.pci_gi;
        if (!placed && placer)
            placer->setShift(shiftFor(times.vobu_s_ptm));
        placed = true;
        end = std::max<uint64_t>(end, times.vobu_e_ptm);
        const uint32_t sectors = navigation->search.dsi_gi.vobu_ea;
        const uint32_t next = navigation->search.vobu_sri.next_vobu;
        const uint32_t following = next != SRI_END_OF_CELL ? unit + (next & 0x7FFFFFFF) : unit + sectors + 1;
        if (sectors > MaxUnitSectors || following <= unit) {
            logLine("the unit at sector %u does not chain to another", unit);
            return std::nullopt;
        }
        const uint32_t navigationSectors = placer ? 0 : 1;
        Sectors data = DvdAccess::readSectors(file, unit + 1 - navigationSectors, sectors + navigationSectors);
        if (data.size() != size_t(sectors + navigationSectors) * SectorBytes)
            return std::nullopt;
        for (size_t pack = 0; placer && pack < data.size(); pack += SectorBytes)
            placer->place(&data[pack]);
        for (size_t pack = 0; headCut && pack < data.size(); pack += SectorBytes)
            headCut->cut(&data[pack]);
        if (std::fwrite(data.data(), 1, data.size(), output) != data.size())
            return std::nullopt;
        unit = following;
    }
    return end;
}

// An MPEG-2 sequence end code: a reader that finds a picture's end only at the next start code has the last
// picture whole with it.
const std::vector<unsigned char> SequenceEnd = { 0x00, 0x00, 0x01, 0xB7 };

// A sector-sized pack with the pack header of `pack` (its clock and its rate, without stuffing), holding `payload` as a
// packet of stream `stream` without times when it is not empty, and padding.
Sectors framingPack(const unsigned char* pack, unsigned char stream, const std::vector<unsigned char>& payload)
{
    constexpr size_t PackHeader = 14, PacketHeader = 6;
    Sectors data(pack, pack + PackHeader);
    data.back() &= 0xF8;
    const auto packet = [&data](unsigned char id, const std::vector<unsigned char>& body) {
        data.insert(data.end(), { 0x00, 0x00, 0x01, id, uint8_t(body.size() >> 8), uint8_t(body.size() & 0xFF) });
        data.insert(data.end(), body.begin(), body.end());
    };
    if (!payload.empty()) {
        std::vector<unsigned char> body = { 0x81, 0x00, 0x00 }; // an MPEG-2 packet header without times
        body.insert(body.end(), payload.begin(), payload.end());
        packet(stream, body);
    }
    packet(0xBE, std::vector<unsigned char>(SectorBytes - data.size() - PacketHeader, 0xFF));
    return data;
}

// How many bytes an AC-3 frame takes whose header starts at `frame`, or 0 when it is none a DVD may hold: 48 kHz, at
// most 448 kbit/s, which fits a pack with room to spare.
size_t ac3FrameBytes(const unsigned char* frame)
{
    static constexpr uint16_t Words[] = { 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448, 512, 640, 768, 896 };
    const unsigned code = frame[4] & 0x3F;
    if (frame[0] != 0x0B || frame[1] != 0x77 || (frame[4] >> 6) != 0 || code / 2 >= std::size(Words))
        return 0;
    return size_t(Words[code / 2]) * 2;
}

// How many bytes a DTS frame takes whose header starts at `frame`, or 0 when it is none that fits a pack: a DVD's
// frames of 1536 kbit/s, the most it holds, take 2013 bytes.
size_t dtsFrameBytes(const unsigned char* frame)
{
    constexpr size_t MostBytes = 2013;
    if (frame[0] != 0x7F || frame[1] != 0xFE || frame[2] != 0x80 || frame[3] != 0x01)
        return 0;
    const size_t bytes = (size_t(frame[5] & 0x03) << 12 | size_t(frame[6]) << 4 | frame[7] >> 4) + 1;
    return bytes <= MostBytes ? bytes : 0;
}

// How many bytes of a frame of the sound stream `sound` (AC-3, 0x80 to 0x87, or DTS, 0x88 to 0x8F) its header tells,
// once `bytes` hold as much of it as the header takes: nothing while they hold less, 0 when they hold no frame.
std::optional<size_t> soundFrameBytes(unsigned sound, const std::vector<unsigned char>& bytes)
{
    const bool dts = sound >= 0x88;
    if (bytes.size() < (dts ? 8 : 5))
        return std::nullopt;
    return dts ? dtsFrameBytes(bytes.data()) : ac3FrameBytes(bytes.data());
}

// Sectors of a title read for its first sound frame before giving up: the first units of any title hold its sound.
constexpr uint32_t SoundSearchSectors = 4 * MaxUnitSectors;

// The first whole frame of AC-3 or DTS stream `sound` (0x80 to 0x8F) that the cells `cells` play from `file` hold from
// sector `from` of the first, as its packets hold it from the first that starts a frame; empty when the first sectors
// searched hold none.
std::vector<unsigned char> firstSoundFrame(
    dvd_file_t* file, std::span<const cell_playback_t> cells, uint32_t from, unsigned sound)
{
    std::vector<unsigned char> bytes;
    uint32_t searched = 0;
    for (const cell_playback_t& cell : cells) {
        if (searched >= SoundSearchSectors)
            break;
        if (!cellPlays(cell))
            continue;
        for (uint32_t sector = std::max(cell.first_sector, from);
             sector <= cell.last_sector && searched < SoundSearchSectors; ++sector, ++searched) {
            const Sectors pack = DvdAccess::readSectors(file, sector, 1);
            if (pack.empty())
                return {};
            if (!startCode(pack.data(), 0xBA) || (pack[4] & 0xC0) != 0x40)
                continue;
            for (size_t at = 14 + (pack[13] & 0x07); at + 9 <= SectorBytes && startCode(&pack[at], pack[at + 3]);) {
                const unsigned char* packet = &pack[at];
                const size_t size = 6 + (size_t(packet[4]) << 8 | packet[5]);
                if (at + size > SectorBytes)
                    break;
                at += size;
                const size_t payload = 9 + size_t(packet[8]);
                if (soundStream(packet, size) != sound || payload + 4 > size)
                    continue;
                // The pointer to the packet's first frame counts from the byte after it, from 1.
                const size_t pointer = size_t(packet[payload + 2]) << 8 | packet[payload + 3];
                const size_t from = payload + 3 + pointer;
                if (bytes.empty() && (packet[payload + 1] == 0 || pointer == 0 || from >= size))
                    continue;
                bytes.insert(bytes.end(), packet + (bytes.empty() ? from : payload + 4), packet + size);
                const std::optional<size_t> frameBytes = soundFrameBytes(sound, bytes);
                if (frameBytes == size_t(0))
                    return {};
                if (frameBytes && bytes.size() >= *frameBytes) {
                    bytes.resize(*frameBytes);
                    return bytes;
                }
            }
        }
    }
    return {};
}

// A title to copy, and the file its copy goes to.
struct CopyEnds {
    DvdAccess::OpenedTitle opened;
    OutputFile out;
};

// Title `title` of the DVD at `path` with its cells and files, and `output` opened for writing; nullopt when either
// cannot be opened.
std::optional<CopyEnds> openCopy(const std::string& path, unsigned title, const std::string& output)
{
    DvdAccess::OpenedTitle opened = DvdAccess::openTitle(path, title);
    if (!opened.dvd || !opened.chain || !opened.chain->cell_playback || !opened.file)
        return std::nullopt;
    OutputFile out(std::fopen(output.c_str(), "wb"));
    if (!out) {
        logLine("cannot write %s", output.c_str());
        return std::nullopt;
    }
    return CopyEnds { std::move(opened), std::move(out) };
}

} // namespace

bool copyTitleStream(const std::string& path, unsigned title, const std::string& output)
{
    std::optional<CopyEnds> ends = openCopy(path, title, output);
    if (!ends)
        return false;
    const DvdAccess::OpenedTitle& opened = ends->opened;
    const OutputFile& out = ends->out;
    // The title's timeline starts at its first cell's clock; each cell after it starts where the one before
    // ended and was held for its still time, as a player plays them: the copy's picture stays on the cell's last
    // picture until the next one's time, its sound silent after the cell's own.
    std::optional<uint64_t> origin;
    int64_t playedTicks = 0;
    PackPlacer placer;
    const pgc_t& chain = *opened.chain;
    for (int i = 0; i < chain.nr_of_cells; ++i) {
        const cell_playback_t& cell = chain.cell_playback[i];
        if (!cellPlays(cell))
            continue;
        uint64_t cellStart = 0;
        const auto shiftFor = [&](uint64_t start) {
            cellStart = start;
            origin = origin.value_or(start);
            return int64_t(*origin) + playedTicks - int64_t(start);
        };
        const std::optional<uint64_t> end
            = copyCell(opened.file.get(), cell, cell.first_sector, shiftFor, &placer, out.get());
        if (!end && std::ferror(out.get()))
            return false;
        // Where the title's files end before its cells do, the copy ends with them, as a player stops there.
        if (!end) {
            logLine("the files of the title end in its cell %d; the copy ends there", i + 1);
            break;
        }
        playedTicks += std::max<int64_t>(0, int64_t(*end) - int64_t(cellStart)) + int64_t(DvdAccess::stillTicks(cell));
    }
    return std::fflush(out.get()) == 0 && !std::ferror(out.get());
}

bool copyFramedTitleStream(const std::string& path, unsigned title, const std::string& output,
    std::optional<unsigned> spareSound, uint32_t fromSector)
{
    std::optional<CopyEnds> ends = openCopy(path, title, output);
    if (!ends)
        return false;
    const DvdAccess::OpenedTitle& opened = ends->opened;
    const OutputFile& out = ends->out;
    // The copy starts in the cell that plays the unit there, counted in the title's cells as they play.
    const pgc_t& chain = *opened.chain;
    const std::span<const cell_playback_t> cells(chain.cell_playback, chain.nr_of_cells);
    const std::optional<DvdAccess::CellSector> from = DvdAccess::cellSector(cells, fromSector);
    const uint32_t start = from ? from->sector : 0;
    const auto first = from ? cells.begin() + ptrdiff_t(from->cell) : cells.end();
    if (first == cells.end() || !navigationAt(opened.file.get(), start)) {
        logLine("no unit of the title starts at its sector %u", fromSector);
        return false;
    }
    // The framing packs take the pack header of the copy's first pack: its clock and its rate.
    const Sectors head = DvdAccess::readSectors(opened.file.get(), start, 1);
    if (head.empty() || !startCode(head.data(), 0xBA) || (head[4] & 0xC0) != 0x40) {
        logLine("the title's sector %u holds no pack", fromSector);
        return false;
    }
    const auto write
        = [&out](const Sectors& data) { return std::fwrite(data.data(), 1, data.size(), out.get()) == data.size(); };
    if (!write(framingPack(head.data(), 0xE0, {})))
        return false;
    if (spareSound) {
        const std::vector<unsigned char> frame
            = firstSoundFrame(opened.file.get(), { first, cells.end() }, start, *spareSound);
        if (frame.empty()) {
            logLine("the copy's first sectors hold no frame of its sound 0x%X", *spareSound);
            return false;
        }
        // The private stream's header: the sound's number, one frame, which starts at the first byte after it.
        std::vector<unsigned char> payload = { uint8_t(*spareSound), 0x01, 0x00, 0x01 };
        payload.insert(payload.end(), frame.begin(), frame.end());
        if (!write(framingPack(head.data(), 0xBD, payload)))
            return false;
    }
    const auto asItLies = [](uint64_t) { return int64_t(0); };
    // A copy from the title's start holds every frame whole.
    SoundHeadCut headCut;
    for (auto cell = first; cell != cells.end(); ++cell) {
        if (!cellPlays(*cell))
            continue;
        if (!copyCell(opened.file.get(), *cell, cell == first ? start : cell->first_sector, asItLies, nullptr,
                out.get(), fromSector ? &headCut : nullptr)) {
            if (std::ferror(out.get()))
                return false;
            logLine("the files of the title end in its cell %d; the copy ends there", int(cell - cells.begin()) + 1);
            break;
        }
    }
    return write(framingPack(head.data(), 0xE0, SequenceEnd)) && std::fflush(out.get()) == 0 && !std::ferror(out.get());
}
