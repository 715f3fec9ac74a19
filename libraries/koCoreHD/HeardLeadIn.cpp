#include "HeardLeadIn.h"

#include <cstdlib>

namespace KoCoreHD {

namespace {

// LAME's encoder delay with the decoder delay that every MP3 decoder adds, in samples; ffmpeg's encoder states
// the same as its initial padding.
constexpr double Mp3LeadInSamples = 576 + 529;
// ffmpeg's AC-3 encoder starts one block of its own before the sound, and states it as its initial padding.
constexpr double Ac3LeadInSamples = 256;

} // namespace

bool mencoderLeadInHeard(const std::string& writer, const std::string& encoder)
{
    return encoder == "libmp3lame" && (writer == "avi" || writer == "asf" || writer == "flv");
}

double heardLeadIn(const std::string& writer, const std::string& encoder, const std::string& sampleRate)
{
    const double rate = std::strtod(sampleRate.c_str(), nullptr);
    if (rate <= 0)
        return 0;
    if (encoder == "libmp3lame" && (writer == "avi" || writer == "swf"))
        return Mp3LeadInSamples / rate;
    if (encoder == "ac3" && (writer == "avi" || writer == "rm"))
        return Ac3LeadInSamples / rate;
    return 0;
}

} // namespace KoCoreHD
