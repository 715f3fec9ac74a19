/*
 * Opens a media file through LocalInput, gathers what libavformat knows of it into an owned C++
 * model, then copies that model into one C block for the caller. describeFile turns away what
 * cannot be converted and describes the streams one after another; Packer lays out an accepted
 * model. The container's duration has to be settled before the streams, because it is their
 * fallback. Unknown numbers end as 0 and unknown texts as null pointers. The caller gives the
 * block back through freeProbeResult.
 */
#include "MediaProbe.h"

#include "DisplayRotation.h"
#include "LocalMedia/LocalInput.h"
#include "PlaylistCheck.h"
#include "ProgressParser.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace AVEncoder {

namespace {

using Text = std::optional<std::string>;

// Demuxers that show any text as a picture of its characters: a text file read by them is no media.
constexpr std::string_view TextDemuxers[] = { "tty", "bin", "xbin", "adf", "idf" };
// Demuxers of segment playlists, which the engine may read only in part.
constexpr std::string_view PlaylistDemuxers[] = { "hls" };

// Bounds of what a real file can hold; a value outside them comes from a damaged or forged header.
constexpr int32_t MaxPictureSide = 32768;
constexpr int32_t MaxChannels = 512;
constexpr int32_t MaxSampleRate = 10'000'000;
constexpr double MinFrameRate = 0.001;
constexpr double MaxFrameRate = 1000;
// Thirty days, or 2,592,000 seconds; plausibleDuration turns anything longer into 0.
constexpr double MaxDuration = 30 * 24 * 3600.0;

// One stream before packing. The texts are owned here, and the text pointers inside `numbers` stay
// null until Packer points them into the result block.
struct StreamModel {
    AVEncoderStream numbers {};
    Text codecLongName, codecName, codecTag, language, frameRateText, aspectRatio, pixelFormat;
};

struct ProbeModel {
    Text format, formatShortName;
    double duration = 0;
    int64_t bitRate = 0;
    std::vector<StreamModel> streams;
};

// A null and an empty string both become "no text", so the packed result holds a null pointer
// where a text would be empty.
Text text(const char* value)
{
    return value && *value ? Text(value) : std::nullopt;
}

// The first key that exists decides, even when its value is empty: the later keys are then not
// tried. With flags of 0 the lookup ignores case but wants the whole key.
Text tag(const AVDictionary* metadata, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (const AVDictionaryEntry* entry = av_dict_get(metadata, key, nullptr, 0))
            return text(entry->value);
    }
    return std::nullopt;
}

int32_t streamType(const AVStream* stream)
{
    switch (stream->codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        // A cover picture is no video to convert.
        return (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) ? AVENCODER_STREAM_OTHER : AVENCODER_STREAM_VIDEO;
    case AVMEDIA_TYPE_AUDIO:
        return AVENCODER_STREAM_AUDIO;
    case AVMEDIA_TYPE_SUBTITLE:
        return AVENCODER_STREAM_SUBTITLE;
    default:
        return AVENCODER_STREAM_OTHER;
    }
}

// Seconds that a recording can last; anything else (NaN, negative, months) is unknown.
double plausibleDuration(double seconds)
{
    return seconds > 0 && seconds <= MaxDuration ? seconds : 0;
}

template <size_t Count> bool isOneOf(const char* name, const std::string_view (&names)[Count])
{
    return name && std::find(std::begin(names), std::end(names), std::string_view(name)) != std::end(names);
}

// Writes at most three decimals and drops the trailing zeros: 30000/1001 gives "29.970" and then
// "29.97", while 50/2 gives "25.000", then "25." and at last "25". The denominator must not be
// zero, which describeVideo checks before it calls.
std::string rateText(AVRational rate)
{
    if (rate.den == 1)
        return std::to_string(rate.num);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", av_q2d(rate));
    std::string result = buffer;
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.')
        result.pop_back();
    return result;
}

