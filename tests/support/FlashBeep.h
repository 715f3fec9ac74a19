#pragma once

#include <QList>
#include <QString>

#include <optional>

// Titles that show picture and sound in step as a white flash over black and a 1 kHz beep that starts with it,
// authored the way bought discs are (dvdauthor), and where a file holds its flashes and beeps on its own
// timeline. Whether an output keeps them in step, and from where it starts, is told by them, not by the
// lengths of its streams.
namespace FlashBeep {

// A title of a flash disc: the instants its flashes (and beeps) start, in seconds from the title's start,
// and how long one of its frames lasts.
struct Title {
    QString disc; // the folder holding VIDEO_TS
    int title = 0;
    QList<double> flashes;
    double frameSeconds = 0;
};

// An 8 s PAL title at 16:9 with one AC-3 stereo stream; empty disc when it could not be made.
const Title& palTitle();
// An NTSC film of 6 s at 16:9 (pictures at 23.976 a second flagged to repeat fields up to 29.97) with one
// AC-3 stereo stream, title 1 of its disc.
const Title& filmTitle();
// 3 s of NTSC video followed by 6 s of film like the film title's, in one title: title 2 of the same disc.
const Title& mixedTitle();

// Where a file holds its flashes and beeps, in its own timestamps (seconds), with where its first picture
// and its first sound lie.
struct Marks {
    QList<double> flashes;
    QList<double> beeps;
    double pictureStart = 0;
    double soundStart = 0;
};
// Nothing when the file's first video or audio stream cannot be read.
std::optional<Marks> marks(const QString& path);

// What ffmpeg reports decoding the whole file: empty when it decodes cleanly.
QString decodingErrors(const QString& path);

} // namespace FlashBeep
