#pragma once

#include "AVEncoder/AVEncoderApi.h"

namespace AVEncoder {

// Describes a media file with libavformat in this process. Stream ids are the stream numbers ffmpeg
// gives the file's streams, so that a vector built from them selects the same streams. Null when the path
// is no regular file, the file cannot be opened as media, is text that the engine would draw as a picture,
// is a playlist the engine would read only in part, or holds no video stream with a size and no audio
// stream with channels and a rate. A video or audio stream without them is reported as neither, and
// frame rates and durations no real file has are reported as unknown. A video stream is described as the
// engine shows it: turned upright by its display matrix, with the turn kept in its rotation. The result is
// one block of memory.
AVEncoderProbeResult* probeMedia(const char* path);

void freeProbeResult(AVEncoderProbeResult** result);

} // namespace AVEncoder
