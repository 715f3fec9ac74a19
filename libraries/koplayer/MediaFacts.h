#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace KoPlayer {

// The position among the file's audio streams of the stream with container index `streamNumber`, when the
// file is MPEG-TS or ASF (the containers whose stream numbers the program hands over); nullopt otherwise.
std::optional<int> audioPositionOfStream(const std::string& path, int streamNumber);

// The bytes of a DVD title's program chain on the disc (a drive, a DVD folder or an image); 0 when the disc
// or the title cannot be read.
uint64_t dvdTitleBytes(const std::string& device, int titleNumber);

} // namespace KoPlayer
