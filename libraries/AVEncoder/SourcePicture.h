#pragma once

#include "EncoderSplit.h"

#include <optional>
#include <string>

namespace AVEncoder {

// What the regular file at `path` says about its picture stream numbered `stream`, read as the ffmpeg
// program reads it; nothing when the path names no regular file (a FIFO must not be opened twice), no
// picture stream with known start times, or a colour property of a value the program has no name for.
std::optional<SourcePicture> readSourcePicture(const std::string& path, int stream);

} // namespace AVEncoder
