#pragma once

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <dvdread/ifo_types.h>

#include <memory>
#include <string>

// What the disc reader's reads share: the disc opened with its checks, and the program chain that plays a
// title. Diagnostic lines go to standard error.
namespace DvdAccess {

struct DvdCloser {
    void operator()(dvd_reader_t* dvd) const { DVDClose(dvd); }
};
struct IfoCloser {
    void operator()(ifo_handle_t* ifo) const { ifoClose(ifo); }
};
using Dvd = std::unique_ptr<dvd_reader_t, DvdCloser>;
using Ifo = std::unique_ptr<ifo_handle_t, IfoCloser>;

void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The DVD at `path` (a drive's device node or mount point, a DVD folder or VIDEO_TS itself, or an image);
// null when the path does not exist, a folder holds anything but regular files, or no DVD structure opens.
Dvd open(const std::string& path);

// The number of two binary-coded decimal digits.
uint32_t fromBcd(uint8_t value);

// The first program chain of a title of a title set, or null when the title set does not describe it.
const pgc_t* firstProgramChain(const ifo_handle_t& vts, unsigned titleInSet);

} // namespace DvdAccess
