#pragma once

#include <string>

namespace KoCoreHD {

// An MP3 encoder starts its sound with a lead-in of its own (its encoder and decoder delays). AVI, ASF and FLV have
// no field to mark it: where mencoder's own encoder writes the sound, the lead-in is heard, and the title's sound
// comes that much late against its picture. Whether an output that `writer` (mencoder's name: "avi", "asf", "mp4",
// ...) writes with ffmpeg's sound encoder `encoder` ("libmp3lame", ...) would so hear mencoder's lead-in.
bool mencoderLeadInHeard(const std::string& writer, const std::string& encoder);

// ffmpeg's ASF and FLV writers start the picture that much after the sound instead, where ffmpeg encodes it; its AVI
// and SWF writers lay the sound out from the picture's start. So do its AVI and RealMedia writers with the block that
// its AC-3 encoder puts before the sound. The seconds of the lead-in at `sampleRate` (Hz, as "-srate" or "-ar" names
// it) that such an output of ffmpeg's encoder `encoder` still leaves to be heard, by which the sound it is made from
// must start earlier; 0 where none is heard. A DVD title's second stage and a file's conversion both ask it.
double heardLeadIn(const std::string& writer, const std::string& encoder, const std::string& sampleRate);

} // namespace KoCoreHD
