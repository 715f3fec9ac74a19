/*
 * Opens a disc and the files of one title, and takes apart the sectors read from them. openTitle
 * goes from the disc through the video manager to the title set, its program chain and its video
 * files, each step needing the one before. readSectors supplies whole sectors, forEachPacket
 * splits them into packets, and takePictureBytes passes on the picture payload. playedSector and
 * cellSector convert between disc sectors and the order of play, and must agree on which cells
 * play and how many sectors each has. The rest decodes single fields.
 */
#include "DvdAccess.h"
#include "PictureFields.h"

#include "platform/RegularFile.h"

#include <cstdarg>
#include <cstdio>

#include <sys/stat.h>

namespace DvdAccess {

namespace {

void logVa(const char* format, va_list args)
{
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
}

void readerLog(void*, dvd_logger_level_t, const char* format, va_list args)
{
    logVa(format, args);
}

// Sends the library's own messages through logVa, so they reach standard error like logLine's and
// stay out of the description on standard output.
const dvd_logger_cb readerLogger = { readerLog };

} // namespace

void logLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logVa(format, args);
    va_end(args);
}

Dvd open(const std::string& path)
{
    logLine("Opening %s", path.c_str());
    // The structure library loses its reader state on a path that does not exist.
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0) {
        logLine("%s does not exist", path.c_str());
        return nullptr;
    }
    // libdvdread opens the structure files without asking what they are, and a FIFO among them would keep
    // it waiting for ever.
    if (!RegularFile::isDiscOfFiles(path)) {
        logLine("%s holds something that is no regular file", path.c_str());
        return nullptr;
    }
    Dvd dvd(DVDOpen2(nullptr, &readerLogger, path.c_str()));
    if (!dvd)
        logLine("No DVD structure could be opened at %s", path.c_str());
    return dvd;
}

// The high four bits are the tens: 0x59 gives 5 * 10 + 9 = 59.
uint32_t fromBcd(uint8_t value)
{
    return uint32_t(value >> 4) * 10 + (value & 0x0f);
}

// Looks up the title's first part, which names a program chain by number, then that chain in the
// set's table. Both numbers count from 1 and come from the disc, so each is checked before it
// becomes an index. The result points into `vts` and lives no longer than it.
const pgc_t* firstProgramChain(const ifo_handle_t& vts, unsigned titleInSet)
{
    const vts_ptt_srpt_t* parts = vts.vts_ptt_srpt;
    const pgcit_t* chains = vts.vts_pgcit;
    if (!parts || !chains || titleInSet < 1 || titleInSet > parts->nr_of_srpts)
        return nullptr;
    const ttu_t& title = parts->title[titleInSet - 1];
    if (title.nr_of_ptts < 1 || !title.ptt)
        return nullptr;
    const unsigned chain = title.ptt[0].pgcn;
    if (chain < 1 || chain > chains->nr_of_pgci_srp)
        return nullptr;
    return chains->pgci_srp[chain - 1].pgc;
}

OpenedTitle openTitle(const std::string& path, unsigned title)
{
    OpenedTitle opened;
    opened.dvd = open(path);
    opened.vmg = Ifo(opened.dvd ? ifoOpen(opened.dvd.get(), 0) : nullptr);
    const ifo_handle_t* vmg = opened.vmg.get();
    if (!vmg || !vmg->tt_srpt || !vmg->tt_srpt->title || title < 1 || title > vmg->tt_srpt->nr_of_srpts) {
        logLine("The disc has no title %u", title);
        return {};
    }
    const title_info_t& info = vmg->tt_srpt->title[title - 1];
    // When the set or its chain is missing, `file` stays null while the disc and manager stay
    // open, so a caller has to test `chain` and `file` as well as `dvd`.
    opened.vts = Ifo(ifoOpen(opened.dvd.get(), info.title_set_nr));
    opened.chain = opened.vts ? firstProgramChain(*opened.vts, info.vts_ttn) : nullptr;
    if (opened.chain)
        opened.file = TitleFile(DVDOpenFile(opened.dvd.get(), info.title_set_nr, DVD_READ_TITLE_VOBS));
    return opened;
}

Sectors readSectors(dvd_file_t* file, uint32_t first, uint32_t count)
{
    Sectors data(size_t(count) * DVD_VIDEO_LB_LEN);
    // A short read counts as a failure, so no caller sees the zeroed remainder of the buffer as
    // disc data.
    if (count == 0 || DVDReadBlocks(file, int(first), count, data.data()) != ssize_t(count))
        return {};
    return data;
}

