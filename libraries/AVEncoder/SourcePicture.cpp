#include "SourcePicture.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <memory>
#include <sys/stat.h>

namespace AVEncoder {

namespace {

struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

} // namespace

std::optional<SourcePicture> readSourcePicture(const std::string& path, int stream)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* opened = nullptr;
    const int error = avformat_open_input(&opened, ("file:" + path).c_str(), nullptr, &options);
    av_dict_free(&options);
    if (error < 0)
        return std::nullopt;
    std::unique_ptr<AVFormatContext, InputCloser> context(opened);
    if (avformat_find_stream_info(context.get(), nullptr) < 0 || stream < 0 || unsigned(stream) >= context->nb_streams
        || context->start_time == AV_NOPTS_VALUE)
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
