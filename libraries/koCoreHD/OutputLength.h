#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// mencoder ends a title with success when the title's files end early, and reads a title's pictures at the
// rate the disc's structure names even when they are of another: only the finished output tells that it
// lacks part of its title, or that its picture and sound run apart. Such an output is a failed run.

// How long an output's picture and sound last; nothing for a kind the output does not hold.
struct OutputSpans {
    std::optional<double> picture;
    std::optional<double> sound;
};

// How much shorter than what it converts an output may be: a few frames, such as the last picture that a
// decoder keeps back, or a sound that ends on a frame of its own.
inline constexpr double ShortfallAllowance = 0.2;
// How far apart picture and sound may end.
inline constexpr double PictureSoundAllowance = 1.0;

// The seconds of its title that a vector converts: the title's playing time from the start it seeks to
// ("-ss"), no more than the length it ends after ("-endpos"). Nothing when the playing time is unknown (0)
// or a position is no plain number of seconds.
std::optional<double> convertedSeconds(const std::vector<std::string>& vector, int titleSeconds);

// What the output lacks, for the log: a picture or sound shorter than the converted seconds beyond the
// allowance, picture and sound further apart than theirs, or neither of them at all; empty when it lacks
// nothing. Without converted seconds only picture and sound are compared.
std::string lengthFault(const OutputSpans& spans, std::optional<double> converted);

} // namespace KoCoreHD
