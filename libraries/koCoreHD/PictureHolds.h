#pragma once

#include "OutputLength.h"

#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// A player shows a cell's last picture longer than its frames last: a still picture for as long as the sound
// under it and the cell's still time. mencoder, reading a title frame for frame, writes that picture once and
// the sound under it whole, so that from there on its output runs ahead of the title as a player plays it.
// A hold is an Interval from where the cell's pictures end on the title's timeline as mencoder reads it
// (`start`) to that place plus how long the picture stays there (`end`).

// Where a time of the title as mencoder reads it lies as a player plays it: later by each hold before it. A
// time less than half a frame (`frame` seconds) before a hold's place is the next cell's, whose sound may start
// a little before its picture.
double heldTime(double seconds, const std::vector<Interval>& holds, double frame);

// The pieces of sound moved each by its start, as `heldTime` moves a time.
std::vector<Interval> heldPieces(const std::vector<Interval>& pieces, const std::vector<Interval>& holds, double frame);

// The holds a run that writes its first frame from `origin` (seconds of the title) up to `end` (none: the title's
// end) shows, in its own time from `origin`.
std::vector<Interval> holdsWithin(
    const std::vector<Interval>& holds, double origin, std::optional<double> end, double frame);

// The seconds the holds add.
double heldSeconds(const std::vector<Interval>& holds);

// Whether ffmpeg's writer of `container` holds a copied picture: a filter of its picture is handed the packets in
// a clock the shift can name (AVI's frames), or in its own or the Matroska reader's, which a packet's duration tells
// apart (the MPEG and QuickTime writers, ASF and FLV).
bool writerHoldsPictures(const std::string& container);

// The setts filter that moves each copied picture stamped in the run's own time at or after a hold's place on by
// its hold, so that the picture before it stays on screen (a writer of constant frames, AVI, repeats it), written
// by ffmpeg's writer of `container`, one that `writerHoldsPictures`; and the writer's options that the filter needs.
// `byPresentation`: each picture is timed by its presentation alone, as AVI's pictures are ("setts=ts=PTS" for no
// holds); otherwise its presentation and decoding times each move on by their own. A run that ends after `length`
// seconds of pictures, as mencoder writes them, ends there: ffmpeg would end a copied picture by its times before the
// holds move them.
struct PictureHoldShift {
    std::string filter;
    std::vector<std::string> writerOptions;
};
PictureHoldShift pictureHoldShift(const std::vector<Interval>& holds, double frame, const std::string& container,
    bool byPresentation, std::optional<double> length);

} // namespace KoCoreHD
