#pragma once

#include "ArgumentTranslator.h"
#include "OutputLength.h"

#include <string>
#include <vector>

namespace KoCoreHD {

// A disc title is copied into DVD layout through the disc reader and ffmpeg, not mencoder: mencoder's writer
// times every copied picture at one rate, so a film mixed with video would run at the wrong rate, and it times
// the copied sound by what it has written of it, so the sound comes late and its frames are cut apart. The
// reader copies the title's program stream, each picture and sound frame with its own time and each cell's
// clock placed where the cell plays (a copy of the stream as it lies would restart the clock at a cell authored
// apart, and ffmpeg would guess the cell's place from whichever stream's packet it met first, leaving a frozen
// picture between cells), and ffmpeg writes the picture and the chosen sound from it in DVD layout, as they
// are. The reader's copy takes no trim, so ffmpeg cuts it: the sound from the trim's start, the picture from
// its first key picture there. ffmpeg counts the trim from the earliest packet of the streams it keeps, the
// chosen sound where it starts before the title's first picture; the title starts with that picture. The reader
// holds a cell's last picture as a player does (its time stays until the next cell's), so the copy's timeline runs
// later than the title's as mencoder reads it by each hold before: a trim, given on the latter, is cut where it
// lies on the copy and as much longer as it holds.

// The program that copies the stream: the disc reader beside the module.
inline constexpr char TitleStreamReader[] = "velt-disc-reader";

// How much later than its sound a trimmed copy may start its picture: a copied picture can only start on a
// key picture, and a DVD's groups of pictures last at most 0.6 s (15 frames at 25 a second, 18 at 29.97).
inline constexpr double KeyPictureLead = 0.6;

// The run for a copy of a disc title into DVD layout, from mencoder's translated arguments for it (the title,
// its disc, a start, a length, the sound stream's id or none) and the output. `holds`: where a player holds the
// title's pictures (PictureHolds.h), among pictures `frame` seconds apart; `soundLead`: how long before the
// title's first picture the chosen sound starts.
TranslatedRun titleDumpRun(const std::vector<std::string>& arguments, const std::string& output,
    const std::string& intermediate, const std::vector<Interval>& holds, double frame, double soundLead);

// What such a copy must hold of what its vector converts: all of it, less up to `KeyPictureLead` of a picture
// trimmed to start inside the title.
ConvertedSpans dumpedSpans(const ConvertedSpans& converted, const std::vector<std::string>& vector);

} // namespace KoCoreHD
