#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace KoCoreHD {

struct ProgressSample {
    int32_t seconds = 0;
    int32_t frame = 0;
    float fps = 0;

    bool operator==(const ProgressSample&) const = default;
};

// Whether the line is one of mencoder's status lines, which start "Pos:".
bool isProgressLine(std::string_view line);

// Reads mencoder's status line "Pos:   3.2s     80f (99%) 45.23fps Trem: ..."; nothing for other lines.
std::optional<ProgressSample> parseProgressLine(std::string_view line);

// Whether the line is one of ffmpeg's status lines, which start "frame=".
bool isFfmpegStatusLine(std::string_view line);

// Reads ffmpeg's status line "frame=  100 fps= 25 q=-1.0 size=  1024kB time=00:00:04.00 bitrate=..."; nothing
// for other lines. A time ffmpeg does not know yet reads as 0.
std::optional<ProgressSample> parseFfmpegStatusLine(std::string_view line);

// How a program's status lines are told from its other lines, and read.
struct StatusLines {
    bool (*is)(std::string_view line);
    std::optional<ProgressSample> (*read)(std::string_view line);
};
inline constexpr StatusLines MencoderStatus { isProgressLine, parseProgressLine };
inline constexpr StatusLines FfmpegStatus { isFfmpegStatusLine, parseFfmpegStatusLine };

} // namespace KoCoreHD
