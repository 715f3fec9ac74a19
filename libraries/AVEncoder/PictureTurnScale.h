#pragma once

extern "C" {
#include <libavutil/frame.h>
}

namespace AVEncoder {

// A decoded picture turned clockwise by `turn` degrees (0, 90, 180 or 270) and then scaled to `width` x
// `height`, as a new full-range YUV 4:2:0 frame (what a JPEG holds); a picture in limited range is
// stretched to full range. Null when the picture is not 8-bit planar YUV without alpha, or memory fails.
AVFrame* turnedAndScaled(const AVFrame& picture, int turn, int width, int height);

// The width that keeps the proportions of a `width` x `height` picture at `newHeight`, rounded to the
// nearest pixel as ffmpeg's scale filter does for a width of -1.
int proportionalWidth(int width, int height, int newHeight);

} // namespace AVEncoder