void forEachPacket(const Sectors& data, const std::function<void(const unsigned char*, size_t)>& take)
{
    for (size_t sector = 0; sector + SectorBytes <= data.size(); sector += SectorBytes) {
        const unsigned char* pack = &data[sector];
        // A sector that does not open with an MPEG-2 pack header is passed over; the top bits 01
        // in the fifth byte tell MPEG-2 from MPEG-1.
        if (!startCode(pack, 0xBA) || (pack[4] & 0xC0) != 0x40)
            continue;
        // The pack header takes 14 bytes plus up to seven stuffing bytes, counted in the low three
        // bits of its last byte.
        size_t at = 14 + (pack[13] & 0x07);
        while (at + 6 <= SectorBytes && pack[at] == 0 && pack[at + 1] == 0 && pack[at + 2] == 1) {
            // The length field leaves out the six bytes up to its own end: 0x07EC is 2028, so the
            // packet takes 2034 bytes and, starting at 14, ends exactly at 2048. One that would
            // run past the sector ends the walk of that sector only.
            const size_t size = 6 + (size_t(pack[at + 4]) << 8 | pack[at + 5]);
            if (at + size > SectorBytes)
                break;
            take(pack + at, size);
            at += size;
        }
    }
}

void takePictureBytes(const unsigned char* packet, size_t size, PictureFields& pictures)
{
    if (packet[3] != 0xE0 || size < 9)
        return;
    // Byte 8 gives the length of the optional header fields after the first nine bytes: with 10
    // there, the picture data starts at byte 19.
    const size_t payload = 9 + size_t(packet[8]);
    if (payload < size)
        pictures.take(packet + payload, size - payload);
}

bool startCode(const unsigned char* at, unsigned char id)
{
    return at[0] == 0 && at[1] == 0 && at[2] == 1 && at[3] == id;
}

bool cellPlays(const cell_playback_t& cell)
{
    return cell.block_type != BLOCK_TYPE_ANGLE_BLOCK || cell.block_mode == BLOCK_MODE_FIRST_CELL;
}

namespace {

// Both ends belong to the cell, so 100 to 109 is 10 sectors. A cell that ends before it starts
// counts as none instead of wrapping.
uint64_t cellSectors(const cell_playback_t& cell)
{
    return cell.last_sector >= cell.first_sector ? uint64_t(cell.last_sector) + 1 - cell.first_sector : 0;
}

} // namespace

// `sector` must not lie before its cell's first sector, or the subtraction wraps. With cells
// 500-509 and 100-119, sector 105 of the second gives 5 + 10 = 15.
uint64_t playedSector(std::span<const cell_playback_t> cells, size_t cell, uint32_t sector)
{
    uint64_t played = sector - cells[cell].first_sector;
    for (size_t i = 0; i < cell; ++i)
        played += cellPlays(cells[i]) ? cellSectors(cells[i]) : 0;
    return played;
}

// The reverse of playedSector: for cells 500-509 and 100-119, 15 passes the first cell's 10
// sectors, and the remaining 5 lead to sector 105 of the second.
std::optional<CellSector> cellSector(std::span<const cell_playback_t> cells, uint64_t played)
{
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cellPlays(cells[i]))
            continue;
        if (played < cellSectors(cells[i]))
            return CellSector { i, uint32_t(cells[i].first_sector + played) };
        played -= cellSectors(cells[i]);
    }
    return std::nullopt;
}

uint64_t frameTicks(const dvd_time_t& time)
{
    // The two high bits of the frames name the rate: 1 for 25 frames a second, 3 for 29.97.
    return (time.frame_u >> 6) == 1 ? 3600 : 3003;
}

uint64_t stillTicks(const cell_playback_t& cell)
{
    constexpr uint8_t EndlessStill = 0xFF;
    constexpr uint64_t TicksPerSecond = 90000;
    return cell.still_time == EndlessStill ? 0 : cell.still_time * TicksPerSecond;
}

// The 33 bits are spread over five bytes as 3, 8, 7, 8 and 7, with marker bits between that the
// shifts and the mask drop. The bytes 21 00 05 BF 21 (hex) give 65536 + 24448 + 16 = 90000, one
// second.
uint64_t presentationTime(const unsigned char* at)
{
    return uint64_t(at[0] >> 1 & 0x07) << 30 | uint64_t(at[1]) << 22 | uint64_t(at[2] >> 1) << 15 | uint64_t(at[3]) << 7
        | uint64_t(at[4] >> 1);
}

} // namespace DvdAccess
