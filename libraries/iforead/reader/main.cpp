// velt-disc-reader: reads the title structure of one DVD with libdvdread and writes its description to
// standard output, its diagnostic lines to standard error. The disc modules run it as a child, so that a
// damaged disc that makes libdvdread fault or ask for absurd amounts of memory ends this program, never
// the one that asked. Exit status 0 with a description, 1 without, 2 for a wrong call.

#include "DvdStructureRead.h"

#include <cstdio>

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
    if (argc != 2) {
        std::fputs("usage: velt-disc-reader PATH\n", stderr);
        return 2;
    }
    limitResources();
    const std::optional<DiscStructure::Disc> disc = readDvdStructure(argv[1]);
    if (!disc)
        return 1;
    const std::string description = DiscStructure::serialise(*disc);
    return std::fwrite(description.data(), 1, description.size(), stdout) == description.size()
            && std::fflush(stdout) == 0
        ? 0
        : 1;
}
