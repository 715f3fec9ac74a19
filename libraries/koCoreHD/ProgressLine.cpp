/*
 * Reads the status lines of mencoder and ffmpeg into a ProgressSample, each parser testing the
 * line's prefix before it scans. A line without its leading numbers gives nothing, while a rate
 * that is absent or unreadable leaves 0.
 */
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
    // sscanf needs a terminating null, which a string_view does not promise.
    const std::string text(line);
    double seconds = 0;
    int frame = 0;
    if (std::sscanf(text.c_str(), "Pos: %lfs %df", &seconds, &frame) != 2 || seconds < 0)
        return std::nullopt;
    ProgressSample sample { int32_t(seconds), frame, 0 };
    const size_t fpsEnd = text.find("fps");
    // The rate is what stands between "fps" and the last space before it: "(99%) 45.23fps" gives
    // 45.23.
    const size_t fpsStart = text.rfind(' ', fpsEnd);
    if (fpsEnd != std::string::npos && fpsStart != std::string::npos && fpsStart < fpsEnd)
        sample.fps = std::strtof(text.substr(fpsStart + 1, fpsEnd - fpsStart - 1).c_str(), nullptr);
    return sample;
}

bool isFfmpegStatusLine(std::string_view line)
{
    return line.starts_with("frame=");
}

std::optional<ProgressSample> parseFfmpegStatusLine(std::string_view line)
{
    if (!isFfmpegStatusLine(line))
        return std::nullopt;
    const std::string text(line);
    ProgressSample sample;
    if (std::sscanf(text.c_str(), "frame= %d", &sample.frame) != 1 || sample.frame < 0)
        return std::nullopt;
    // strtof skips the blanks that pad the number, so "fps= 25" gives 25.
    if (const size_t fps = text.find("fps="); fps != std::string::npos)
        sample.fps = std::strtof(text.c_str() + fps + 4, nullptr);
    int hours = 0, minutes = 0;
    double seconds = 0;
    const size_t time = text.find("time=");
    // The fraction of a second is cut off: "time=00:01:04.50" gives 64.
    if (time != std::string::npos && std::sscanf(text.c_str() + time, "time=%d:%d:%lf", &hours, &minutes, &seconds) == 3
        && hours >= 0 && minutes >= 0 && seconds >= 0)
        sample.seconds = int32_t(hours * 3600 + minutes * 60 + seconds);
    return sample;
}

} // namespace KoCoreHD
