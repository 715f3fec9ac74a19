#pragma once

#include <QImage>

#include <cstdint>

// The frames the module hands out: one block holding a complete BMP file whose pixel rows can be painted
// in place through a QImage, so that a frame is never copied after it is drawn.
namespace BmpFrame {

// A new frame of width x height (both positive, within the module's limit) and its byte count; the
// block is released with std::free.
uint8_t* allocate(int width, int height, int32_t& count);

// The frame's pixels as an RGB32 image that paints into the block; valid while the block lives.
QImage pixels(uint8_t* frame, int width, int height);

} // namespace BmpFrame
