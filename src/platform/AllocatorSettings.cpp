#include "platform/AllocatorSettings.h"

#include <malloc.h>

namespace AllocatorSettings {

void KeepFreedMemoryForReuse()
{
    // Setting either threshold by hand also ends glibc's own raising of the map threshold, so both are set.
    mallopt(M_TRIM_THRESHOLD, TrimThresholdBytes);
    mallopt(M_MMAP_THRESHOLD, MapThresholdBytes);
}

void HandBackFreedMemory()
{
    malloc_trim(0);
}

} // namespace AllocatorSettings
