#include "SourcePicture.h"

#include "LocalMedia/LocalInput.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace AVEncoder {

std::optional<SourcePicture> readSourcePicture(const std::string& path, int stream)
{
    const LocalInput::Input context = LocalInput::open(path);
    if (!context || stream < 0 || unsigned(stream) >= context->nb_streams || context->start_time == AV_NOPTS_VALUE)
        return std::nullopt;
    const AVStream* picture = context->streams[stream];
    const char* format = av_get_pix_fmt_name(AVPixelFormat(picture->codecpar->format));
    if (picture->codecpar->codec_type != AVMEDIA_TYPE_VIDEO || !format || picture->start_time == AV_NOPTS_VALUE)
        return std::nullopt;
    // As the ffmpeg program places the stream: its start less the file's, in the program's time unit.
    const int64_t start = av_rescale_q(picture->start_time, picture->time_base, AV_TIME_BASE_Q);
    return SourcePicture { format, start - context->start_time };
}

} // namespace AVEncoder
