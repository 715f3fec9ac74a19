#pragma once

#include <string>

namespace KoCoreHD {

// mencoder writes a copied sound in chunks of a share of a second, cut by bytes and not at the sound's frames, and
// stamps each chunk with the time of its first byte. Read back, a chunk's stamp goes to the first frame that starts
// in it, up to a frame (32 ms of AC-3) before that frame's own time, and the frames after it are counted on from
// there. The MPEG program and transport stream writers stamp every sound frame with its time, by which a player
// places it: such a sound would be heard now and then up to a frame early, every chunk by another share of a frame.
// Whether `writer` (mencoder's name: "dvd" for its DVD layout, "mpegts", "avi", ...) so stamps each sound frame.
bool stampsEverySoundFrame(const std::string& writer);

// ffmpeg's bitstream filter that stamps each frame of a copied sound where the frame before it ends, from the first
// frame, which starts mencoder's first chunk: the sound keeps its frames end to end, as it lies on the title.
std::string soundFramesEndToEnd();

} // namespace KoCoreHD
