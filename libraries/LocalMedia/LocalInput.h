#pragma once

#include "platform/RegularFile.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <memory>
#include <string>

// The one way the engine modules open a media file in their own process: only a regular file (a FIFO would
// keep the reader waiting), read as a local file, so that neither a protocol prefix in its name nor an entry
// of a playlist inside it makes the library reach anything else.
namespace LocalInput {

struct Closer {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using Input = std::unique_ptr<AVFormatContext, Closer>;

// The file at `path` opened, its streams found; null when it is no regular file, cannot be opened or its
// streams cannot be found.
inline Input open(const std::string& path)
{
    if (!RegularFile::isRegular(path.c_str()))
        return nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* opened = nullptr;
    const int error = avformat_open_input(&opened, ("file:" + path).c_str(), nullptr, &options);
    av_dict_free(&options);
    if (error < 0)
        return nullptr;
    Input input(opened);
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return nullptr;
    return input;
}

} // namespace LocalInput
