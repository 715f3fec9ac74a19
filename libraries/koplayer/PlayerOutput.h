#pragma once

#include <optional>
#include <string>

namespace KoPlayer {

// One line of mplayer's output (line end removed; a status line ends with a carriage return in the
// stream and arrives as a line of its own) as far as the module uses it.
struct PlayerLine {
    enum class Kind {
        Other,
        Length, // "ID_LENGTH=10.00" or "ID_DVD_TITLE_<n>_LENGTH=12.000": seconds in `number`
        Width, // "ID_VIDEO_WIDTH=320"
        Height, // "ID_VIDEO_HEIGHT=240"
        StartTime, // "ID_START_TIME=10.00": the first timestamp of the source, milliseconds in `number`
        Started, // "Starting playback..."
        Position, // "ANS_TIME_POSITION=5.9": whole seconds in `number`
        CacheFill, // "Cache fill: 19.07%" while prefilling, or a status line ending in the cache fill
        Screenshot, // "*** screenshot 'shot0001.png' ***": the file name in `text`
    };
    Kind kind = Kind::Other;
    int number = 0;
    std::string text;
};

// Reads one line. `titleNumber` is the DVD title being played or copied (0: none); only its length line
// counts. A status line's last field is the cache fill only when the line ends with "%".
PlayerLine parsePlayerLine(const std::string& line, int titleNumber);

} // namespace KoPlayer
