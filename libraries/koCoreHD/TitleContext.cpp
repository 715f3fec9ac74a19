/*
 * Works out what a run must know of its disc title: which title the vector names, its streams,
 * aspect, rate and playing time, and where its files hold picture and sound. The facts of the
 * title go into the shared TranslationContext first, because the later steps look up the selected
 * sound among its stream ids and fall back on its playing time. addHeldFacts then asks the disc
 * reader through the callbacks, landing before spans. The reader's milliseconds become seconds
 * here.
 */
#include "TitleContext.h"

#include "TextParts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <langinfo.h>

namespace KoCoreHD {

namespace {

Interval seconds(const DiscStructure::Span& span)
{
    // Made double before dividing, so the fraction survives: 2040 gives 2.04.
    return { double(span.start) / 1000, double(span.end) / 1000 };
}

// The display aspects a title's video attributes name, as mencoder's "-aspect" takes them.
const char* aspectText(uint32_t code)
{
    switch (code) {
    case IFOREAD_ASPECT_4_3:
        return "4:3";
    case IFOREAD_ASPECT_16_9:
        return "16:9";
    default:
        return "";
    }
}

// The frame rates a title's playback time names, as mencoder's "-ofps" takes them.
const char* rateText(uint32_t code)
{
    switch (code) {
    case IFOREAD_FRAME_RATE_25:
        return PalTitleRate;
    case IFOREAD_FRAME_RATE_2997:
        return NtscTitleRate;
    default:
        // An empty rate counts as unknown: titleFrameSeconds finds no frame length for it and
        // readsFramedCopy declines.
        return "";
    }
}

// The disc reader's id of the sound stream the vector selects ("-aid N", the title's N-th stream, else its
// first); nothing for a stream the title lacks.
std::optional<uint32_t> selectedSound(const std::vector<std::string>& vector, const TranslationContext& context)
{
    const std::optional<std::string> selected = optionValue(vector, "-aid");
    // Without "-aid" the first stream is meant, but a value that is no list position selects
    // nothing instead of falling back to it. With ids 128 and 129, "-aid 1" gives 129 and "-aid 2"
    // nothing.
    const std::optional<size_t> position = selected ? listPosition(*selected) : std::optional<size_t>(0);
    if (!position || *position >= context.audioIds.size())
        return std::nullopt;
    return context.audioIds[*position];
}

} // namespace

DiscTitle discTitleOf(const std::vector<std::string>& vector)
{
    DiscTitle found;
    for (const std::string& argument : vector) {
        const size_t scheme = argument.find("://");
        if (argument.starts_with("dvd") && scheme != std::string::npos)
            found.title = std::strtol(argument.c_str() + scheme + 3, nullptr, 10);
    }
    found.disc = optionValue(vector, "-dvd-device").value_or("");
    // A number without its disc is no title either; addHeldFacts tests for this 0 before it asks
    // the reader anything.
    if (found.title < 1 || found.disc.empty())
        found.title = 0;
    return found;
}

TranslationContext machineContext(const std::string& intermediate)
{
    TranslationContext context;
    context.intermediate = intermediate;
    // Follows the locale the process has set by now; until setlocale is called that is the "C"
    // locale.
    context.charset = ::nl_langinfo(CODESET);
    return context;
}

void addTitleFacts(const IforeadDisc& disc, long title, TranslationContext& context)
{
    // Titles of a title set that could not be read are left out of the list, so a title is found by its number.
    const IforeadTitle* const first = disc.titles;
    const IforeadTitle* const end = first + disc.titleCount;
    const IforeadTitle* const match
        = std::find_if(first, end, [title](const IforeadTitle& t) { return long(t.number) == title; });
    if (match == end)
        return;
    const IforeadTitle& found = *match;
    // Appended in the reader's order, which "-aid" positions count in, so a context must take the
    // facts of one title only.
    for (uint32_t i = 0; i < found.audioCount; ++i)
        context.audioIds.push_back(found.audio[i].id);
    for (uint32_t i = 0; i < found.subtitleCount; ++i)
        context.subtitleIds.push_back(found.subtitle[i].id);
    if (found.video && found.videoCount > 0)
        context.titleAspect = aspectText(found.video[0].aspect);
    context.titleRate = rateText(found.frameRate);
    // 1 h 2 min 5 s gives 3725; titleSpans takes 0 as unknown.
    context.titleSeconds = int(found.hours * 3600 + found.minutes * 60 + found.seconds);
}

TitleSpans titleSpans(const std::optional<DiscStructure::TitleSpans>& held, const std::vector<std::string>& vector,
    const TranslationContext& context)
{
    TitleSpans spans;
    if (context.titleSeconds > 0)
        spans.picture = spans.sound = Interval { 0, double(context.titleSeconds) };
    if (!held)
        return spans;
    spans.picture = seconds(held->picture);
    // A hold comes as an instant and a length: 400 ms at 5000 becomes 5.0 to 5.4.
    for (const DiscStructure::Hold& hold : held->holds)
        spans.holds.push_back({ double(hold.at) / 1000, double(hold.at + hold.hold) / 1000 });
    const std::optional<uint32_t> selected = selectedSound(vector, context);
    // From here on a sound that is not found keeps the whole playing time as its span, while the
    // picture already has its exact one.
    if (!selected)
        return spans;
    const auto sound = std::find_if(
        held->sounds.begin(), held->sounds.end(), [&](const DiscStructure::SoundSpan& s) { return s.id == *selected; });
    if (sound == held->sounds.end())
        return spans;
    spans.sound = seconds(sound->span);
    for (const DiscStructure::Span& piece : sound->pieces)
        spans.soundPieces.push_back(seconds(piece));
    return spans;
}

std::optional<TitleLanding> titleLanding(const std::optional<DiscStructure::Landing>& held,
    const std::vector<std::string>& vector, const TranslationContext& context)
{
    const std::optional<uint32_t> selected = selectedSound(vector, context);
    if (!held || !selected)
        return std::nullopt;
    const auto sound = std::find_if(held->sounds.begin(), held->sounds.end(),
        [&](const DiscStructure::LandingSound& s) { return s.id == *selected; });
    if (sound == held->sounds.end())
        return std::nullopt;
    const double picture = double(held->picture) / 1000;
    // Without a sector there is no byte to seek to on the disc, and readFromTheUnit turns to the
    // framed copy for it.
    const std::optional<uint64_t> byte
        = held->sector ? std::optional<uint64_t>(*held->sector * DiscStructure::SectorBytes) : std::nullopt;
    // The sound's offset counts from the picture: a picture at 12000 with an offset of 40 puts the
    // sound at 12.04.
    return TitleLanding { byte, picture, picture + double(sound->offset) / 1000, int(held->pictureFields),
        held->played };
}

TitleSpans addHeldFacts(
    const std::vector<std::string>& vector, bool writesOutput, const HeldReads& reads, TranslationContext& context)
{
    const DiscTitle title = discTitleOf(vector);
    const std::optional<Interval> converted = convertedInterval(vector);
    std::optional<DiscStructure::Landing> landing;
    // Rounded, since a start just below a whole millisecond in binary would otherwise ask for the
    // one before.
    if (title.title != 0 && converted && converted->start > 0)
        landing = reads.landing(uint64_t(std::llround(converted->start * 1000)));
    context.landing = titleLanding(landing, vector, context);
    // Leaves before the spans are read, so the context's sound pieces, lead, holds and picture end
    // stay as they were.
    if (!context.landing && !writesOutput)
        return {};
    const TitleSpans spans = titleSpans(title.title != 0 ? reads.spans() : std::nullopt, vector, context);
    context.soundPieces = spans.soundPieces;
    // A sound starting at -0.2 leads the picture by 0.2; one starting with or after it has no
    // lead.
    context.soundLead = spans.sound ? std::max(0.0, -spans.sound->start) : 0;
    context.pictureHolds = spans.holds;
    if (spans.picture)
        context.pictureEnd = spans.picture->end;
    return spans;
}

} // namespace KoCoreHD
