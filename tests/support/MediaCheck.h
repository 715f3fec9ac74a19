#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// What tests check in a converted file, read with Debian's ffprobe and ffmpeg.
namespace MediaCheck {

struct Probed {
    QString container; // ffprobe's format name, e.g. "mov,mp4,m4a,3gp,3g2,mj2"
    QStringList codecs; // of the audio, video and subtitle streams in stream order (data streams left out)
    double duration = 0; // seconds
    qint64 size = 0; // bytes
};

// The file as ffprobe reads it; empty fields when it is no media.
Probed probe(const QString& path);

// Video frames the file holds, counted by decoding; -1 when it cannot be read.
int videoFrames(const QString& path);

// A rate as ffmpeg writes it ("30000/1001", "25") in frames a second; 0 when it is none.
double framesPerSecond(const QString& rate);

// How long the first video stream is shown: from its earliest packet's time to the latest end of one, so that
// pictures flagged to repeat a field count as long as they are shown; 0 when it cannot be read.
double pictureSeconds(const QString& path);

// How much later the first audio stream ends than the first video stream (negative when it ends first), each at the
// latest end of one of its packets, in seconds; 0 when either cannot be read.
double soundEndAfterPicture(const QString& path);

// The frames a second of the first video stream; 0 when it cannot be read.
double frameRate(const QString& path);

// The picture size of the first video stream; empty when it cannot be read.
QSize pictureSize(const QString& path);

// How the first video stream is shown: its stored size, the shape of its pixels and the quarter turn of its
// display matrix.
struct Shown {
    QSize stored;
    double sampleAspect = 1; // pixel width to height; 1 when the file names none
    int rotation = 0; // degrees of the display matrix, as ffprobe gives them (0 without one)
    // Width to height of the picture as players show it; 0 when it cannot be read.
    double shape() const;
};
Shown shown(const QString& path);

// The part of the stored picture inside black bars, found over every frame of the first video stream;
// empty when it cannot be read.
QRect pictureArea(const QString& path);

// How alike each of the first `count` frames of the file's video is to the frame of the same number that
// ffmpeg reads from `referenceInput` (its input arguments), as the PSNR in dB of both pictures brought to one
// small grey size; fewer values when either has fewer frames, none when they cannot be read.
QList<double> framePsnrs(const QString& path, const QStringList& referenceInput, int count);

// A colour as 8-bit red, green and blue; -1 each when it could not be read.
struct Rgb {
    int red = -1;
    int green = -1;
    int blue = -1;
};
// The mean colour of the video frame shown at `seconds` into the file (0 for a picture file).
Rgb frameColour(const QString& path, double seconds);
// The mean colour of every frame of the first video stream, in order; empty when it cannot be read.
QList<Rgb> frameColours(const QString& path);
// The largest difference between the two colours' channels; 256 when either could not be read.
int colourDistance(const Rgb& first, const Rgb& second);

// The mean luma of each of `bands` equal bands, top to bottom, of the part of each frame of the first video stream
// that the ffmpeg filter `crop` keeps, every decoded frame once, in order; empty when it cannot be read.
QList<QList<int>> bandLumas(const QString& path, const QString& crop, int bands);

// The seconds of sound the first audio stream decodes to, its samples counted (a gap in its timestamps adds
// nothing); 0 for no audio.
double decodedAudioSeconds(const QString& path);

// Where the first audio stream is heard against the first video stream: its first sample that is not silence
// from the picture's first time, and its last one from the picture's end (negative when it ends first), in
// seconds.
struct Heard {
    double start = 0;
    double endAfterPicture = 0;
};
// Nothing when either stream cannot be read or the sound is silent.
std::optional<Heard> soundAgainstPicture(const QString& path);

// The frequency in Hz of the first audio stream's tone, from its zero crossings; 0 for silence or no audio.
double toneFrequency(const QString& path);

} // namespace MediaCheck
