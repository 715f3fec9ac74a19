#include "Discid/DiscidApi.h"

#include <dvdread/dvd_reader.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace {

struct DvdCloser {
    void operator()(dvd_reader_t* dvd) const { DVDClose(dvd); }
};

// The structure library would otherwise write its messages to the terminal.
void quiet(void*, dvd_logger_level_t, const char*, va_list) { }
const dvd_logger_cb quietLogger = { quiet };

} // namespace

int GetDvdDiscId(const char* path, char* id)
{
    // The structure library loses its reader state on a path that does not exist.
    struct stat status;
    if (!path || !id || ::stat(path, &status) != 0)
        return DISCID_FAILED;
    std::unique_ptr<dvd_reader_t, DvdCloser> dvd(DVDOpen2(nullptr, &quietLogger, path));
    unsigned char digest[16];
    // A digest of the structure files (VIDEO_TS.IFO and those of the title sets).
    if (!dvd || DVDDiscID(dvd.get(), digest) != 0)
        return DISCID_FAILED;
    for (int i = 0; i < 16; ++i)
        std::snprintf(id + 2 * i, 3, "%02x", digest[i]);
    return DISCID_OK;
}
