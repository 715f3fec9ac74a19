#pragma once

#include <QString>
#include <QStringList>

// What the job-list benchmarks share: real small clips made with ffmpeg before anything is timed, and the
// process's resident memory.

// One clip of each common container and codec (3 s, 640x360 with sound: MP4, Matroska, AVI, MPEG program
// stream, WebM, QuickTime) in the folder, made unless already there. Ends the process with a message on
// standard error when ffmpeg cannot make one.
QStringList makeClips(const QString& folder);

// `count` files in the folder, copies of the clips in turn, each under a name of its own beginning with
// `prefix`.
QStringList makeFiles(const QStringList& clips, const QString& folder, const QString& prefix, int count);

// The process's resident memory now, in KiB; 0 when it cannot be read.
long residentKib();