// Takes the stream's own length first, then the tag, then the container's. A length of 180000 in a
// time base of 1/90000 is 2 seconds. A stream's own length beyond the limit gives 0 at once and
// does not fall back to the container's.
double streamDuration(const AVStream* stream, double containerDuration)
{
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return plausibleDuration(double(stream->duration) * av_q2d(stream->time_base));
    // Matroska keeps the stream lengths as statistics tags.
    if (const Text clock = tag(stream->metadata, { "DURATION", "DURATION-eng" })) {
        // A tag that does not parse as a clock time falls through to the container's duration.
        if (const auto seconds = parseClock(*clock))
            return plausibleDuration(*seconds);
    }
    return containerDuration;
}

// The rate in the codec parameters wins over the statistics tags. A tag without leading digits
// reads as 0, and a negative one is raised to 0, which stands for unknown.
int64_t streamBitRate(const AVStream* stream)
{
    if (stream->codecpar->bit_rate > 0)
        return stream->codecpar->bit_rate;
    if (const Text bps = tag(stream->metadata, { "BPS", "BPS-eng" }))
        return std::max<int64_t>(0, std::strtoll(bps->c_str(), nullptr, 10));
    return 0;
}

void describeVideo(AVFormatContext* context, AVStream* stream, StreamModel& model)
{
    const AVCodecParameters* parameters = stream->codecpar;
    model.numbers.rotation = displayTurn(stream).clockwise;
    // A picture turned by a quarter shows its stored height across, and its pixels' shape turned as well.
    const bool sideways = isSideways(model.numbers.rotation);
    model.numbers.width = sideways ? parameters->height : parameters->width;
    model.numbers.height = sideways ? parameters->width : parameters->height;
    // A rate that is unknown or outside the bounds leaves the number at 0 and its text null, so
    // the two are either both set or both missing.
    const AVRational rate = av_guess_frame_rate(context, stream, nullptr);
    if (rate.num > 0 && rate.den > 0 && av_q2d(rate) >= MinFrameRate && av_q2d(rate) <= MaxFrameRate) {
        model.numbers.frameRate = av_q2d(rate);
        model.frameRateText = rateText(rate);
    }
    if (parameters->width > 0 && parameters->height > 0) {
        // An unknown pixel shape comes back with a zero numerator, which would make the aspect
        // ratio meaningless; such pixels are taken as square.
        AVRational sample = av_guess_sample_aspect_ratio(context, stream, nullptr);
        if (sample.num <= 0 || sample.den <= 0)
            sample = { 1, 1 };
        int width = 0;
        int height = 0;
        // The shape shown is the stored size times the pixel shape: 720x576 with pixels of 16:15
        // gives 11520:8640, reduced to 4:3. The products are 64-bit because a damaged header can
        // hold sizes whose product overflows an int. Terms that stay above 1 << 20 after reduction
        // are approximated.
        av_reduce(&width, &height, int64_t(parameters->width) * sample.num, int64_t(parameters->height) * sample.den,
            1 << 20);
        // The pixel shape applies to the stored picture, so the turn comes last: a stored 16:9
        // becomes 9:16.
        if (sideways)
            std::swap(width, height);
        model.aspectRatio = std::to_string(width) + ":" + std::to_string(height);
    }
    model.pixelFormat = text(av_get_pix_fmt_name(AVPixelFormat(parameters->format)));
}

bool within(int32_t value, int32_t largest)
{
    return value > 0 && value <= largest;
}

// A picture without a size or a sound without channels or rate cannot be converted: such a stream is
// reported as neither video nor audio, with its numbers cleared, so that no caller takes it for one.
void refuseImpossibleSizes(StreamModel& model)
{
    // Works on the finished numbers, so it has to run after the sizes, channels and rate are
    // filled in. The codec names, language, duration and bit rate of a refused stream are kept.
    AVEncoderStream& numbers = model.numbers;
    const bool impossibleVideo = numbers.type == AVENCODER_STREAM_VIDEO
        && !(within(numbers.width, MaxPictureSide) && within(numbers.height, MaxPictureSide));
    const bool impossibleAudio = numbers.type == AVENCODER_STREAM_AUDIO
        && !(within(numbers.channels, MaxChannels) && within(numbers.sampleRate, MaxSampleRate));
    if (!impossibleVideo && !impossibleAudio)
        return;
    numbers.type = AVENCODER_STREAM_OTHER;
    numbers.width = numbers.height = numbers.channels = numbers.sampleRate = numbers.rotation = 0;
    numbers.frameRate = 0;
    model.frameRateText = model.aspectRatio = model.pixelFormat = std::nullopt;
}

