#include "DisplayRotation.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

#include <cmath>
#include <cstdint>

namespace AVEncoder {

std::optional<int> uprightTurn(const AVStream* stream)
{
    size_t size = 0;
    const auto* matrix
        = reinterpret_cast<const int32_t*>(av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size));
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    // A negative determinant of the picture's 2x2 part is a mirror image.
    if (double(matrix[0]) * matrix[4] - double(matrix[1]) * matrix[3] < 0)
        return std::nullopt;
    const double counterClockwise = av_display_rotation_get(matrix);
    if (std::isnan(counterClockwise))
        return std::nullopt;
    // Rounded and brought into [0, 360) as ffmpeg does before it picks its turn.
    double clockwise = -std::round(counterClockwise);
    clockwise -= 360 * std::floor(clockwise / 360 + 0.9 / 360);
    for (const int turn : { 0, 90, 180, 270, 360 }) {
        if (std::fabs(clockwise - turn) < 1.0)
            return turn % 360;
    }
    return std::nullopt;
}

} // namespace AVEncoder
