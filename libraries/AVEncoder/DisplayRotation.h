#pragma once

#include <optional>

struct AVStream;

namespace AVEncoder {

// The clockwise turn in degrees (0, 90, 180 or 270) that shows a video stream's pictures upright, as the
// display matrix of the stream asks (phones store portrait clips turned) and as ffmpeg's autorotation
// turns them: 0 without a matrix. Empty when the matrix also mirrors the picture or turns it by an angle
// that is no quarter turn, which a caller that only turns cannot show as ffmpeg does.
std::optional<int> uprightTurn(const AVStream* stream);

} // namespace AVEncoder
