#pragma once

#include "SnapshotRequest.h"

namespace AVEncoder {

enum class SnapshotOutcome {
    Written, // the picture is in the output file
    NoPicture, // the stream has no picture at or after the seek time: nothing written, as with ffmpeg
    NotHandled // left to the ffmpeg program: a file, stream, picture or turn the module does not take on,
               // or an output it cannot write; nothing written
};

// Carries out a snapshot vector in this process with libavformat and libavcodec: seeks as ffmpeg seeks
// before its input, decodes the first picture of the stream at or after the seek time, turns it upright
// as the display matrix asks, scales it and writes it as a JPEG. Safe on any number of threads at once.
SnapshotOutcome takeSnapshot(const SnapshotRequest& request);

} // namespace AVEncoder
