#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// What the job-list benchmarks share: their process set-up and arguments, and real small clips made with ffmpeg
// before anything is timed.

// Made first thing in main(), before the application object: the allocator settings the program's main()
// makes, and a private data folder (thumbnails, the log) so that the user's stays untouched.
class BenchProcess {
public:
    BenchProcess();

private:
    QTemporaryDir m_dataFolder;
};

// Processor time of this process and of its children that have ended, in milliseconds.
double processorMs();

// The arguments [PROGRAM_FOLDER [SIZES...]]: sets the program folder when one is given and returns the sizes
// to measure (at least 1 each), `defaults` when none are given.
std::vector<int> readArguments(int argc, char** argv, const std::vector<int>& defaults);

// One clip of each common container and codec (3 s, 640x360 with sound: MP4, Matroska, AVI, MPEG program
// stream, WebM, QuickTime) in the folder, made unless already there. Ends the process with a message on
// standard error when ffmpeg cannot make one.
QStringList makeClips(const QString& folder);

// `count` files in the folder, copies of the clips in turn, each under a name of its own beginning with
// `prefix`.
QStringList makeFiles(const QStringList& clips, const QString& folder, const QString& prefix, int count);
