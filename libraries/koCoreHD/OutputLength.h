#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// mencoder ends a title with success when the title's files end early, and reads a title's pictures at the
// rate the disc's structure names even when they are of another: only the finished output tells that it
// lacks part of its title, or that its picture and sound run apart. Such an output is a failed run. What a
// run must hold is what the title itself holds: sound that starts or ends inside the picture, as on many
// discs, is no fault of the output.

// How long an output's picture and sound last; nothing for a kind the output does not hold.
struct OutputSpans {
    std::optional<double> picture;
    std::optional<double> sound;
};

// Where a title holds its picture and its sound, in seconds from its start; nothing for a kind whose place
// is unknown.
struct Interval {
    double start = 0;
    double end = 0;
};
struct TitleSpans {
    std::optional<Interval> picture;
    std::optional<Interval> sound;
    std::vector<Interval> soundPieces; // where each cell holds the sound, in play order; empty: as `sound` says
    std::vector<Interval> holds; // where a player holds a cell's last picture, in play order (PictureHolds.h)
};

// A position or a length of mencoder's vector ("-ss", "-endpos") as a plain number of seconds; nothing for any
// other text, such as a time with colons or a size in bytes.
std::optional<double> plainSeconds(const std::string& text);

// How many seconds of its title's picture and sound a run converts; nothing for a kind that is unknown.
using ConvertedSpans = OutputSpans;

// How much shorter than what it converts an output may be: a few frames, such as the last pictures that a
// decoder or encoder keeps back (mencoder's AVI runs end five frames early at 25 a second), or a sound that
// ends on a frame of its own.
inline constexpr double ShortfallAllowance = 0.25;
// How much further apart than in what it converts an output's picture and sound may end.
inline constexpr double PictureSoundAllowance = 1.0;

// The seconds of its title a vector converts: from the start it seeks to ("-ss", else 0) to no more than the
// length it ends after ("-endpos", else an infinite end). Nothing when a position is no plain number of seconds.
std::optional<Interval> convertedInterval(const std::vector<std::string>& vector);

// What of its title a vector converts: of each kind the part of the title's interval within
// `convertedInterval`. Nothing when a position is no plain number of seconds.
ConvertedSpans convertedSpans(const std::vector<std::string>& vector, const TitleSpans& title);

// What the output lacks, for the log: a picture or sound shorter than its converted seconds beyond the
// allowance, picture and sound further apart than in what is converted beyond theirs, or neither of them at
// all; empty when it lacks nothing. Without converted seconds of both kinds, picture and sound are compared
// with each other alone.
std::string lengthFault(const OutputSpans& spans, const ConvertedSpans& converted);

} // namespace KoCoreHD
