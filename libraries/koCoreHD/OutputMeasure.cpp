/*
 * Reads a finished output packet by packet, widening a time range for each stream, then turns the
 * ranges into seconds and keeps the longest for picture and for sound. Nothing is decoded; packet
 * times and durations are enough.
 */
#include "OutputMeasure.h"

#include "LocalMedia/LocalInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace KoCoreHD {

namespace {

struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// The times one stream's packets cover, in its own time base.
struct StreamTimes {
    // The extremes are swapped so that the first packet's time replaces both; an untouched end
    // marks a stream without timed packets, whose range must not be subtracted.
    int64_t first = std::numeric_limits<int64_t>::max();
    int64_t end = std::numeric_limits<int64_t>::min();

    bool any() const { return end != std::numeric_limits<int64_t>::min(); }
};

std::optional<double> longest(std::optional<double> kept, double seconds)
{
    return kept ? std::max(*kept, seconds) : seconds;
}

} // namespace

OutputSpans measureOutput(const std::string& path)
{
    // The file is the run's own output: nothing it names may be opened besides it.
    const LocalInput::Input context = LocalInput::open(path);
    if (!context)
        return {};
    const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    if (!packet)
        return {};
    std::vector<StreamTimes> times;
    while (av_read_frame(context.get(), packet.get()) >= 0) {
        const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (at != AV_NOPTS_VALUE) {
            // Grown as stream indices turn up, since some demuxers add streams while reading.
            times.resize(std::max(times.size(), size_t(packet->stream_index) + 1));
            StreamTimes& stream = times[size_t(packet->stream_index)];
            stream.first = std::min(stream.first, at);
            stream.end = std::max(stream.end, at + std::max<int64_t>(packet->duration, 0));
        }
        av_packet_unref(packet.get());
    }
    OutputSpans spans;
    for (size_t i = 0; i < times.size() && i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        // An attached picture is cover art that libavformat lists as a video stream, and would
        // otherwise count as the output's picture.
        if (!times[i].any() || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        // Only the distance counts, not where the stream starts: in a time base of 1/1000, a range
        // from 500 to 10500 lasts 10 s.
        const double seconds = double(times[i].end - times[i].first) * av_q2d(stream->time_base);
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            spans.picture = longest(spans.picture, seconds);
        else if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            spans.sound = longest(spans.sound, seconds);
    }
    return spans;
}

} // namespace KoCoreHD
