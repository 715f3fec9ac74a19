// velt-disc-reader: reads the title structure of one DVD with libdvdread, or with a title number where
// that title's files hold its picture and sound, or with a title number and a number of milliseconds where a
// read of the title that starts there lands, and writes its description to standard output, its
// diagnostic lines to standard error. With a title number, "--stream" and a file, it copies the title's
// program stream into the file instead, each cell at its place on the title's timeline; with "--framed-stream", as
// the disc holds it, framed for mencoder, and after the file the number of an AC-3 or DTS stream whose first frame
// mencoder is to spend, or "--from" and the sector of the unit where the copy starts (TitleStreamCopy.h). With a title
// number, "--pictures" and two numbers of milliseconds, it writes the fields each picture of that stretch of the title
// shows, a line for each navigation unit as soon as it is read, so that the asker sees the read go on. The disc modules
// run it as a child, so that a damaged disc that makes libdvdread fault or ask for absurd amounts of memory ends this
// program, never the one that asked. Exit status 0 with a description, 1 without, 2 for a wrong call.

#include "DvdStructureRead.h"
#include "TitleLandingRead.h"
#include "TitlePicturesRead.h"
#include "TitleSpansRead.h"
#include "TitleStreamCopy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <sys/resource.h>

namespace {

// Far more than any real disc's structure files need; an absurd request fails here instead of taking the
// machine's memory. The address sanitizer reserves its shadow memory up front, so builds with it go
// without the limit.
constexpr rlim_t MemoryLimit = rlim_t(1) << 30;

void limitResources()
{
#ifndef __SANITIZE_ADDRESS__
    const rlimit memory { MemoryLimit, MemoryLimit };
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    // A disc that makes the reader fault is expected; it leaves no core file behind.
    const rlimit core { 0, 0 };
    ::setrlimit(RLIMIT_CORE, &core);
}

// A number (of milliseconds, of a sector), digits only.
bool readNumber(const char* text, unsigned long long& number)
{
    char* end = nullptr;
    number = std::strtoull(text, &end, 10);
    return text[0] >= '0' && text[0] <= '9' && *end == '\0';
}

// Each unit's line goes out as it is read.
bool writeLine(const std::string& line)
{
    return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fflush(stdout) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    char* end = nullptr;
    // A stream's copy names its title as a description of the title does.
    const bool framed = argc >= 5 && argc <= 7 && std::strcmp(argv[3], "--framed-stream") == 0;
    const bool stream = framed || (argc == 5 && std::strcmp(argv[3], "--stream") == 0);
    // An AC-3 or DTS stream's number, 128 to 143.
    const unsigned long spareSound = framed && argc == 6 ? std::strtoul(argv[5], &end, 10) : 0;
    const bool spareRead = !framed || argc != 6 || (*end == '\0' && spareSound >= 0x80 && spareSound <= 0x8F);
    unsigned long long fromSector = 0;
    const bool fromRead = !framed || argc != 7
        || (std::strcmp(argv[5], "--from") == 0 && readNumber(argv[6], fromSector)
            && fromSector <= std::numeric_limits<uint32_t>::max());
    if (!spareRead || !fromRead) {
        std::fputs("usage: velt-disc-reader PATH TITLE --framed-stream FILE [SOUND_STREAM | --from SECTOR]\n", stderr);
        return 2;
    }
    const bool pictures = argc == 6 && std::strcmp(argv[3], "--pictures") == 0;
    unsigned long long from = 0, to = 0;
    if (pictures && (!readNumber(argv[4], from) || !readNumber(argv[5], to))) {
        std::fputs("usage: velt-disc-reader PATH TITLE --pictures FROM_MS TO_MS\n", stderr);
        return 2;
    }
    const int named = stream || pictures ? 3 : argc;
    const unsigned long title = named >= 3 ? std::strtoul(argv[2], &end, 10) : 0;
    const bool titled = named >= 3 && *end == '\0' && title >= 1 && title <= DiscStructure::MaxTitles;
    const unsigned long long at = named == 4 ? std::strtoull(argv[3], &end, 10) : 0;
    if (named < 2 || named > 4 || (named >= 3 && !titled)
        || (named == 4 && (*end != '\0' || argv[3][0] < '0' || argv[3][0] > '9'))) {
        std::fputs(
            "usage: velt-disc-reader PATH [TITLE [MILLISECONDS | --stream FILE | --framed-stream FILE [SOUND_STREAM | "
            "--from SECTOR] | --pictures FROM_MS TO_MS]]\n",
            stderr);
        return 2;
    }
    limitResources();
    if (framed) {
        const std::optional<unsigned> sound = spareSound ? std::optional<unsigned>(spareSound) : std::nullopt;
        return copyFramedTitleStream(argv[1], unsigned(title), argv[4], sound, uint32_t(fromSector)) ? 0 : 1;
    }
    if (stream)
        return copyTitleStream(argv[1], unsigned(title), argv[4]) ? 0 : 1;
    if (pictures) {
        bool written = true;
        const bool read
            = readTitlePictures(argv[1], unsigned(title), from, to, [&written](const std::vector<uint8_t>& fields) {
                  written = written && writeLine(DiscStructure::serialise(DiscStructure::UnitPictures { fields }));
              });
        return read && written && writeLine(DiscStructure::closingLine()) ? 0 : 1;
    }
    std::string description;
    if (named == 4) {
        const std::optional<DiscStructure::Landing> landing = readTitleLanding(argv[1], unsigned(title), at);
        if (!landing)
            return 1;
        description = DiscStructure::serialise(*landing);
    } else if (title > 0) {
        const std::optional<DiscStructure::TitleSpans> spans = readTitleSpans(argv[1], unsigned(title));
        if (!spans)
            return 1;
        description = DiscStructure::serialise(*spans);
    } else {
        const std::optional<DiscStructure::Disc> disc = readDvdStructure(argv[1]);
        if (!disc)
            return 1;
        description = DiscStructure::serialise(*disc);
    }
    return std::fwrite(description.data(), 1, description.size(), stdout) == description.size()
            && std::fflush(stdout) == 0
        ? 0
        : 1;
}
