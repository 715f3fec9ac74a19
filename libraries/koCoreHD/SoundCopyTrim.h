#pragma once

#include "ArgumentTranslator.h"
#include "TitleReading.h"

#include <string>
#include <vector>

namespace KoCoreHD {

// A trimmed title's AC-3 or DTS sound copied alone starts at the trim, as whole frames of the disc's own: mencoder
// would copy it from the first sound of the unit that holds the trim, up to a second before the trim, with no time to
// cut it by. The disc reader copies the title from that unit as the disc holds it (its framed copy), ffmpeg takes the
// sound's frames out of it as they are, the first where the landing places the unit's first sound packet, and a
// second ffmpeg counts them from there and starts the output with the first frame at or after the trim, ending it
// after the trim's length.

// The trim a vector asks for: from `start` seconds on the title, for `length` (ffmpeg's time; empty: to the end).
struct SoundTrim {
    double start = 0;
    std::string length;
};

// The run for such a copy into `output` of the title the arguments read (its disc and number), from the unit
// `landing` the trim is read from, of the chosen AC-3 or DTS stream `sound`, through the context's title stream and
// intermediate.
TranslatedRun soundCopyTrimRun(const std::vector<std::string>& arguments, const SoundTrim& trim,
    const TitleLanding& landing, const ChosenSound& sound, const TranslationContext& context,
    const std::string& output);

} // namespace KoCoreHD
