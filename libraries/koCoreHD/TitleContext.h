#pragma once

#include "ArgumentTranslator.h"
#include "OutputLength.h"
#include "iforead/DiscStructure.h"
#include "iforead/IforeadApi.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// The disc title a vector converts: "dvd://N" or "dvdnav://N" on the "-dvd-device" path.
struct DiscTitle {
    std::string disc;
    long title = 0; // 1-based; 0 when the vector reads no disc title
};

DiscTitle discTitleOf(const std::vector<std::string>& vector);

// The machine's part of a run's context: where mencoder writes and ffmpeg reads in a two-stage run, and
// the character set that "-subcp ansi" stands for.
TranslationContext machineContext(const std::string& intermediate);

// Adds what the disc reader tells of the title numbered `title` on the disc: its stream ids in the reader's
// order, its display aspect, its frame rate and its playing time. Nothing when the disc has no such title.
void addTitleFacts(const IforeadDisc& disc, long title, TranslationContext& context);

// Where the title holds its picture and the sound stream that the vector selects ("-aid N", the title's N-th
// stream, else its first): where its files hold them cell by cell (`held`, from the disc reader), else over the
// whole of its stated playing time; nothing of a kind that neither tells.
TitleSpans titleSpans(const std::optional<DiscStructure::TitleSpans>& held, const std::vector<std::string>& vector,
    const TranslationContext& context);

// Where a run that starts at the unit `held` (from the disc reader) lands, with the sound stream the vector
// selects as for `titleSpans`; nothing without a landing or without that sound in its unit.
std::optional<TitleLanding> titleLanding(const std::optional<DiscStructure::Landing>& held,
    const std::vector<std::string>& vector, const TranslationContext& context);

// How a run asks the disc reader where the title's files hold it: where a read that starts at the unit
// holding the instant `at` milliseconds into the title lands, and where the title's cells hold its picture
// and sounds; nullopt from either when the reader cannot tell.
struct HeldReads {
    std::function<std::optional<DiscStructure::Landing>(uint64_t at)> landing;
    std::function<std::optional<DiscStructure::TitleSpans>()> spans;
};

// Adds to `context` what a run of `vector` reads of the title's files before it converts, so that every run
// of the same vector (the module's, and a yardstick's run by hand) runs the same stages: a trim, first passes
// as well, starts at the unit that holds it; a run that lands there or writes an output (`writesOutput`)
// keeps the sound where the title holds it against the picture, holds its still pictures and ends with the
// title's last picture; a copy of the title's stream is trimmed where the trim lies on it. Returns the title's
// spans so read (nothing when the run reads none): what the output is held against.
TitleSpans addHeldFacts(
    const std::vector<std::string>& vector, bool writesOutput, const HeldReads& reads, TranslationContext& context);

} // namespace KoCoreHD
