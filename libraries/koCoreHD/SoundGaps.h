#pragma once

#include "OutputLength.h"

#include <vector>

namespace KoCoreHD {

// mencoder writes a title's sound piece after piece from the run's start, each cell's sound straight after
// the cell's before, and its picture frame after frame: where the title holds its sound later than its
// picture (a sound that starts late, a still picture with a short sound or none, a cell without sound) the
// sound as written runs that much early from there on. What it lacks is silence at those places.

// mencoder also writes a cell's sound whole where it outlasts the cell's picture, as a still picture's sound
// outlasts its one frame: from there on the sound as written runs that much late. What it has too much is that
// sound's end.

// `seconds` of silence that belong before the sound's `at`-th second as mencoder writes it; negative, the
// seconds of sound from `at` on that belong nowhere. Read from the title's first sector, mencoder also writes
// the sound that the title plays before its first picture, from the run's start: that lead is a negative gap
// at 0. A cell's sound that outlasts its picture is a negative gap where the sound of the cell after it
// belongs, up to that cell's sound.
struct SoundGap {
    double at = 0;
    double seconds = 0;
};

// A gap shorter than this is left where mencoder puts it: under half a frame at any DVD rate, finer than the
// run keeps the picture's own timing. Shorter gaps add up until they reach it.
inline constexpr double SoundGapThreshold = 0.02;

// The silence a run that starts `seek` seconds into the title (under `SoundGapThreshold`: at its first sector,
// as a seek to the title's first instant does) must put into the sound, and the lead it must cut, for a sound
// that lies in `pieces` on the title's timeline (in play order, counted from its first picture; a piece that
// starts before the one before it ends overlaps it by what that one has too much); nothing for no pieces. A run
// from inside the title reads from the last piece that starts at or before `seek`: one before it that it overlaps
// there is a cell the run does not read.
std::vector<SoundGap> soundGaps(const std::vector<Interval>& pieces, double seek);

// The sound a run from the title's first sector writes before its first picture where `soundGaps` leaves it in
// place, under `SoundGapThreshold`, in seconds (0 for none): a run that moves its sound anyway moves it that much
// less, as a trim's unit lays its sound by its first sound's time.
double leadLeftInPlace(const std::vector<Interval>& pieces, double seek);

// `gaps` with `seconds` more silence before the whole sound (less sound from its start, when negative): joined
// to a gap at its start, or a gap of its own when it is not under `SoundGapThreshold`.
void delaySound(std::vector<SoundGap>& gaps, double seconds);

// The seconds of sound that the gaps leave out inside the sound, after its start: what mencoder writes of a sound
// that outlasts its picture.
double outlastingSound(const std::vector<SoundGap>& gaps);

// `gaps` with `seconds` more silence before the whole sound (less sound from its start, when negative), however
// little: a move that places the sound against pictures its run shows late, not silence the title holds.
void moveSound(std::vector<SoundGap>& gaps, double seconds);

} // namespace KoCoreHD
