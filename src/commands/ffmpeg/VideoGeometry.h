#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct Video;
namespace TVideoConverter {
class TVideoData;
}

namespace ConverterCmd {

// What the picture geometry of a conversion reads of an item.
struct VideoGeometryInput {
    QString resolution; // the target's Resolution
    QString targetAspect; // the target's AspectRate ("16x9"): the shape the target frame is shown at
    bool expand = false; // bars fill the target frame around the picture (AutoExpand)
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
    // The shape the output is shown at ("-aspect"): the frame's with bars, else the scaled picture's, so
    // that the picture keeps the source's proportions; the target's own text ("16:9") when the shapes agree.
    // Empty when the target's aspect is no pair of whole numbers.
    QString displayAspect;
};

enum class GeometryErrors {
    Log, // the reason of a failure goes to the diagnostic log
    Quiet, // for a step that asks ahead of the one that reports
};

// The scale and frame sizes for the input. A fixed target size is rounded down to multiples of 4 and
// the picture keeps the source's (or the crop's) displayed proportions inside it: in square pixels, or,
// when bars keep the frame and the target names its aspect, in the frame's pixels as that aspect shows
// them (a 720x576 frame shown at 16:9 has wide pixels). A source kept at its own size is raised to
// multiples of 4 and keeps its own pixels. Computed in 64 bits; none when the aspect text cannot be read,
// a fixed target size is incomplete or 0, or a side exceeds TargetText::MaxPictureSide.
std::optional<VideoGeometry> ComputeVideoGeometry(
    const VideoGeometryInput& input, GeometryErrors errors = GeometryErrors::Log);

// The input for a video item whose first video stream is `first`: its target, bars and crop.
VideoGeometryInput VideoGeometryInputOf(const TVideoConverter::TVideoData& item, const Video& first);

} // namespace ConverterCmd
