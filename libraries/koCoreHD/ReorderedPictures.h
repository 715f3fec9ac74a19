#pragma once

#include <string>

namespace KoCoreHD {

// Xvid puts B-frames between the pictures they lie between on screen, and AVI writes its frames in that order
// without times of their own: its first frame is a placeholder for the picture held back, so every picture is
// shown a frame late. The seconds of that lag for an output that `writer` (mencoder's name: "avi", ...) writes
// with mencoder's video codec `videoCodec` ("xvid", ...) given `encoderOptions` (its "-xvidencopts"), at
// `rate` ("25", "30000/1001", ...), which the sound waits; 0 where the pictures keep their place.
double reorderedPictureLag(const std::string& writer, const std::string& videoCodec, const std::string& encoderOptions,
    const std::string& rate);

} // namespace KoCoreHD
