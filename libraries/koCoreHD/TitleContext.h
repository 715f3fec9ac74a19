#pragma once

#include "ArgumentTranslator.h"
#include "OutputLength.h"
#include "iforead/DiscStructure.h"
#include "iforead/IforeadApi.h"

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

} // namespace KoCoreHD
