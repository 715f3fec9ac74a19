#pragma once

#include "VectorOptions.h"

#include <string>
#include <vector>

namespace KoCoreHD {

// The sound a vector asks mencoder to encode: its encoder's name ("-oac", or lavc's "acodec") and bit rate in kb/s
// as the encoder's own options give it.
struct AskedSound {
    std::string encoder;
    std::string bitrate;
};
AskedSound askedSound(const VectorOptions& options);

// ffmpeg's sound encoder of the kind mencoder's encoder named (by "-oac" or lavc's "acodec") makes. Those that
// Debian's mencoder lacks or writes badly are always ffmpeg's, the first stage keeping PCM; a sound that needs
// silence put into it is encoded by ffmpeg too, since mencoder's only means, its delay filter, keeps the sound's
// length and so loses as much of its end.
struct SoundEncoder {
    const char* ffmpeg;
    bool mencoderLacks;
};
// None for an encoder mencoder names that ffmpeg is not given.
const SoundEncoder* ffmpegSoundEncoder(const std::string& mencoderName);

// The encoder, by mencoder's name, of a copy mencoder cannot make whole (a disc's LPCM or MPEG audio): AC-3, which
// ffmpeg encodes.
inline constexpr char RecodedCopyEncoder[] = "ac3_fixed";

// The container ffmpeg writes an output of sound alone in, by its encoder.
std::string soundOnlyContainer(const std::string& ffmpegEncoder);

// Whether a lavc item is one of the sound's options.
bool isSoundItem(const std::string& item);

// Leaves lavc's sound options out of its items, for a sound mencoder does not encode with lavc.
void removeSoundItems(std::vector<std::string>& lavcItems);

} // namespace KoCoreHD
