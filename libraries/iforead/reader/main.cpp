// velt-disc-reader: reads the title structure of one DVD with libdvdread, or with a title number where
// that title's files hold its picture and sound, or with a title number and a number of milliseconds where a
// read of the title that starts there lands, and writes its description to standard output, its
// diagnostic lines to standard error. The disc modules run it as a child, so that a
// damaged disc that makes libdvdread fault or ask for absurd amounts of memory ends this program, never
// the one that asked. Exit status 0 with a description, 1 without, 2 for a wrong call.

#include "DvdStructureRead.h"
#include "TitleLandingRead.h"
#include "TitleSpansRead.h"

#include <cstdio>
#include <cstdlib>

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

} // namespace

int main(int argc, char** argv)
{
    char* end = nullptr;
    const unsigned long title = argc >= 3 ? std::strtoul(argv[2], &end, 10) : 0;
    const bool titled = argc >= 3 && *end == '\0' && title >= 1 && title <= DiscStructure::MaxTitles;
    const unsigned long long at = argc == 4 ? std::strtoull(argv[3], &end, 10) : 0;
    if (argc < 2 || argc > 4 || (argc >= 3 && !titled)
        || (argc == 4 && (*end != '\0' || argv[3][0] < '0' || argv[3][0] > '9'))) {
        std::fputs("usage: velt-disc-reader PATH [TITLE [MILLISECONDS]]\n", stderr);
        return 2;
    }
    limitResources();
    std::string description;
    if (argc == 4) {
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
