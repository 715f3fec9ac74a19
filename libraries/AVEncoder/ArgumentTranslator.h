#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace AVEncoder {

// Turns an ffmpeg-style argument vector of the command builders into the argument list of the system's
// ffmpeg program. The builders' vectors stay exactly as they are; what this ffmpeg reads differently is
// mended here:
// - the head: the program name becomes the ffmpeg path, the engine switch "-d" goes, and progress blocks
//   on standard output replace the status lines;
// - the slideshow pipe text becomes the FIFO the program writes into; when the program writes raw frames
//   into it, the picture input reads them as such, at the output's frame rate (pipeReadRate), so that the
//   engine keeps every frame it is given;
// - "F:#N" stream choices name the stream number N that the probe reported (ffmpeg would read N as a
//   container-specific id and pick another stream);
// - encoders this ffmpeg lacks become the nearest one it has; option values it no longer accepts are
//   renamed, as are options an encoder takes only under a name of its own;
// - concat lists, which the program writes with full paths, are read without the relative-path rule;
// - an input that seeks to a trim whose picture the output encodes is read from a few seconds before it, and the
//   output leaves out what lies before the trim, so that the trim starts with its own picture (TrimSeek.h);
// - an output frame rate ("-r") also ends the picture's filters with the frame-rate filter, so that the
//   output lasts as long as its source (this ffmpeg's own rate change lags and lengthens it);
// - an encoded sound in a container that lays sound out end to end (AVI, RealMedia, SWF, DV) gets the
//   silence before its start put in, so that a sound starting after its picture keeps its place, and loses at
//   its start the lead-in its encoder would put before it there (KoCoreHD::heardLeadIn; known only where the
//   vector names the output's sample rate);
// - an output thread count (the user's core choice) also bounds each input's decoder and the filter graph;
// - a scaled encode of one ordinary file is then split over two ffmpeg runs at once (EncoderSplit.h).
// The raw frames the program writes into a pipe: 32-bit BGRA, rows top-down, nothing between frames.
struct PipeFrames {
    int width = 0;
    int height = 0;
};

struct TranslationContext {
    std::string ffmpegPath;
    std::map<std::string, std::string> pipes; // pipe text -> FIFO path
    std::map<std::string, PipeFrames> pipeFrames; // pipe text -> its raw frames; absent: the vector's format
    std::function<bool(const std::string& encoder)> hasEncoder;
};

struct Translation {
    std::vector<std::string> arguments; // arguments[0] is the ffmpeg path
    std::string error; // empty on success
};

// Whether an option of the vectors stands without a value; every other option is followed by its value.
bool takesNoValue(std::string_view option);

// Whether an option names an output's sound encoder ("-c" and "-codec" name its video encoder too).
bool isAudioCodecOption(std::string_view option);

// Whether the writer of `format` (ffmpeg's name) lays its sound out end to end from the picture's start, holding no
// time of its own for it: AVI, RealMedia, Flash movies and DV.
bool laysSoundEndToEnd(std::string_view format);

// The text that marks an argument as a pipe name.
bool isPipeText(const std::string& argument);

// The frame rate at which a run of the vector reads a picture pipe of raw frames: the output's "-r" when it
// names one, else the picture input's own "-r"; empty when neither does (the engine's default rate).
std::string pipeReadRate(const std::vector<std::string>& vector);

Translation translateArguments(const std::vector<std::string>& vector, const TranslationContext& context);

} // namespace AVEncoder
