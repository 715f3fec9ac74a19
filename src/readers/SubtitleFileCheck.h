#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Whether an external subtitle file may go to the engines. An endless line or a huge file stalls them for
// good, a FIFO or a device would block whoever reads it, and a file with no subtitle text the engines can
// read ends the conversion with an engine error, so such files are refused wherever a subtitle file is taken.
namespace SubtitleFileCheck {

inline constexpr qint64 SizeLimit = 10 * 1024 * 1024;
inline constexpr qint64 LineLimit = 64 * 1024;

enum class Verdict {
    Usable,
    Unreadable, // missing or not to be opened
    NotRegular, // a FIFO, a device, a folder
    TooLarge, // over SizeLimit bytes
    LineTooLong, // a line of over LineLimit bytes, its end not counted
    Empty, // no bytes at all
    NotInItsSet, // bytes that the set the file is read in does not hold, or a set the engines do not know; UTF-8
                 // with a few stray bytes is read with replacement marks (Utf8Evidence::ReadsAsUtf8)
    NotText, // NUL characters: a binary file, or UTF-16 without its byte-order mark
    NoCue, // text, but not one cue of a subtitle format the engines read
};

// The character set a file is read in, as the detection names it for the engines: "UTF-8" for valid UTF-8,
// "" when it names none (the engines then read UTF-8). Nothing while no set is known: the letters are then
// not judged, only the shape of the text (a byte-order mark names its own set, other bytes count as one
// character each).
using ReadingSet = std::optional<QByteArray>;

// Opens the file without waiting on it, reads it through once (at most SizeLimit bytes) and judges its
// bytes as Judge does. Ask first without a set: detection reads the whole file and waits on a FIFO.
Verdict Check(const QString& path, const ReadingSet& set);

// What the bytes of a file within the limits hold when read in `set`. The cues known are those of SubRip,
// WebVTT, ASS/SSA, MicroDVD, MPL2 and SubViewer.
Verdict Judge(const QByteArray& bytes, const ReadingSet& set);

// Usable and Unreadable pass; the other verdicts refuse the file.
bool Refused(Verdict verdict);

} // namespace SubtitleFileCheck
