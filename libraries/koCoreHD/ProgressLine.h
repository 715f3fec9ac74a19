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

} // namespace KoCoreHD
