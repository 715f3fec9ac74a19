#include "BmpFrame.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
// The pixels start two bytes after the headers, so that their rows are aligned for QImage; the header's
// pixel offset says where they are.
constexpr int PixelOffset = FileHeaderSize + InfoHeaderSize + 2;
constexpr int BitsPerPixel = 32;
constexpr int32_t PixelsPerMetre = 2835; // 72 dpi
// The writer gives frames back as fast as the transitions make them, so a few spares serve nearly all.
constexpr size_t MaxSpares = 4;

std::mutex spareLock;
std::vector<uint8_t*> spares;

int32_t frameCount(const uint8_t* frame)
{
    uint32_t count = 0;
    for (int i = 0; i < 4; ++i)
        count |= uint32_t(frame[2 + i]) << (8 * i);
    return int32_t(count);
}

uint8_t* takeSpare(int32_t count)
{
    std::lock_guard lock(spareLock);
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        if (frameCount(*it) == count) {
            uint8_t* frame = *it;
            spares.erase(it);
            return frame;
        }
    }
    return nullptr;
}

void put16(uint8_t*& at, uint16_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
    at += 2;
}

void put32(uint8_t*& at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
    at += 4;
}

} // namespace

namespace BmpFrame {

uint8_t* allocate(int width, int height, int32_t& count)
{
    const uint32_t pixelBytes = uint32_t(width) * uint32_t(height) * 4;
    count = int32_t(PixelOffset + pixelBytes);
    auto* frame = takeSpare(count);
    if (!frame)
        frame = static_cast<uint8_t*>(std::malloc(size_t(count)));
    if (!frame)
        return nullptr;
    std::memset(frame, 0, PixelOffset);
    uint8_t* at = frame;
    *at++ = 'B';
    *at++ = 'M';
    put32(at, uint32_t(count));
    put32(at, 0);
    put32(at, PixelOffset);
    put32(at, InfoHeaderSize);
    put32(at, uint32_t(width));
    // A negative height stores the rows top-down, as QImage keeps them.
    put32(at, uint32_t(-height));
    put16(at, 1);
    put16(at, BitsPerPixel);
    put32(at, 0); // no compression
    put32(at, pixelBytes);
    put32(at, PixelsPerMetre);
    put32(at, PixelsPerMetre);
    return frame;
}

void release(uint8_t* frame)
{
    if (!frame)
        return;
    {
        std::lock_guard lock(spareLock);
        if (spares.size() < MaxSpares) {
            spares.push_back(frame);
            return;
        }
    }
    std::free(frame);
}

void releaseSpares()
{
    std::vector<uint8_t*> freed;
    {
        std::lock_guard lock(spareLock);
        freed.swap(spares);
    }
    for (uint8_t* frame : freed)
        std::free(frame);
}

QImage pixels(uint8_t* frame, int width, int height)
{
    return QImage(frame + PixelOffset, width, height, width * 4, QImage::Format_RGB32);
}

} // namespace BmpFrame
