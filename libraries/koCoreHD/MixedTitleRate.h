#pragma once

#include "ArgumentTranslator.h"

#include <string>
#include <vector>

namespace KoCoreHD {

// A title mixing film and video, read at a rate other than its own: mencoder repeats and leaves out pictures
// by the time its reader gives each. Left to itself, the reader guesses from the pictures' flags whether it
// reads film or video and gives every picture the time of the kind it last guessed; a change from film to
// video is told only a dozen pictures late, so those video pictures get a film picture's time and the picture
// falls a tenth of a second and more behind its sound from there on. Told the NTSC rate, the reader times each
// picture by the fields it is shown for, film and video alike, and guesses nothing.

// mencoder's options that time the pictures of `context`'s title by their fields, for a run that converts
// them to `outputRate` rather than frame for frame; nothing for any other run.
std::vector<std::string> fieldTimedReading(
    const TranslationContext& context, bool frameForFrame, const std::string& outputRate);

// The rate at which the frames reaching a subtitle file's drawing are counted, so that each is drawn at its
// time from the seek: the title's own rate when its pictures are read frame for frame at it, or a title of one
// kind at a new rate; the output's rate for a title mixing film and video read by its fields at a new rate,
// whose frames reach the drawing one for each frame written. Empty where the frames have no such count.
std::string subtitleCountingRate(const TranslationContext& context, bool frameForFrame, const std::string& outputRate);

} // namespace KoCoreHD
