#pragma once

#include "VectorOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// Where ffmpeg, not mencoder, encodes the picture (a run that leaves out pictures mencoder has read), it encodes it
// as the vector asks mencoder to, from a lossless picture mencoder hands it.

// ffmpeg's output options for the picture encoder the vector names, at the output's frames a second: its lavc
// items, "-xvidencopts" or "-x264encopts" as the same encoder takes them through ffmpeg, what mencoder's encoder
// does unless told otherwise where ffmpeg's does otherwise, and a pass of two ("vpass") with the log the vector
// names, which ffmpeg keeps under that name with "-0.log" after it (PassLogs.h). None where an item has no
// counterpart known here.
std::optional<std::vector<std::string>> ffmpegPictureEncoder(const VectorOptions& options, double framesASecond);

// mencoder's picture encoder replaced by a lossless one, its picture options and pass log left out and the
// picture's aspect kept.
void encodePictureLosslessly(VectorOptions& options);

} // namespace KoCoreHD
