#pragma once

#include <string>

namespace KoCoreHD {

// An MP3 encoder starts its sound with a lead-in of its own (its encoder and decoder delays), which a writer that
// has no field to mark it, AVI's, leaves to be heard: the title's sound then comes that much late against its
// picture. The seconds of such a lead-in at `sampleRate` (Hz, as "-srate" names it) for an output that `writer`
// (mencoder's name: "avi", "mp4", ...) writes with ffmpeg's sound encoder `encoder` ("libmp3lame", ...), by which
// the sound it is made from must start earlier; 0 where none is heard.
double heardLeadIn(const std::string& writer, const std::string& encoder, const std::string& sampleRate);

} // namespace KoCoreHD
