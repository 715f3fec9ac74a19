#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace AVEncoder {

// The addresses a segment playlist (an "#EXTM3U" text) names: its entry lines and the URI="..." values
// of its tags (keys, maps, renditions), in text order.
std::vector<std::string> playlistEntries(std::string_view text);

// Whether the engine reads the whole of the playlist at `path`. The engine takes only local files from a
// local playlist and skips every other entry without failing, which would convert part of the recording
// as if it were all of it; so every entry must be a local regular file (given plainly or as "file:"),
// and nested playlists must be whole too, up to two levels.
bool playlistIsWhole(const std::string& path);

} // namespace AVEncoder
