#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace AVEncoder {

// What a snapshot vector of the command builders asks for: one picture of one video stream at a whole
// second, scaled to a height with its width in proportion, as a JPEG file:
//   HEAD -d -hide_banner -y [-ss S] [-c:v mpeg2video] -i IN -f image2 -vcodec mjpeg -vf scale=-1:H
//   -vframes 1 -map 0:N|0:v:N OUT
// Only this shape is done in the module; any other vector, and this one with anything more, less or
// otherwise, goes to the ffmpeg program.
struct SnapshotRequest {
    std::string input; // an absolute path
    std::string output; // an absolute path, no image sequence pattern
    uint32_t seekSeconds = 0;
    bool mpeg2Decoder = false; // "-c:v mpeg2video": the stream is decoded as MPEG-2 video
    int height = 0;
    // Exactly one of them: the stream's number in the file ("0:N") or its place among the video streams
    // ("0:v:N").
    std::optional<int> streamId;
    std::optional<int> videoIndex;
};

std::optional<SnapshotRequest> snapshotRequest(const std::vector<std::string>& vector);

} // namespace AVEncoder
