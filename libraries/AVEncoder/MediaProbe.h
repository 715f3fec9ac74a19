#pragma once

#include "AVEncoder/AVEncoderApi.h"

namespace AVEncoder {

// Describes a media file with libavformat in this process. Stream ids are the stream numbers ffmpeg
// gives the file's streams, so that a vector built from them selects the same streams. Null when the file
// cannot be opened as media or holds no stream. The result is one block of memory.
AVEncoderProbeResult* probeMedia(const char* path);

void freeProbeResult(AVEncoderProbeResult** result);

} // namespace AVEncoder