bool isConvertible(const StreamModel& stream)
{
    return stream.numbers.type == AVENCODER_STREAM_VIDEO || stream.numbers.type == AVENCODER_STREAM_AUDIO;
}

// Builds the model of one stream. `indexOfKind` is its place among the streams of its media type,
// while the id is its place in the whole file.
StreamModel describeStream(AVFormatContext* context, AVStream* stream, int32_t indexOfKind, double containerDuration)
{
    const AVCodecParameters* parameters = stream->codecpar;
    StreamModel model;
    model.numbers.id = stream->index;
    model.numbers.type = streamType(stream);
    model.numbers.index = indexOfKind;
    if (parameters->codec_id != AV_CODEC_ID_NONE) {
        // An id the library has no descriptor for leaves both codec names empty.
        if (const AVCodecDescriptor* descriptor = avcodec_descriptor_get(parameters->codec_id)) {
            model.codecLongName = text(descriptor->long_name ? descriptor->long_name : descriptor->name);
            model.codecName = text(descriptor->name);
        }
    }
    if (parameters->codec_tag != 0) {
        char fourcc[AV_FOURCC_MAX_STRING_SIZE] = {};
        model.codecTag = text(av_fourcc_make_string(fourcc, parameters->codec_tag));
    }
    model.language = tag(stream->metadata, { "language" });
    model.numbers.duration = streamDuration(stream, containerDuration);
    model.numbers.bitRate = streamBitRate(stream);
    // This asks for the media type of the codec, not the reported type, so a cover picture gets
    // its size and pixel format too although it is reported as neither video nor audio.
    if (parameters->codec_type == AVMEDIA_TYPE_VIDEO) {
        describeVideo(context, stream, model);
    } else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO) {
        model.numbers.channels = parameters->ch_layout.nb_channels;
        model.numbers.sampleRate = parameters->sample_rate;
    }
    refuseImpossibleSizes(model);
    return model;
}

// Returns nothing as soon as one check fails. The demuxer's name is known only once the file is
// open, so the text and playlist checks follow the opening.
std::optional<ProbeModel> describeFile(const char* path)
{
    const LocalInput::Input context = LocalInput::open(path);
    if (!context || context->nb_streams == 0)
        return std::nullopt;
    const char* demuxer = context->iformat->name;
    if (isOneOf(demuxer, TextDemuxers))
        return std::nullopt;
    if (isOneOf(demuxer, PlaylistDemuxers) && !playlistIsWhole(path))
        return std::nullopt;

    ProbeModel model;
    model.format = text(context->iformat->long_name ? context->iformat->long_name : context->iformat->name);
    model.formatShortName = text(context->iformat->name);
    // The container's duration counts in units of AV_TIME_BASE, a millionth of a second, unlike a
    // stream's, which counts in its own time base.
    if (context->duration != AV_NOPTS_VALUE && context->duration > 0)
        model.duration = plausibleDuration(double(context->duration) / AV_TIME_BASE);
    model.bitRate = context->bit_rate > 0 ? context->bit_rate : 0;

    // A missing type starts at 0, and the old count is the index: video, audio, cover picture,
    // audio get 0, 0, 1, 1.
    std::map<AVMediaType, int32_t> kindCounts;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream* stream = context->streams[i];
        // Counted per media type as ffmpeg counts "0:v:N": cover pictures are video streams there.
        const int32_t indexOfKind = kindCounts[stream->codecpar->codec_type]++;
        model.streams.push_back(describeStream(context.get(), stream, indexOfKind, model.duration));
    }
    // Runs after refuseImpossibleSizes has changed the types, so a file whose only video has no
    // size is refused here, as is one that holds nothing but subtitles.
    if (std::none_of(model.streams.begin(), model.streams.end(), isConvertible))
        return std::nullopt;
    return model;
}

