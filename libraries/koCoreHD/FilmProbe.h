#pragma once

#include "ArgumentTranslator.h"
#include "ChildRun/ChildProcess.h"
#include "TitleContext.h"

#include <string>
#include <string_view>
#include <vector>

namespace KoCoreHD {

// An NTSC film stores 24 pictures a second whose flags repeat fields up to 29.97 frames; its own rate is the
// pictures'. The disc's structure names the NTSC rate either way: mencoder tells a film as it reads the
// first pictures, and a short copy of the title's start, written nowhere, is enough to hear it.

// mencoder's arguments, after the program, for that copy of the title's first 10 seconds.
std::vector<std::string> filmProbeArguments(const DiscTitle& title, const std::string& nullDevice);

// Whether a line of mencoder's output says that it found a film's pictures.
bool tellsFilm(std::string_view line);

// For an NTSC title, runs `mencoder` on the title's start and, when it finds a film, gives the context the
// film's rate (`NtscFilmRate`); whether it did. A raised stop ends the probe. Runs on the calling thread.
bool addFilmRate(
    const std::string& mencoder, const DiscTitle& title, TranslationContext& context, const ChildRun::StopSignal& stop);

} // namespace KoCoreHD
