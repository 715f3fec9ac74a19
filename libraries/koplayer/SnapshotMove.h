#pragma once

#include <string>

namespace KoPlayer {

// Moves the file into `folder` under the first free name "<prefix>NNNN<suffix>" (0001 to 9999), never
// replacing a file there; across file systems the bytes are copied into an exclusively created file.
bool moveToFreeName(
    const std::string& source, const std::string& folder, const std::string& prefix, const std::string& suffix);

} // namespace KoPlayer
