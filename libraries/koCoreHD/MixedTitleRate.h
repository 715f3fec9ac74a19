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
// A film written at the NTSC rate is read by its fields too. Left to itself, the reader times the first dozen
// pictures of a run by their fields until it tells the film, and those after it as film frames from where it
// told it: the pictures then lie a quarter of a frame either side of their fields by whether the run starts on a
// picture that repeats a field, and each is shown from the first frame after that time, up to three quarters of
// a frame late. Read by their fields, a film's pictures start on whole and half frames of that rate, where a
// player shows them, every one the same way wherever the run starts.

// Whether a run that converts `context`'s title to `outputRate` rather than frame for frame reads its pictures
// by their fields.
bool readsByFields(const TranslationContext& context, bool frameForFrame, const std::string& outputRate);

// mencoder's options that time the pictures by their fields, for a run that reads them so; nothing for any
// other run.
std::vector<std::string> fieldTimedReading(
    const TranslationContext& context, bool frameForFrame, const std::string& outputRate);

// The rate at which the frames reaching a subtitle file's drawing are counted, so that each is drawn at its
// time from the seek: the title's own rate when its pictures are read frame for frame at it, or a title of one
// kind at a new rate as its kind; the output's rate for a title read by its fields at a new rate, whose frames
// reach the drawing one for each frame written. Empty where the frames have no such count.
std::string subtitleCountingRate(const TranslationContext& context, bool frameForFrame, const std::string& outputRate);

} // namespace KoCoreHD
