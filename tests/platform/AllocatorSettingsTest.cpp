#include "platform/AllocatorSettings.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <thread>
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

// A thread's heap keeps what the thread freed at its top also after HandBackFreedMemory, which trims only the
// main heap's top; the thread hands it back itself as it ends its work.
TEST(AllocatorSettings, AThreadHandsBackWhatItsOwnHeapKeptFree)
{
    AllocatorSettings::KeepFreedMemoryForReuse();
    constexpr size_t BlockBytes = 4096;
    constexpr size_t Blocks = 4096;
    size_t keptAfterTrim = 0;
    size_t afterHandBack = 0;
    std::thread([&] {
        std::vector<void*> blocks;
        blocks.reserve(Blocks);
        for (size_t i = 0; i < Blocks; ++i)
            blocks.push_back(std::malloc(BlockBytes));
        for (void* block : blocks)
            std::free(block);
        AllocatorSettings::HandBackFreedMemory();
        keptAfterTrim = mallinfo2().arena;
        AllocatorSettings::HandBackThreadHeap();
        afterHandBack = mallinfo2().arena;
    }).join();
    EXPECT_LT(afterHandBack, keptAfterTrim - BlockBytes * Blocks / 2);
}
