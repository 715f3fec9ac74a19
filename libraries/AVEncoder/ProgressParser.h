#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace AVEncoder {

struct ProgressSample {
    int32_t frame = 0;
    float fps = 0;
    int32_t seconds = 0;
    bool end = false; // the last block of the run

    bool operator==(const ProgressSample&) const = default;
};

// Reads a clock text "HH:MM:SS.fraction" (with an optional leading "-") as seconds.
std::optional<double> parseClock(std::string_view text);

// Reads the key=value blocks that ffmpeg writes with "-progress": a block ends with a "progress=" line,
// which completes one sample. Values that ffmpeg cannot know yet ("N/A") keep the previous block's value.
class ProgressParser {
public:
    // Takes one line without its line end; returns the sample when the line completes a block.
    std::optional<ProgressSample> feed(std::string_view line);

private:
    ProgressSample m_current;
};

} // namespace AVEncoder
