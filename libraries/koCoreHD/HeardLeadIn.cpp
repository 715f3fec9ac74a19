#include "HeardLeadIn.h"

#include <cstdlib>

namespace KoCoreHD {

namespace {

// LAME's encoder delay with the decoder delay that every MP3 decoder adds, in samples; ffmpeg's encoder states
// the same as its initial padding.
constexpr double Mp3LeadInSamples = 576 + 529;

} // namespace

bool mencoderLeadInHeard(const std::string& writer, const std::string& encoder)
{
    return encoder == "libmp3lame" && (writer == "avi" || writer == "asf" || writer == "flv");
}

double heardLeadIn(const std::string& writer, const std::string& encoder, const std::string& sampleRate)
{
    const double rate = std::strtod(sampleRate.c_str(), nullptr);
    if ((writer != "avi" && writer != "swf") || encoder != "libmp3lame" || rate <= 0)
        return 0;
    return Mp3LeadInSamples / rate;
}

} // namespace KoCoreHD
