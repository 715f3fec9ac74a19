#pragma once

#include "ArgumentTranslator.h"

#include <string>

namespace KoCoreHD {

// A title converted to a rate other than its own, its frames repeated and left out by mencoder alone, shows
// each picture late: mencoder decides whether to repeat or leave out a picture by the time of the picture it
// has just read, while its decoder hands on the one before. Where the new rate's frames are the shorter (a
// title read at 25 or by its fields, written at 29.97; a film written at 25), the first picture is shown twice and
// every later one a frame of the new rate late; where the title's pictures are the shorter (NTSC video, or a
// title mixing film and video read by its fields, written at 25 or 23.976), each is shown from the first frame
// of the new rate after it ends rather than after it starts, one picture as read late. Either way the lag is
// the shorter of the two, and the sound waits as long. mencoder lets the pictures drift within a frame of the
// new rate before it repeats or leaves one out, so now and then a picture comes that much sooner; on a title
// mixing film and video, whose film it repeats where it leaves out video's, the film lies within a frame of the
// new rate either side.

// Frames a second of a rate as the vectors name it ("25", "30000/1001", "29.97"); 0 when it names none.
double framesASecond(const std::string& rate);

// How late such a run shows each picture, in seconds, which its sound waits; 0 for a run that reads the title
// frame for frame, for a title whose rate is not known, and for one whose mencoder pulls the picture towards
// the sound (not `timedAlone`: the vector sets that correction itself with "-mc").
double newRatePictureLag(
    const TranslationContext& context, bool frameForFrame, const std::string& outputRate, bool timedAlone);

} // namespace KoCoreHD
