/*
 * Turns a disc's structure, a title's spans and a landing into text and back: one record a line, a
 * kind word first, fields parted by single spaces, and a closing "end" line. On the way back,
 * readLines cuts the text into lines, Fields cuts each line, and the record readers check every
 * field against a limit before the result counts. The first refused line voids the whole result,
 * so a caller gets a complete description or nullopt. A writer and its parser must change
 * together, since fields are known by position alone. Unit pictures are single lines, parsed one
 * by one without an "end" of their own.
 */
#include "iforead/DiscStructure.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>

namespace DiscStructure {

namespace {

constexpr std::string_view EndLine = "end";
// Holds the place of an empty language. Without it two spaces would meet and leave an empty field,
// which Fields::language refuses.
constexpr std::string_view NoLanguage = "-";

// The widest values the disc's fields can hold; a larger number is no field of a disc.
constexpr uint64_t MaxTimePart = 255; // two BCD digits read from a damaged byte
constexpr uint64_t MaxTwoBits = 3;
constexpr uint64_t MaxThreeBits = 7;
constexpr uint64_t MaxStreamId = 255;
constexpr uint64_t MaxChannels = 8;
constexpr uint64_t MaxSectors = uint64_t(1) << 32;
// Comes to 921,600,000, which still fits 32 bits.
constexpr uint64_t MaxMilliseconds = uint64_t(256) * 3600 * 1000; // the longest playing time a title states
// A sound packet lies within a unit's few seconds of its picture; more is no unit of a disc.
constexpr uint64_t MaxSoundOffset = 60 * 1000;
constexpr uint8_t MaxPictureFields = 6;
constexpr uint64_t MaxColour = 0xFFFFFF; // a Y, Cr and Cb byte

std::string languageField(const std::string& language)
{
    return language.empty() ? std::string(NoLanguage) : language;
}

// One line cut at each single space. The fields are views into the line, so its text must outlive
// this object. Nothing is skipped or merged: "a  b" gives three fields with an empty one in the
// middle, a trailing space gives an empty last field, and an empty line gives one empty field.
// Stray spaces therefore show up in the count or as a refused field.
class Fields {
public:
    explicit Fields(std::string_view line)
    {
        size_t start = 0;
        while (start <= line.size()) {
            size_t end = line.find(' ', start);
            if (end == std::string_view::npos)
                end = line.size();
            m_fields.push_back(line.substr(start, end - start));
            start = end + 1;
        }
    }
    size_t count() const { return m_fields.size(); }
    // An index past the end gives an empty view, which the number and language readers refuse, so
    // a record reader may look at a field before it has tested the count.
    std::string_view at(size_t index) const { return index < m_fields.size() ? m_fields[index] : std::string_view(); }

    // False when the field is no decimal number up to `limit`.
    template <typename T> bool number(size_t index, uint64_t limit, T& out) const
    {
        const std::string_view text = at(index);
        uint64_t value = 0;
        // The whole field must be used up: "12x" stops early at the x, and a sign, a leading space
        // or a value beyond 64 bits is refused too. `limit` itself is allowed. The cast to T below
        // is unchecked, so the caller must pass a limit that T can hold; on failure `out` keeps
        // its old value.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > limit)
            return false;
        out = T(value);
        return true;
    }

    // False when the field is no decimal number from -`lowest` to `limit`.
    bool signedNumber(size_t index, uint64_t lowest, uint64_t limit, int64_t& out) const
    {
        const std::string_view text = at(index);
        const bool negative = text.starts_with('-');
        uint64_t magnitude = 0;
        // The sign is cut off and the rest read as an unsigned field, so "-" alone and "--5" fail.
        // The sign also picks the bound: with `lowest` 60000, "-60000" passes and "-60001" does
        // not.
        if (!Fields(text.substr(negative ? 1 : 0)).number(0, negative ? lowest : limit, magnitude))
            return false;
        out = negative ? -int64_t(magnitude) : int64_t(magnitude);
        return true;
    }

