#include "DisplayRotation.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace AVEncoder {

namespace {

// The stream's display matrix where the libraries of this build keep it; null when the stream has none.
const int32_t* displayMatrix(const AVStream* stream)
{
    constexpr size_t MatrixSize = 9 * sizeof(int32_t);
#if LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(60, 29, 100)
    const AVPacketSideData* data = av_packet_side_data_get(
        stream->codecpar->coded_side_data, stream->codecpar->nb_coded_side_data, AV_PKT_DATA_DISPLAYMATRIX);
    if (!data || data->size < MatrixSize)
        return nullptr;
    return reinterpret_cast<const int32_t*>(data->data);
#else
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    return data && size >= MatrixSize ? reinterpret_cast<const int32_t*>(data) : nullptr;
#endif
}

} // namespace

DisplayTurn displayTurn(const int32_t* matrix)
{
    if (!matrix)
        return {};
    const double counterClockwise = av_display_rotation_get(matrix);
    if (!std::isfinite(counterClockwise))
        return { 0, false };
    // A negative determinant of the picture's 2x2 part is a mirror image, which the engine turns all the same.
    const bool mirrored = double(matrix[0]) * matrix[4] - double(matrix[1]) * matrix[3] < 0;
    // Rounded and brought into [0, 360) as the engine does before it picks its turn.
    double clockwise = -std::round(counterClockwise);
    clockwise -= 360 * std::floor(clockwise / 360 + 0.9 / 360);
    for (const int turn : { 0, 90, 180, 270, 360 }) {
        if (std::fabs(clockwise - turn) < 1.0)
            return { turn % 360, !mirrored };
    }
    return { 0, false };
}

DisplayTurn displayTurn(const AVStream* stream)
{
    return displayTurn(displayMatrix(stream));
}

} // namespace AVEncoder
