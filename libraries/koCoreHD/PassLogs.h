#pragma once

#include <string>

namespace KoCoreHD {

// ffmpeg keeps a pass's statistics under the log name a vector gives with "-0.log" after it, and x264's
// macroblock-tree data beside them with ".mbtree" after that, where mencoder keeps them under the name itself. The
// program hands its passes one name and removes what lies under it once both have run: ffmpeg's files are moved to
// it once ffmpeg has written them, and back before ffmpeg reads them.

// Before ffmpeg runs a pass: what the first pass left under the vector's names moved to ffmpeg's.
void handPassLogsToFfmpeg(const std::string& log);

// After it: what ffmpeg wrote moved to the vector's names.
void takePassLogsFromFfmpeg(const std::string& log);

} // namespace KoCoreHD
