#pragma once

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <dvdread/ifo_types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class PictureFields;

// What the disc reader's reads share: the disc opened with its checks, and the program chain that plays a
// title. Diagnostic lines go to standard error.
namespace DvdAccess {

struct DvdCloser {
    void operator()(dvd_reader_t* dvd) const { DVDClose(dvd); }
};
struct IfoCloser {
    void operator()(ifo_handle_t* ifo) const { ifoClose(ifo); }
};
struct FileCloser {
    void operator()(dvd_file_t* file) const { DVDCloseFile(file); }
};
using Dvd = std::unique_ptr<dvd_reader_t, DvdCloser>;
using Ifo = std::unique_ptr<ifo_handle_t, IfoCloser>;
using TitleFile = std::unique_ptr<dvd_file_t, FileCloser>;
using Sectors = std::vector<unsigned char>;

inline constexpr size_t SectorBytes = DVD_VIDEO_LB_LEN;

void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The DVD at `path` (a drive's device node or mount point, a DVD folder or VIDEO_TS itself, or an image);
// null when the path does not exist, a folder holds anything but regular files, or no DVD structure opens.
Dvd open(const std::string& path);

// The number of two binary-coded decimal digits.
uint32_t fromBcd(uint8_t value);

// The first program chain of a title of a title set, or null when the title set does not describe it.
const pgc_t* firstProgramChain(const ifo_handle_t& vts, unsigned titleInSet);

// A title of the disc as it plays: its first program chain and its title set's video files, each null when
// the title set cannot be read; the disc and the structures stay open with them.
struct OpenedTitle {
    Dvd dvd;
    Ifo vmg;
    Ifo vts;
    const pgc_t* chain = nullptr;
    TitleFile file;
};

// Title `title` (1-based, among the disc's titles) of the DVD at `path`; null disc when the disc or the title
// cannot be opened, which is logged.
OpenedTitle openTitle(const std::string& path, unsigned title);

// Sectors [first, first + count) of a title set's video files; empty unless all of them are read.
Sectors readSectors(dvd_file_t* file, uint32_t first, uint32_t count);

// Each packet of sectors of MPEG-2 packs, from its start code, with its size.
void forEachPacket(const Sectors& data, const std::function<void(const unsigned char*, size_t)>& take);

// Hands the picture bytes of a packet of `size` bytes from its start code to `pictures`, when it is a packet of
// the picture stream.
void takePictureBytes(const unsigned char* packet, size_t size, PictureFields& pictures);

// Whether a start code with the id `id` begins at `at`.
bool startCode(const unsigned char* at, unsigned char id);

// Only the first angle of an angle block plays unless the viewer picks another.
bool cellPlays(const cell_playback_t& cell);

// A title's cells as they play count their sectors one cell after another, each from its first sector to its last,
// wherever the cell lies on the disc: a title may play a cell laid out before the ones it plays first. The place in
// that count of the disc's sector `sector` of `cells[cell]`, a cell that plays.
uint64_t playedSector(std::span<const cell_playback_t> cells, size_t cell, uint32_t sector);
// The cell (its place in `cells`) and the disc's sector at `played` in that count; nullopt past the last cell.
struct CellSector {
    size_t cell = 0;
    uint32_t sector = 0;
};
std::optional<CellSector> cellSector(std::span<const cell_playback_t> cells, uint64_t played);

// How long a frame of a playing time's rate lasts, in ticks of 90,000 a second.
uint64_t frameTicks(const dvd_time_t& time);

// How long a player holds a cell's last picture after the cell has played, in ticks of 90,000 a second: its still
// time; none for a still that lasts until the viewer moves on, which a conversion or a copy cannot wait for.
uint64_t stillTicks(const cell_playback_t& cell);

// The presentation time of a packet's header field at `at`, in ticks of 90,000 a second.
uint64_t presentationTime(const unsigned char* at);

} // namespace DvdAccess