// Rounds up to the strictest alignment of the platform's basic types, which is a power of two as
// the mask requires. With an alignment of 16, a size of 40 becomes 48 and 48 stays 48.
size_t aligned(size_t size)
{
    return (size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
}

// Lays the description out as one block: the record, the stream pointers, the streams, then the texts.
class Packer {
public:
    // Keeps a reference to the model, which therefore has to outlive the packer.
    explicit Packer(const ProbeModel& model)
        : m_model(model)
    {
    }

    // Computes the offsets of all areas first, allocates once and then fills the areas in. The
    // pointers in the result lead back into the same block, so a single free releases everything,
    // and the block must not be copied elsewhere byte by byte. Returns null when the memory cannot
    // be had.
    AVEncoderProbeResult* pack()
    {
        const size_t count = m_model.streams.size();
        const size_t pointersAt = aligned(sizeof(AVEncoderProbeResult));
        const size_t streamsAt = aligned(pointersAt + count * sizeof(AVEncoderStream*));
        // The texts follow the last stream directly, since characters need no alignment.
        const size_t textsAt = streamsAt + count * sizeof(AVEncoderStream);
        // The zeroed memory leaves any field that is not set below at 0 or null.
        m_block = static_cast<char*>(std::calloc(1, textsAt + textSize()));
        if (!m_block)
            return nullptr;
        m_nextText = m_block + textsAt;

        auto* result = reinterpret_cast<AVEncoderProbeResult*>(m_block);
        auto** pointers = reinterpret_cast<AVEncoderStream**>(m_block + pointersAt);
        auto* streams = reinterpret_cast<AVEncoderStream*>(m_block + streamsAt);
        result->format = put(m_model.format);
        result->formatShortName = put(m_model.formatShortName);
        result->duration = m_model.duration;
        result->bitRate = m_model.bitRate;
        result->streamCount = uint32_t(count);
        result->streams = count ? pointers : nullptr;
        for (size_t i = 0; i < count; ++i) {
            const StreamModel& model = m_model.streams[i];
            AVEncoderStream& stream = streams[i];
            // The whole record is assigned before the texts are placed; done afterwards, it would
            // overwrite their pointers with the model's nulls.
            stream = model.numbers;
            stream.codecLongName = put(model.codecLongName);
            stream.codecName = put(model.codecName);
            stream.codecTag = put(model.codecTag);
            stream.language = put(model.language);
            stream.frameRateText = put(model.frameRateText);
            stream.aspectRatio = put(model.aspectRatio);
            stream.pixelFormat = put(model.pixelFormat);
            pointers[i] = &stream;
        }
        return result;
    }

private:
    // Counts the terminating zero as well; a missing text takes no room.
    static size_t sizeOf(const Text& value) { return value ? value->size() + 1 : 0; }

    // Has to count the same texts that pack() places. One placed there but left out here would be
    // written past the end of the block.
    size_t textSize() const
    {
        size_t size = sizeOf(m_model.format) + sizeOf(m_model.formatShortName);
        for (const StreamModel& stream : m_model.streams) {
            for (const Text* value : { &stream.codecLongName, &stream.codecName, &stream.codecTag, &stream.language,
                     &stream.frameRateText, &stream.aspectRatio, &stream.pixelFormat })
                size += sizeOf(*value);
        }
        return size;
    }

    // Copies a text with its terminating zero to the next free place and moves that place on. It
    // makes no check of the room left, relying on textSize().
    const char* put(const Text& value)
    {
        if (!value)
            return nullptr;
        char* start = m_nextText;
        std::memcpy(start, value->c_str(), value->size() + 1);
        m_nextText += value->size() + 1;
        return start;
    }

    const ProbeModel& m_model;
    char* m_block = nullptr;
    char* m_nextText = nullptr;
};

} // namespace

// A null or empty path gives null, the same answer as a file that is refused or memory that runs
// out.
AVEncoderProbeResult* probeMedia(const char* path)
{
    if (!path || !*path)
        return nullptr;
    const std::optional<ProbeModel> model = describeFile(path);
    return model ? Packer(*model).pack() : nullptr;
}

// Clears the caller's pointer after freeing, so a second call with the same variable frees null,
// which does nothing.
void freeProbeResult(AVEncoderProbeResult** result)
{
    if (!result)
        return;
    std::free(*result);
    *result = nullptr;
}

} // namespace AVEncoder
