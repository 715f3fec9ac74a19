#include "platform/AllocatorSettings.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <vector>

// Blocks below the map threshold come from the heap; freed at the heap's top, they stay with the process
// while the threshold for trimming it is not reached, until they are handed back.
TEST(AllocatorSettings, FreedMemoryKeptForReuseLeavesTheHeapWhenHandedBack)
{
    AllocatorSettings::KeepFreedMemoryForReuse();
    constexpr size_t BlockBytes = 4096;
    constexpr size_t Blocks = 4096;
    std::vector<void*> blocks;
    blocks.reserve(Blocks);
    for (size_t i = 0; i < Blocks; ++i)
        blocks.push_back(std::malloc(BlockBytes));
    const size_t heapInUse = mallinfo2().arena;
    for (void* block : blocks)
        std::free(block);
    EXPECT_GE(mallinfo2().arena, heapInUse) << "the freed blocks are kept for reuse";

    AllocatorSettings::HandBackFreedMemory();
    EXPECT_LT(mallinfo2().arena, heapInUse - BlockBytes * Blocks / 2);
}
