#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace ConverterCmd {

// What the picture geometry of the filter graph reads of an item.
struct VideoGeometryInput {
    QString resolution; // the target's Resolution
    QString sourceAspect; // the first video stream's display-aspect text
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    bool crop = false;
    int32_t cropWidth = 0;
    int32_t cropHeight = 0;
};

// The picture sizes of a conversion: the picture is scaled to scale and, with bars, centred in frame.
struct VideoGeometry {
    bool scaled = false; // a scale filter is needed (a fixed target, or sides that are no multiples of 4)
    int32_t scaleWidth = 0;
    int32_t scaleHeight = 0;
    int32_t frameWidth = 0; // never smaller than the scaled picture
    int32_t frameHeight = 0;
};

// The scale and frame sizes for the input: a fixed target size rounded down to multiples of 4 with the
// source's (or the crop's) proportions kept inside it, or the source kept at its own size raised to
// multiples of 4. Computed in 64 bits; none, with the reason in the diagnostic log, when the aspect text
// cannot be read, a fixed target size is incomplete or 0, or a side exceeds TargetText::MaxPictureSide.
std::optional<VideoGeometry> ComputeVideoGeometry(const VideoGeometryInput& input);

} // namespace ConverterCmd
