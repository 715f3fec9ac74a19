/* Reads a disc's title structure, and what a title's files hold, in the disc reader program
 * (velt-disc-reader beside the module that asks), so that a damaged disc which makes libdvdread fault, loop
 * or ask for absurd memory ends that child and never the program. */
#pragma once

#include "iforead/DiscStructure.h"

#include <functional>
#include <optional>
#include <string>

namespace DiscStructure {

using LogSink = std::function<void(const std::string& line)>;

// The environment variable that shortens the reader's time limit (a positive number of milliseconds); for
// tests, which cannot wait a minute for a reader that hangs. Unset: a minute.
inline constexpr char TimeLimitVariable[] = "VELT_DISC_READER_LIMIT_MS";

// The reader program beside the module (or program) this code is built into; empty when it cannot be told.
std::string readerProgram();

// The disc at `path` (drive, DVD folder or image); its diagnostic lines go to `log` (without line ends).
// Nullopt, as for a path that holds no DVD, when the reader cannot be started, ends by a signal or with a
// failure, runs past its time limit (then it is killed), or writes anything but a complete description
// within a disc's limits.
std::optional<Disc> readInChild(const std::string& path, const LogSink& log);

// Where title `title` (1-based) of the disc at `path` holds its picture and sound, read in the reader as the
// structure is; nullopt as for the structure, or when the title's files do not hold what its cells name.
std::optional<TitleSpans> readSpansInChild(const std::string& path, long title, const LogSink& log);

// Where a read of title `title` that starts at the navigation unit holding the instant `at` milliseconds into
// its timeline lands, read in the reader as the structure is; nullopt as for the structure, or when the
// title's cells do not lie one after the other.
std::optional<Landing> readLandingInChild(const std::string& path, long title, uint64_t at, const LogSink& log);

} // namespace DiscStructure
