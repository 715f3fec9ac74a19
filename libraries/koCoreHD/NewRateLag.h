#pragma once

#include "ArgumentTranslator.h"

#include <string>

namespace KoCoreHD {

// A title converted to a rate other than its own, its frames repeated and left out by mencoder alone, shows
// each picture late: mencoder decides whether to repeat or leave out a picture by the time of the picture it
// has just read, while its decoder hands on the one before, so each picture is placed by where it ends. Where
// the new rate's frames are the shorter (a PAL title written at 29.97) it shows from the last frame of the new
// rate starting before its end: from a frame of the new rate less than its own length late to its length late,
// a sawtooth a whole frame of the new rate wide over a title, whose middle the sound waits for, half a frame
// either side of every picture, whether the run starts at the title's start or at a trim's unit (both start the
// new rate's frames with their first picture). Where the title's pictures are the shorter (NTSC video or a
// title mixing film and video read by its fields, written at 25 or 23.976), each shows from the first frame of
// the new rate after it ends, up to a frame of the new rate later; a film read at its own rate is timed by its
// fields for its first dozen pictures, and a title read by its fields mixes pictures of two lengths, which
// mencoder repeats where it leaves out others (a mixed title's film lies about half a frame of the new rate
// earlier than its video). For those the sound waits the shorter of a picture and a frame of the new rate.

// How near a rate the vectors name ("29.97", "30000/1001") lies to the rate it stands for.
inline constexpr double SameRate = 0.01;

// Frames a second of a rate as the vectors name it ("25", "30000/1001", "29.97"); 0 when it names none.
double framesASecond(const std::string& rate);

// How late such a run shows each picture, in seconds, which its sound waits; 0 for a run that reads the title
// frame for frame, for a title whose rate is not known, and for one whose mencoder pulls the picture towards
// the sound (not `timedAlone`: the vector sets that correction itself with "-mc").
double newRatePictureLag(
    const TranslationContext& context, bool frameForFrame, const std::string& outputRate, bool timedAlone);

} // namespace KoCoreHD