    bool language(size_t index, std::string& out) const
    {
        const std::string_view text = at(index);
        if (text == NoLanguage) {
            out.clear();
            return true;
        }
        if (text.empty() || text.size() > 3)
            return false;
        // Plain ranges instead of a library call, so the locale has no say in what counts as a
        // letter. Case is kept as written.
        for (const char c : text) {
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                return false;
        }
        out = std::string(text);
        return true;
    }

private:
    std::vector<std::string_view> m_fields;
};

// The number of the disc's last title so far, readable or not; 0 before the first.
uint32_t lastNumber(const Disc& disc)
{
    // Both lists only grow upwards, so the higher of their last entries is the highest number so
    // far. With titles 1 and 3 and unreadable 2 this is 3, and the next record must be 4 or more.
    return std::max(
        disc.titles.empty() ? 0 : disc.titles.back().number, disc.unreadable.empty() ? 0 : disc.unreadable.back());
}

// A title's number, which follows the last one's.
bool readNumber(const Fields& fields, const Disc& disc, uint32_t& number)
{
    // Gaps are accepted, repeats and steps back are not. Number 0 fails as well, because the last
    // number is 0 before the first title.
    return fields.number(1, MaxTitles, number) && number > lastNumber(disc);
}

bool readTitle(const Fields& fields, const Disc& disc, Title& title)
{
    // The count includes the kind word, here as in the other readers, and must match exactly, so a
    // surplus field is refused as well as a missing one.
    return fields.count() == 7 && readNumber(fields, disc, title.number) && fields.number(2, MaxTimePart, title.hours)
        && fields.number(3, MaxTimePart, title.minutes) && fields.number(4, MaxTimePart, title.seconds)
        && fields.number(5, MaxTwoBits, title.frameRate) && fields.number(6, MaxSectors, title.sectors);
}

bool readVideo(const Fields& fields, Video& video)
{
    return fields.count() == 4 && fields.number(1, MaxTwoBits, video.standard)
        && fields.number(2, MaxTwoBits, video.aspect) && fields.number(3, MaxTwoBits, video.sizeCode);
}

bool readAudio(const Fields& fields, Audio& audio)
{
    return fields.count() == 6 && fields.number(1, MaxStreamId, audio.id)
        && fields.number(2, MaxThreeBits, audio.coding) && fields.language(3, audio.language)
        && fields.number(4, MaxTwoBits, audio.frequency) && fields.number(5, MaxChannels, audio.channels);
}

bool readSubtitle(const Fields& fields, Subtitle& subtitle)
{
    return fields.count() == 3 && fields.number(1, MaxSubtitleStreams - 1, subtitle.id)
        && fields.language(2, subtitle.language);
}

// Adds the record of one line to the disc; false for a line that is none or breaks a limit.
bool readLine(const Fields& fields, Disc& disc)
{
    const std::string_view kind = fields.at(0);
    if (kind == "title") {
        Title title;
        if (!readTitle(fields, disc, title))
            return false;
        disc.titles.push_back(std::move(title));
        return true;
    }
    if (kind == "unreadable") {
        uint32_t number = 0;
        if (fields.count() != 2 || !readNumber(fields, disc, number))
            return false;
        disc.unreadable.push_back(number);
        return true;
    }
    // A stream belongs to the title just read, never to one before an unreadable title.
    if (disc.titles.empty() || disc.titles.back().number != lastNumber(disc))
        return false;
    Title& title = disc.titles.back();
    if (kind == "video")
        return readVideo(fields, title.video);
    // The size test runs first, so no entry is added beyond the limit. The entry is added before
    // its fields are read; a refused line leaves it half filled, which does no harm because parse
    // then drops the whole disc.
    if (kind == "audio")
        return title.audio.size() < MaxAudioStreams && readAudio(fields, title.audio.emplace_back());
    if (kind == "subtitle")
        return title.subtitles.size() < MaxSubtitleStreams && readSubtitle(fields, title.subtitles.emplace_back());
    return false;
}

// Reads the two fields at `index` and `index` + 1; the caller checks the count. Either end may lie
// below zero, by up to MaxSoundLeadMilliseconds, and an empty span with equal ends is accepted.
bool readSpan(const Fields& fields, size_t index, Span& span)
{
    return fields.signedNumber(index, uint64_t(MaxSoundLeadMilliseconds), MaxMilliseconds, span.start)
        && fields.signedNumber(index + 1, uint64_t(MaxSoundLeadMilliseconds), MaxMilliseconds, span.end)
        && span.start <= span.end;
}

bool readSubPictures(const Fields& fields, SubPictureColours& sub)
{
    // Three fields come before the colours: the kind word, the standard and the size code. Colour
    // i is therefore field 3 + i.
    if (fields.count() != 3 + SubPictureColourCount || !fields.number(1, MaxTwoBits, sub.standard)
        || !fields.number(2, MaxTwoBits, sub.sizeCode))
        return false;
    for (size_t i = 0; i < SubPictureColourCount; ++i) {
        if (!fields.number(3 + i, MaxColour, sub.colours[i]))
            return false;
    }
    return true;
}

std::string spanFields(const Span& span)
{
    return std::to_string(span.start) + ' ' + std::to_string(span.end);
}

// Hands each line of a description to `readFields`; false when a line is refused, the closing line is
// missing or not the last, or the description is longer than any disc's.
bool readLines(const std::string& text, const std::function<bool(const Fields&)>& readFields)
{
    if (text.size() > MaxDescriptionBytes)
        return false;
    size_t start = 0;
    while (start < text.size()) {
        // A last line without its line end is refused. Otherwise text cut off inside a number,
        // such as "15" left of "1500", would pass as a smaller value.
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return false;
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // The closing line must end the text exactly: for "end\n" alone, `start` is 4 and so is
        // the size. Anything after it fails, and text that runs out before it, empty text
        // included, reaches the false at the bottom.
        if (line == EndLine)
            return start == text.size();
        if (!readFields(Fields(line)))
            return false;
    }
    return false;
}

} // namespace

std::string serialise(const Disc& disc)
{
    // Readable and unreadable titles each in disc order, merged so that their numbers run upwards.
    std::string text;
    // Shared by all calls of the lambda, so each unreadable number is written once. Titles 1 and 4
    // with unreadable 2 and 3 come out as 1, 2, 3, 4, the rising order that readNumber insists on.
    auto unreadable = disc.unreadable.begin();
    const auto unreadableBefore = [&](uint32_t number) {
        for (; unreadable != disc.unreadable.end() && *unreadable < number; ++unreadable)
            text += "unreadable " + std::to_string(*unreadable) + '\n';
    };
    for (const Title& title : disc.titles) {
        unreadableBefore(title.number);
        text += "title " + std::to_string(title.number) + ' ' + std::to_string(title.hours) + ' '
            + std::to_string(title.minutes) + ' ' + std::to_string(title.seconds) + ' '
            + std::to_string(title.frameRate) + ' ' + std::to_string(title.sectors) + '\n';
        text += "video " + std::to_string(title.video.standard) + ' ' + std::to_string(title.video.aspect) + ' '
            + std::to_string(title.video.sizeCode) + '\n';
        for (const Audio& audio : title.audio) {
            text += "audio " + std::to_string(audio.id) + ' ' + std::to_string(audio.coding) + ' '
                + languageField(audio.language) + ' ' + std::to_string(audio.frequency) + ' '
                + std::to_string(audio.channels) + '\n';
        }
        for (const Subtitle& subtitle : title.subtitles)
            text += "subtitle " + std::to_string(subtitle.id) + ' ' + languageField(subtitle.language) + '\n';
    }
    // Writes the unreadable titles after the last readable one. The lambda's test is strict, so
    // the bound is one above MaxTitles to let MaxTitles itself through.
    unreadableBefore(MaxTitles + 1);
    text += std::string(EndLine) + '\n';
    return text;
}

std::optional<Disc> parse(const std::string& text)
{
    Disc disc;
    // The disc is filled line by line and moved out only after the closing line was accepted; a
    // partly filled one never leaves here.
    return readLines(text, [&disc](const Fields& fields) { return readLine(fields, disc); })
        ? std::optional<Disc>(std::move(disc))
        : std::nullopt;
}

std::string serialise(const TitleSpans& spans)
{
    std::string text = "picture " + spanFields(spans.picture) + '\n';
    for (const SoundSpan& sound : spans.sounds) {
        text += "sound " + std::to_string(sound.id) + ' ' + spanFields(sound.span) + '\n';
        // A piece line carries no sound id. It must directly follow its sound's line and come
        // before the next sound, since parseSpans adds it to the last sound read.
        for (const Span& piece : sound.pieces)
            text += "piece " + spanFields(piece) + '\n';
    }
    for (const Hold& hold : spans.holds)
        text += "hold " + std::to_string(hold.at) + ' ' + std::to_string(hold.hold) + '\n';
    if (const std::optional<SubPictureColours>& sub = spans.subPictures) {
        text += "subpictures " + std::to_string(sub->standard) + ' ' + std::to_string(sub->sizeCode);
        for (const uint32_t colour : sub->colours)
            text += ' ' + std::to_string(colour);
        text += '\n';
    }
    return text + std::string(EndLine) + '\n';
}

std::optional<TitleSpans> parseSpans(const std::string& text)
{
    TitleSpans spans;
    bool pictured = false;
    const bool read = readLines(text, [&](const Fields& fields) {
        // Exactly one picture line is needed, at any place. A second one matches none of the kinds
        // below and is refused by the sound test at the end.
        if (fields.at(0) == "picture" && !pictured) {
            pictured = true;
            return fields.count() == 3 && readSpan(fields, 1, spans.picture);
        }
        if (fields.at(0) == "piece") {
            Span piece;
            if (spans.sounds.empty() || spans.sounds.back().pieces.size() == MaxCells || fields.count() != 3
                || !readSpan(fields, 1, piece))
                return false;
            spans.sounds.back().pieces.push_back(piece);
            return true;
        }
        if (fields.at(0) == "hold") {
            Hold hold;
            if (spans.holds.size() == MaxCells || fields.count() != 3 || !fields.number(1, MaxMilliseconds, hold.at)
                || !fields.number(2, uint64_t(MaxHoldMilliseconds), hold.hold))
                return false;
            spans.holds.push_back(hold);
            return true;
        }
        // The test for an earlier record comes before emplace, so a second line is refused and
        // cannot replace the first.
        if (fields.at(0) == "subpictures")
            return !spans.subPictures && readSubPictures(fields, spans.subPictures.emplace());
        // Whatever is left must be a sound, so an unknown kind word is refused here too.
        SoundSpan sound;
        if (fields.at(0) != "sound" || fields.count() != 4 || spans.sounds.size() == MaxAudioStreams
            || !fields.number(1, MaxStreamId, sound.id) || !readSpan(fields, 2, sound.span))
            return false;
        spans.sounds.push_back(sound);
        return true;
    });
    return read && pictured ? std::optional<TitleSpans>(std::move(spans)) : std::nullopt;
}

namespace {

// A landing's sector on the disc where a read of the disc cannot reach it.
constexpr std::string_view NoSector = "-";

} // namespace

std::string serialise(const Landing& landing)
{
    // Sector 0 is a number like any other, so a missing sector needs a mark of its own: "landing -
    // 0 40 2" has none.
    std::string text = "landing " + (landing.sector ? std::to_string(*landing.sector) : std::string(NoSector)) + ' '
        + std::to_string(landing.played) + ' ' + std::to_string(landing.picture) + ' '
        + std::to_string(landing.pictureFields) + '\n';
    for (const LandingSound& sound : landing.sounds)
        text += "sound " + std::to_string(sound.id) + ' ' + std::to_string(sound.offset) + '\n';
    return text + std::string(EndLine) + '\n';
}

std::optional<Landing> parseLanding(const std::string& text)
{
    Landing landing;
    bool landed = false;
    const bool read = readLines(text, [&](const Fields& fields) {
        // Has to be the first line, since the sound branch refuses everything until `landed` is
        // set. A second landing line falls through to that branch and fails.
        if (fields.at(0) == "landing" && !landed) {
            landed = true;
            uint64_t sector = 0;
            // A missing field is empty, not the mark, so it goes on to the number check and is
            // refused there.
            const bool onDisc = fields.at(1) != NoSector;
            if (onDisc && !fields.number(1, MaxSectors, sector))
                return false;
            landing.sector = onDisc ? std::optional<uint64_t>(sector) : std::nullopt;
            return fields.count() == 5 && fields.number(2, MaxSectors, landing.played)
                && fields.number(3, MaxMilliseconds, landing.picture)
                && fields.number(4, MaxPictureFields, landing.pictureFields);
        }
        LandingSound sound;
        // The offset may lie up to MaxSoundOffset on either side of zero, both ends included.
        if (!landed || fields.at(0) != "sound" || fields.count() != 3 || landing.sounds.size() == MaxAudioStreams
            || !fields.number(1, MaxStreamId, sound.id)
            || !fields.signedNumber(2, MaxSoundOffset, MaxSoundOffset, sound.offset))
            return false;
        landing.sounds.push_back(sound);
        return true;
    });
    return read && landed ? std::optional<Landing>(std::move(landing)) : std::nullopt;
}

namespace {

constexpr std::string_view PicturesWord = "pictures";

} // namespace

std::string serialise(const UnitPictures& unit)
{
    std::string text(PicturesWord);
    if (!unit.fields.empty())
        text += ' ';
    // One digit for each picture with nothing between them: 2, 3, 2 becomes "pictures 232". This
    // holds only while MaxPictureFields stays below 10. Values are not checked here;
    // parseUnitPictures refuses digits outside 1 to MaxPictureFields.
    for (const uint8_t fields : unit.fields)
        text += char('0' + fields);
    return text + '\n';
}

// Expects the line without its line end, which would be refused as a digit. The bare word is a
// unit with no pictures; the word with a lone space after it, or with other letters joined to it,
// is refused.
std::optional<UnitPictures> parseUnitPictures(std::string_view line)
{
    if (!line.starts_with(PicturesWord))
        return std::nullopt;
    line.remove_prefix(PicturesWord.size());
    UnitPictures unit;
    if (line.empty())
        return unit;
    if (line.front() != ' ' || line.size() == 1)
        return std::nullopt;
    for (const char digit : line.substr(1)) {
        if (digit < '1' || digit > char('0' + MaxPictureFields))
            return std::nullopt;
        unit.fields.push_back(uint8_t(digit - '0'));
    }
    return unit;
}

std::string closingLine()
{
    return std::string(EndLine) + '\n';
}

// Takes the line without its line end, whereas closingLine returns it with one.
bool isClosingLine(std::string_view line)
{
    return line == EndLine;
}

} // namespace DiscStructure
