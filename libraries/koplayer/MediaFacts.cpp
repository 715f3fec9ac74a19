/*
 * Answers two questions about a source by reading it afresh on each call: which audio position a
 * stream number stands for, through libavformat, and how many bytes a DVD title takes, through the
 * disc reader. Failure shows as nullopt or 0.
 */
#include "MediaFacts.h"

#include "iforead/ChildDiscRead.h"

#include <algorithm>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

namespace KoPlayer {

namespace {

struct CloseInput {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
constexpr uint64_t DiscSectorBytes = 2048;

bool startsWith(const char* text, const char* prefix)
{
    return text && std::string(text).rfind(prefix, 0) == 0;
}

} // namespace

std::optional<int> audioPositionOfStream(const std::string& path, int streamNumber)
{
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) != 0)
        return std::nullopt;
    // Owned from here on, so every return below closes the input; a failed open has already freed
    // its context.
    const std::unique_ptr<AVFormatContext, CloseInput> context(opened);
    const char* name = context->iformat ? context->iformat->name : nullptr;
    if (!startsWith(name, "mpegts") && !startsWith(name, "asf"))
        return std::nullopt;
    if (context->nb_streams == 0)
        avformat_find_stream_info(context.get(), nullptr);
    int position = 0;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        if (context->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (int(i) == streamNumber)
            return position;
        // Counts audio streams only. With video at 0 and audio at 1 and 2, number 2 gives position
        // 1; the number of a video stream ends in nullopt.
        ++position;
    }
    return std::nullopt;
}

uint64_t dvdTitleBytes(const std::string& device, int titleNumber)
{
    // Read in the disc reader program: a damaged disc must not take the player down.
    const std::optional<DiscStructure::Disc> disc = DiscStructure::readInChild(device, {});
    if (!disc)
        return 0;
    // The test for a positive number comes before the cast, which would turn a negative one into a
    // large unsigned number.
    const auto title = std::find_if(disc->titles.begin(), disc->titles.end(),
        [&](const DiscStructure::Title& read) { return titleNumber > 0 && read.number == uint32_t(titleNumber); });
    return title == disc->titles.end() ? 0 : title->sectors * DiscSectorBytes;
}

} // namespace KoPlayer
