#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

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

// The picture size of the first video stream; empty when it cannot be read.
QSize pictureSize(const QString& path);

// The seconds of sound the first audio stream decodes to, its samples counted (a gap in its timestamps adds
// nothing); 0 for no audio.
double decodedAudioSeconds(const QString& path);

// The frequency in Hz of the first audio stream's tone, from its zero crossings; 0 for silence or no audio.
double toneFrequency(const QString& path);

} // namespace MediaCheck
