#pragma once

#include <cstdint>

// Where the pixel rows of a BMP file start, as its file header says; -1 when the bytes hold no BMP file
// header or the offset lies outside them.
int32_t BmpPixelOffset(const uint8_t* bytes, int32_t count);
