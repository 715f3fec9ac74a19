#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace KoCoreHD {

// mencoder ends with success when its output file could not be written to the end, as on a full disk: its own
// writers drop what the system refuses without a word. Its summary counting more bytes than the file holds,
// or a run that fails or falls short, is a reason to ask the file itself: a trial write to its end tells
// whether the system refuses it, and why.

// Whether the line is one of mencoder's closing summary ("Video stream: ...", "Audio stream: ..."), which it
// prints once its output is written.
bool isClosingSummary(std::string_view line);

// What mencoder's closing summary says it wrote of the picture and of the sound ("Video stream: ... size:
// 172154 bytes ..."), taken a line at a time.
struct SummarisedBytes {
    uint64_t picture = 0;
    uint64_t sound = 0;
    void take(std::string_view line);
};

// Why the file cannot be written on, in the system's words ("No space left on device"), found by writing to
// its end and taking back what was written; empty when it can be, or when it is no regular file.
std::string writeRefusal(const std::string& path);

} // namespace KoCoreHD
