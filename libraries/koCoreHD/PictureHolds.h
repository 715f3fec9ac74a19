#pragma once

#include "OutputLength.h"

#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// A player shows a cell's last picture longer than its frames last: a still picture for as long as the sound
// under it and the cell's still time. mencoder, reading a title by its pictures' times (frame for frame, or
// repeating and leaving out pictures for a new rate), writes that picture for its one frame and the sound under it
// whole, so that from there on its output runs ahead of the title as a player plays it.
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

// The holds each as much later, as where an output that shows every picture `seconds` late shows them.
std::vector<Interval> laterBy(const std::vector<Interval>& holds, double seconds);

// The seconds the holds add.
double heldSeconds(const std::vector<Interval>& holds);

// Whether ffmpeg's writer of `container` is of the QuickTime family, whose edit list has a player start after the
// file's first pictures and sound, where the file's times start below zero.
bool isQuickTimeWriter(const std::string& container);

// Whether ffmpeg's writer of `container` holds a copied picture: a filter of its picture is handed the packets in a
// clock the shift can name (AVI's frames), in the Matroska reader's (ASF and FLV count its milliseconds too), or in
// the writer's own or the reader's, which the pictures' pace tells apart at any rate (the MPEG and QuickTime writers).
bool writerHoldsPictures(const std::string& container);

// The setts filter that moves each copied picture stamped in the run's own time at or after a hold's place on by
// its hold, so that the picture before it stays on screen (a writer of constant frames, AVI, repeats it), written
// by ffmpeg's writer of `container`, one that `writerHoldsPictures`; and the writer's options that the filter needs.
// `byPresentation`: each picture is timed by its presentation alone, as AVI's pictures are ("setts=ts=PTS" for no
// holds); otherwise its presentation and decoding times each move on by their own. `frame`: a frame of the output's
// pictures, whose first at or after a hold's place, less half of it, is moved. A run that ends after `length`
// seconds of pictures, as mencoder writes them, ends there: ffmpeg would end a copied picture by its times before the
// holds move them.
struct PictureHoldShift {
    std::string filter;
    std::vector<std::string> writerOptions;
};
PictureHoldShift pictureHoldShift(const std::vector<Interval>& holds, double frame, const std::string& container,
    bool byPresentation, std::optional<double> length);

// The setpts filter that moves each picture ffmpeg encodes at or after a hold's place on by its hold, as
// `pictureHoldShift` moves a copied one: a writer of constant frames repeats the picture before it.
std::string pictureHoldFilter(const std::vector<Interval>& holds, double frame);

} // namespace KoCoreHD
