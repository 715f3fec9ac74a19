#pragma once

#include <QImage>

#include <cstdint>

// The frames the module hands out: one block holding a complete BMP file whose pixel rows can be painted
// in place through a QImage, so that a frame is never copied after it is drawn.
namespace BmpFrame {

// A frame of width x height (both positive, within the module's limit) and its byte count: a spare block
// of the same size when one is kept, else a new one; its pixels are left as they were.
uint8_t* allocate(int width, int height, int32_t& count);

// Gives a frame back. A few are kept as spares for the next frames: a frame is several megabytes, and
// handing each back to the allocator makes it map, fault in and zero a new block for every frame.
void release(uint8_t* frame);

// Frees the spares (when no job is left to use them).
void releaseSpares();

// The frame's pixels as an RGB32 image that paints into the block; valid while the block lives.
QImage pixels(uint8_t* frame, int width, int height);

} // namespace BmpFrame
