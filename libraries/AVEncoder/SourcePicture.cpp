#include "SourcePicture.h"

#include "LocalMedia/LocalInput.h"

#include <string_view>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace AVEncoder {

namespace {

// ffmpeg's name of a colour property: empty where the file gives none, nothing where the file gives a value
// that no option of the program takes.
std::optional<std::string> named(const char* name, bool unspecified)
{
    if (unspecified)
        return std::string();
    if (!name || std::string_view(name).starts_with("reserved"))
        return std::nullopt;
    return std::string(name);
}

} // namespace

std::optional<SourcePicture> readSourcePicture(const std::string& path, int stream)
{
    const LocalInput::Input context = LocalInput::open(path);
    if (!context || stream < 0 || unsigned(stream) >= context->nb_streams || context->start_time == AV_NOPTS_VALUE)
        return std::nullopt;
    const AVStream* picture = context->streams[stream];
    const AVCodecParameters& codec = *picture->codecpar;
    const char* format = av_get_pix_fmt_name(AVPixelFormat(codec.format));
    if (codec.codec_type != AVMEDIA_TYPE_VIDEO || !format || picture->start_time == AV_NOPTS_VALUE)
        return std::nullopt;
    const auto range = named(av_color_range_name(codec.color_range), codec.color_range == AVCOL_RANGE_UNSPECIFIED);
    const auto primaries
        = named(av_color_primaries_name(codec.color_primaries), codec.color_primaries == AVCOL_PRI_UNSPECIFIED);
    const auto transfer = named(av_color_transfer_name(codec.color_trc), codec.color_trc == AVCOL_TRC_UNSPECIFIED);
    const auto matrix = named(av_color_space_name(codec.color_space), codec.color_space == AVCOL_SPC_UNSPECIFIED);
    if (!range || !primaries || !transfer || !matrix)
        return std::nullopt;
    // As the ffmpeg program places the stream: its start less the file's, in the program's time unit.
    const int64_t start = av_rescale_q(picture->start_time, picture->time_base, AV_TIME_BASE_Q);
    return SourcePicture { format, codec.width, codec.height, start - context->start_time,
        { *range, *primaries, *transfer, *matrix } };
}

} // namespace AVEncoder
