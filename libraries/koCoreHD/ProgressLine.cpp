#include "ProgressLine.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace KoCoreHD {

bool isProgressLine(std::string_view line)
{
    return line.starts_with("Pos:");
}

std::optional<ProgressSample> parseProgressLine(std::string_view line)
{
    if (!isProgressLine(line))
        return std::nullopt;
    const std::string text(line);
    double seconds = 0;
    int frame = 0;
    if (std::sscanf(text.c_str(), "Pos: %lfs %df", &seconds, &frame) != 2 || seconds < 0)
        return std::nullopt;
    ProgressSample sample { int32_t(seconds), frame, 0 };
    const size_t fpsEnd = text.find("fps");
    const size_t fpsStart = text.rfind(' ', fpsEnd);
    if (fpsEnd != std::string::npos && fpsStart != std::string::npos && fpsStart < fpsEnd)
        sample.fps = std::strtof(text.substr(fpsStart + 1, fpsEnd - fpsStart - 1).c_str(), nullptr);
    return sample;
}

} // namespace KoCoreHD
