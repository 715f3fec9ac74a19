#pragma once

#include <string>

// Debian's mplayer and mencoder, with libmpeg2 as the MPEG-1/2 video decoder ("-vc mpeg12"), hand on only every
// other picture of a stream, ffmpeg-made or not: 49 of 99 pictures of a 4 s clip, 99 of a DVD title's 200, a
// one-frame picture lost whenever it falls between two handed on. ffmpeg's decoder of the same streams ("ffmpeg12")
// hands on every picture, so a vector that names libmpeg2 is given it in its place.
namespace MplayerDecoders {

// The "-vc" value that decodes as `named` asks: ffmpeg's MPEG-1/2 decoder for libmpeg2, a trailing comma (fall back
// to the other decoders) kept; any other value as it is.
inline std::string workingVideoDecoder(const std::string& named)
{
    const std::string libmpeg2 = "mpeg12";
    if (named == libmpeg2 || named == libmpeg2 + ",")
        return "ff" + named;
    return named;
}

} // namespace MplayerDecoders
