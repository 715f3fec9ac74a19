#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace AVEncoder {

// This ffmpeg decodes, filters and encodes on one main loop, so a scaled conversion waits on each of them in
// turn. Where it changes nothing in the output, the translated arguments are split over two ffmpeg runs at
// once: the first decodes the source's picture and runs the filter graph, and hands the filtered frames on
// as raw pictures in NUT through the pipe at `pipePath`; the second reads them beside the source itself
// (still the first input, for its sound, other streams and metadata), encodes and writes the output.
//
// Only this splits: one ordinary source file and one output, whose picture comes from a filter graph of
// one chain, fed by one stream of that file, into an encoder whose output from two runs was found identical
// to that of one, on a stream of 8-bit 4:2:0 pictures (which that encoder takes as they are, so that no
// second conversion creeps in). Everything else keeps one run: several or special inputs, seeks and trims
// (where the first frame lands after a seek cannot be known beforehand), several passes, frame counts,
// copied pictures. The second run shifts the pipe's picture by the source picture's own delay after the
// start of the file, which the pipe would otherwise lose. Each run keeps the arguments' thread count.

// What the file says about the picture stream that feeds the graph.
struct SourcePicture {
    std::string pixelFormat; // ffmpeg's name: "yuv420p"
    int64_t delayMicroseconds = 0; // how long after the file's start the stream starts
};

// Reads the picture stream numbered `stream` of the file at `path` (relative paths: in the run's working
// folder); nothing when it is no regular file or cannot be read.
using SourcePictureReader = std::function<std::optional<SourcePicture>(const std::string& path, int stream)>;

struct SplitArguments {
    std::vector<std::string> decoder; // [0] is the ffmpeg path; writes the pipe, reports no progress
    std::vector<std::string> encoder; // [0] is the ffmpeg path; reads the pipe, reports progress
};

// The two runs for translated arguments (translateArguments), or nothing when they keep one run.
std::optional<SplitArguments> splitArguments(
    const std::vector<std::string>& arguments, const std::string& pipePath, const SourcePictureReader& readPicture);

} // namespace AVEncoder
