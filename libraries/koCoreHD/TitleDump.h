#pragma once

#include "ArgumentTranslator.h"

#include <string>
#include <vector>

namespace KoCoreHD {

// A title mixing film and video cannot be copied through mencoder: its writer times every copied picture at
// one rate, so the film would run at the video's rate or the video at the film's. mplayer copies the title's
// program stream as it is, each picture with its own time, and ffmpeg writes its pictures and the chosen
// sound from it in DVD layout, as they are.

// The run for a copy of a disc title into DVD layout, from mencoder's translated arguments for it (the title,
// its disc, a start, a length, the sound stream's id or none) and the output.
TranslatedRun titleDumpRun(
    const std::vector<std::string>& arguments, const std::string& output, const std::string& intermediate);

} // namespace KoCoreHD
