#include "platform/AllocatorSettings.h"

#include <malloc.h>

#include <cstdlib>
#include <mutex>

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

void HandBackThreadHeap()
{
    // The threshold is the process's: one thread at a time lowers it for the block below and sets it back.
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    mallopt(M_TRIM_THRESHOLD, 0);
    // A block this large is no small cached block: freeing it merges it with the free memory around it and
    // makes the library trim the heap it lies in, this thread's. Written through, it is not optimised away.
    constexpr size_t MergingBlockBytes = 128 * 1024;
    auto* block = static_cast<volatile char*>(std::malloc(MergingBlockBytes));
    if (block) {
        block[0] = 0;
        std::free(const_cast<char*>(block));
    }
    mallopt(M_TRIM_THRESHOLD, TrimThresholdBytes);
}

} // namespace AllocatorSettings
