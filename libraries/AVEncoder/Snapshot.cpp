#include "Snapshot.h"

#include "DisplayRotation.h"
#include "LocalMedia/LocalInput.h"
#include "PictureTurnScale.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdio>
#include <memory>

namespace AVEncoder {

namespace {

struct CodecContextFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using Codec = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;

// One picture is far below what a thumbnail needs in quality steps; 3 keeps it close to the source.
constexpr int JpegQuality = 3;

// The stream the map names, as ffmpeg counts them; null when it names none or no video.
AVStream* chosenStream(AVFormatContext& input, const SnapshotRequest& request)
{
    AVStream* stream = nullptr;
    if (request.streamId) {
        if (unsigned(*request.streamId) < input.nb_streams)
            stream = input.streams[*request.streamId];
    } else if (request.videoIndex) {
        int left = *request.videoIndex;
        for (unsigned i = 0; i < input.nb_streams && !stream; ++i) {
            if (input.streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && left-- == 0)
                stream = input.streams[i];
        }
    }
    if (!stream || stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO
        || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return nullptr;
    return stream;
}

Codec openDecoder(const AVStream& stream, bool mpeg2)
{
    const AVCodec* decoder
        = mpeg2 ? avcodec_find_decoder_by_name("mpeg2video") : avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder)
        return nullptr;
    Codec context(avcodec_alloc_context3(decoder));
    if (!context || avcodec_parameters_to_context(context.get(), stream.codecpar) < 0)
        return nullptr;
    context->pkt_timebase = stream.time_base;
    // Several thumbnails are made at once, each wanting one picture soon: frame threads would only delay it.
    context->thread_count = 1;
    if (avcodec_open2(context.get(), decoder, nullptr) < 0)
        return nullptr;
    return context;
}

// ffmpeg seeks an input to the key picture before the time (counted from the file's start time) and then
// drops every picture before it. Returns the time in the stream's units, or none without a seek.
std::optional<int64_t> seekTo(AVFormatContext& input, const AVStream& stream, uint32_t seconds)
{
    if (seconds == 0)
        return std::nullopt;
    int64_t time = int64_t(seconds) * AV_TIME_BASE;
    if (input.start_time != AV_NOPTS_VALUE)
        time += input.start_time;
    // Where packets carry decoding times, a stream with delayed pictures would land after the time:
    // ffmpeg seeks a little earlier then, and so does this.
    int64_t seekTime = time;
    if (!(input.iformat->flags & AVFMT_SEEK_TO_PTS)) {
        for (unsigned i = 0; i < input.nb_streams; ++i) {
            if (input.streams[i]->codecpar->video_delay) {
                seekTime -= 3 * AV_TIME_BASE / 23;
                break;
            }
        }
    }
    // A failed seek reads from the start, as ffmpeg does.
    avformat_seek_file(&input, -1, INT64_MIN, seekTime, seekTime, 0);
    return av_rescale_q(time, AV_TIME_BASE_Q, stream.time_base);
}

bool early(const AVFrame& frame, const std::optional<int64_t>& from)
{
    return from && frame.best_effort_timestamp != AV_NOPTS_VALUE && frame.best_effort_timestamp < *from;
}

// The first picture at or after `from`; null when the stream ends without one.
Frame firstPicture(
    AVFormatContext& input, const AVStream& stream, AVCodecContext& decoder, const std::optional<int64_t>& from)
{
    Packet packet(av_packet_alloc());
    Frame frame(av_frame_alloc());
    if (!packet || !frame)
        return nullptr;
    bool draining = false;
    while (true) {
        if (!draining) {
            const int read = av_read_frame(&input, packet.get());
            if (read < 0) {
                draining = true;
                avcodec_send_packet(&decoder, nullptr);
            } else {
                // A damaged packet is skipped, as ffmpeg skips it.
                if (packet->stream_index == stream.index)
                    avcodec_send_packet(&decoder, packet.get());
                av_packet_unref(packet.get());
            }
        }
        while (true) {
            const int received = avcodec_receive_frame(&decoder, frame.get());
            if (received == AVERROR_EOF)
                return nullptr;
            if (received < 0)
                break;
            if (!early(*frame, from))
                return frame;
            av_frame_unref(frame.get());
        }
        if (draining)
            return nullptr;
    }
}

bool writeJpeg(const AVFrame& picture, const std::string& path)
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!encoder)
        return false;
    Codec context(avcodec_alloc_context3(encoder));
    if (!context)
        return false;
    context->width = picture.width;
    context->height = picture.height;
    context->pix_fmt = AVPixelFormat(picture.format);
    context->color_range = AVCOL_RANGE_JPEG;
    context->time_base = { 1, 25 };
    context->flags |= AV_CODEC_FLAG_QSCALE;
    context->global_quality = FF_QP2LAMBDA * JpegQuality;
    if (avcodec_open2(context.get(), encoder, nullptr) < 0)
        return false;
    Frame frame(av_frame_clone(&picture));
    Packet packet(av_packet_alloc());
    if (!frame || !packet)
        return false;
    frame->quality = context->global_quality;
    frame->pts = 0;
    if (avcodec_send_frame(context.get(), frame.get()) < 0 || avcodec_send_frame(context.get(), nullptr) < 0
        || avcodec_receive_packet(context.get(), packet.get()) < 0)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(packet->data, 1, size_t(packet->size), file) == size_t(packet->size);
    if (std::fclose(file) != 0 || !written) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace

SnapshotOutcome takeSnapshot(const SnapshotRequest& request)
{
    const LocalInput::Input input = LocalInput::open(request.input);
    if (!input)
        return SnapshotOutcome::NotHandled;
    AVStream* stream = chosenStream(*input, request);
    if (!stream)
        return SnapshotOutcome::NotHandled;
    const DisplayTurn turn = displayTurn(stream);
    if (!turn.onlyTurned)
        return SnapshotOutcome::NotHandled;
    const Codec decoder = openDecoder(*stream, request.mpeg2Decoder);
    if (!decoder)
        return SnapshotOutcome::NotHandled;
    for (unsigned i = 0; i < input->nb_streams; ++i)
        input->streams[i]->discard = input->streams[i] == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    const std::optional<int64_t> from = seekTo(*input, *stream, request.seekSeconds);
    const Frame picture = firstPicture(*input, *stream, *decoder, from);
    if (!picture)
        return SnapshotOutcome::NoPicture;
    const bool sideways = isSideways(turn.clockwise);
    const int shownWidth = sideways ? picture->height : picture->width;
    const int shownHeight = sideways ? picture->width : picture->height;
    const int width = proportionalWidth(shownWidth, shownHeight, request.height);
    const Frame scaled(turnedAndScaled(*picture, turn.clockwise, width, request.height));
    if (!scaled || !writeJpeg(*scaled, request.output))
        return SnapshotOutcome::NotHandled;
    return SnapshotOutcome::Written;
}

} // namespace AVEncoder
