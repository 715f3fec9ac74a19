#pragma once

#include "ArgumentTranslator.h"

#include <map>
#include <string>

namespace AVEncoder {

// The translation context of this machine: the given ffmpeg program, the pipes the program has set with the
// raw frames it writes into them, and the encoders this machine's libavcodec has (the ffmpeg program is built
// on the same library).
TranslationContext machineContext(const std::string& ffmpegPath, const std::map<std::string, std::string>& pipes,
    const std::map<std::string, PipeFrames>& pipeFrames = {});

// The cores this process may run on, as the ffmpeg program counts them for its threads.
int machineCores();

} // namespace AVEncoder
