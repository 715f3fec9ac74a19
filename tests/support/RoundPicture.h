#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

// The round test picture, for checks that a source is shown at its display shape: a black disc three
// quarters of the picture's height across, in the middle of white, and a light grey square that moves along
// the bottom, so that a playing picture can be told from a still one. It is drawn at the display shape and
// stored squeezed or stretched to the stored size, flagged with the display aspect: only a picture shown at
// that aspect shows the disc round.
namespace RoundPicture {

enum class Standard {
    Ntsc, // 720 x 480 at 29.97 pictures a second
    Pal, // 720 x 576 at 25
};

// The picture as an ffmpeg input: `seconds` of the standard's size and rate, flagged with `aspect` (16:9 as
// QSize(16, 9)).
QStringList input(int seconds, Standard standard, QSize aspect);

// A DV clip of `seconds` of the picture, without sound, as a camcorder writes it; empty when it could not be
// made.
QString dvClip(Standard standard, QSize aspect, int seconds);

// Width to height of the disc in a grey picture (a byte a pixel, rows of `width` pixels) that shows the
// round picture, maybe on black around it: the dark part inside the white one. 0 when no disc shows.
double discShape(const QByteArray& grey, int width);

} // namespace RoundPicture
