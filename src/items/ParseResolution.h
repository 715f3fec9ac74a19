#pragma once

#include <cstdint>

namespace TVideoConverter {
class TVideoData;
struct TTarget;
} // namespace TVideoConverter

// The output picture size that target.Resolution stands for. Digits around a lower-case "x" give the
// two numbers (720 by 480 when either is 0 or missing); no "x" gives 0 by 0. Any other character
// ("keep origin") gives the source size: the crop size when cropping is on, else the first video
// stream's size, else 0 by 0.
void ParseResolution(
    const TVideoConverter::TVideoData& item, const TVideoConverter::TTarget& target, int32_t& width, int32_t& height);
