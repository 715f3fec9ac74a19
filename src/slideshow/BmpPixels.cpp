#include "slideshow/BmpPixels.h"

namespace {

// "BM", the file size, two reserved words, then the pixel offset.
constexpr int32_t FileHeaderSize = 14;
constexpr int32_t PixelOffsetAt = 10;

} // namespace

int32_t BmpPixelOffset(const uint8_t* bytes, int32_t count)
{
    if (!bytes || count < FileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return -1;
    uint32_t offset = 0;
    for (int i = 0; i < 4; ++i)
        offset |= uint32_t(bytes[PixelOffsetAt + i]) << (8 * i);
    return offset >= uint32_t(FileHeaderSize) && offset <= uint32_t(count) ? int32_t(offset) : -1;
}
