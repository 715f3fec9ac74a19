#pragma once

#include <QString>

// Whether an external subtitle file may go to the engines. An endless line or a huge file stalls them for
// good, and a FIFO or a device would block whoever reads it, so such files are refused wherever a subtitle
// file is taken.
namespace SubtitleFileCheck {

inline constexpr qint64 SizeLimit = 10 * 1024 * 1024;
inline constexpr qint64 LineLimit = 64 * 1024;

enum class Verdict {
    Usable,
    Unreadable, // missing or not to be opened
    NotRegular, // a FIFO, a device, a folder
    TooLarge, // over SizeLimit bytes
    LineTooLong, // a line of over LineLimit bytes, its end not counted
};

// Opens the file without waiting on it and reads it through once (at most SizeLimit bytes).
Verdict Check(const QString& path);

// Usable and Unreadable pass; the other verdicts refuse the file.
bool Refused(Verdict verdict);

} // namespace SubtitleFileCheck
