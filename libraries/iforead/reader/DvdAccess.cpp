#include "DvdAccess.h"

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

uint32_t fromBcd(uint8_t value)
{
    return uint32_t(value >> 4) * 10 + (value & 0x0f);
}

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

} // namespace DvdAccess
