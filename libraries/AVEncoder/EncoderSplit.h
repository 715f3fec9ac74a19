#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace AVEncoder {

// This ffmpeg decodes, filters and encodes on one main loop, so a scaled conversion waits on each of them in
// turn. Where it changes nothing in the output and is measured faster, the translated arguments are split
// over two ffmpeg runs at once: the first decodes the source's picture and runs the filter graph, and hands
// the filtered frames on as raw pictures in NUT through the pipe at `pipePath`; the second reads them beside
// the source itself (still the first input, for its sound, other streams and metadata), encodes and writes
// the output.
//
// The same output: only this splits: one ordinary source file and one output, whose picture comes from a
// filter graph of one chain of scaling, cropping, padding, deinterlacing and frame-rate filters, fed by one
// stream of that file, into an encoder whose output from two runs was found identical to that of one, on a
// stream of 8-bit 4:2:0 pictures of limited or unnamed range (which that encoder takes as they are, so that
// no second conversion creeps in). Everything else keeps one run: several or special inputs, seeks and trims
// (where the first frame lands after a seek cannot be known beforehand), several passes, frame counts,
// copied pictures, other filters, full-range pictures (the scaler makes them limited range and says so,
// which the pipe would not carry). The pipe carries no colour description either: the second run names the
// source's, which those filters hand on, so that the encoder writes every colour tag one run writes. It
// shifts the pipe's picture by the source picture's own delay after the start of the file, which the pipe
// would otherwise lose. Each run keeps the arguments' thread count. A bit-rate mode under a rate cap keeps
// one run too: there x264 on more than one thread sizes each picture by how far its other threads have
// got, so even one run does not give the same pictures twice (of 45 pictures, 38 to 88 % differed between
// two runs of one ffmpeg); under a rate factor the cap binds only on pictures beyond it.
//
// Faster: the split costs more processor time in every case (the raw pictures cross the pipe and the
// source is opened twice), and gains only where the decoding and scaling it moves off the encoder's loop
// weigh much against the encoding, and spare cores take them: measured (10 s clips, "MP4 Video (H.264)",
// paired runs, split over one run, medians; processor time, and wall time where the machine was quiet
// enough to read it):
//   source -> output       2 cores         4 cores         all 8
//   1080p  -> 640x360      1.34 / 1.03     1.20 / 0.92     1.10 / 0.85
//   1080p  -> 1280x720     1.21 / 1.13     1.06 / 0.74     1.17 / 1.03
//   1080p  -> 1080p        1.28 / 1.11     1.24 / 0.97     1.28 / 1.11
//   720p   -> 720p         1.14 / 1.04     1.17 / 1.11
//   720p   -> 640x360      1.24 / 1.04     1.33 / 1.09
//   720p   -> 320x180      1.09 / 0.94     1.15 / 0.93
//   1080p screen -> 640x360 1.21 / 1.03    1.23 / 1.03
//   480p   -> 320x240      1.33 / 1.21     1.36 / 1.20
// (processor / wall; 2 and 4 cores pinned, each job's thread count as many; the machine ran other work,
// load 12 to 33, so single wall figures are rough, but no case on two cores gained clearly.)
// So it splits only where the job may use at least kSplitMinimumCores cores (the output's thread count
// within the machine's, machineCores) and the output has at most a kSplitMinimumShrink-th of the source's
// pixels; an output that is not scaled down never gains.

// A picture's colour description in ffmpeg's names ("tv", "bt709"); empty where the file gives none.
struct ColourDescription {
    std::string range;
    std::string primaries;
    std::string transfer;
    std::string matrix;
};

// What the file says about the picture stream that feeds the graph.
struct SourcePicture {
    std::string pixelFormat; // ffmpeg's name: "yuv420p"
    int width = 0;
    int height = 0;
    int64_t delayMicroseconds = 0; // how long after the file's start the stream starts
    ColourDescription colour;
};

// Reads the picture stream numbered `stream` of the file at `path` (relative paths: in the run's working
// folder); nothing when it is no regular file or cannot be read.
using SourcePictureReader = std::function<std::optional<SourcePicture>(const std::string& path, int stream)>;

struct SplitArguments {
    std::vector<std::string> decoder; // [0] is the ffmpeg path; writes the pipe, reports no progress
    std::vector<std::string> encoder; // [0] is the ffmpeg path; reads the pipe, reports progress
};

// The two runs for translated arguments (translateArguments) on a machine of `machineCores` cores, or
// nothing when they keep one run.
std::optional<SplitArguments> splitArguments(const std::vector<std::string>& arguments, const std::string& pipePath,
    const SourcePictureReader& readPicture, int machineCores);

} // namespace AVEncoder
