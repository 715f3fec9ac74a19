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

// Reads mencoder's status line "Pos:   3.2s     80f (99%) 45.23fps Trem: ..."; nothing for other lines.
std::optional<ProgressSample> parseProgressLine(std::string_view line);

} // namespace KoCoreHD
