#pragma once

#include <sys/stat.h>

namespace AVEncoder {

// True for a regular file (links followed). FIFOs and devices can keep a reader waiting for ever, so the
// probe opens nothing else.
inline bool isRegularFile(const char* path)
{
    struct stat info { };
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace AVEncoder
