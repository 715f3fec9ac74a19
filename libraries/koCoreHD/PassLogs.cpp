#include "PassLogs.h"

#include <cstdio>

namespace KoCoreHD {

namespace {

// A file of the vector's and ffmpeg's name for it, the log's own first.
constexpr const char* Suffixes[] = { "", ".mbtree" };
constexpr const char* FfmpegStream = "-0.log";

} // namespace

void handPassLogsToFfmpeg(const std::string& log)
{
    for (const char* suffix : Suffixes)
        std::rename((log + suffix).c_str(), (log + FfmpegStream + suffix).c_str());
}

void takePassLogsFromFfmpeg(const std::string& log)
{
    for (const char* suffix : Suffixes)
        std::rename((log + FfmpegStream + suffix).c_str(), (log + suffix).c_str());
}

} // namespace KoCoreHD
