/* The description of a disc's titles as the disc reader program writes it to its standard output and the
 * modules read it back: one text line per record, so that nothing but plain numbers and short names
 * crosses from the program that reads the disc. */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DiscStructure {

// The limits of a DVD-Video disc. A description beyond them comes from a damaged disc and is refused.
constexpr size_t MaxTitles = 99;
constexpr size_t MaxAudioStreams = 8;
constexpr size_t MaxSubtitleStreams = 32;
constexpr size_t MaxCells = 255; // of a title's program chain
// No description within the limits comes near this; more output is refused unread.
constexpr size_t MaxDescriptionBytes = 256 * 1024;

struct Video {
    uint32_t standard = 0;
    uint32_t aspect = 0;
    uint32_t sizeCode = 0;
};

struct Audio {
    uint32_t id = 0;
    uint32_t coding = 0;
    std::string language; // up to three letters, empty when the disc names none
    uint32_t frequency = 0;
    uint32_t channels = 0;
};

struct Subtitle {
    uint32_t id = 0;
    std::string language;
};

struct Title {
    uint32_t number = 0; // the title's number on the disc, from 1
    uint32_t hours = 0, minutes = 0, seconds = 0;
    uint32_t frameRate = 0;
    uint64_t sectors = 0; // the sectors of the title's first program chain
    Video video;
    std::vector<Audio> audio;
    std::vector<Subtitle> subtitles;
};

// A disc whose title sets are partly damaged still offers the titles of the others: the titles that could be
// read, and the numbers of those whose title set could not, each in disc order.
struct Disc {
    std::vector<Title> titles;
    std::vector<uint32_t> unreadable;
};

// Where a title's picture and each of its sound streams lie as its files hold them, in milliseconds from the
// start of its first picture, its cells one after the other as a reader that plays each once shows them; a
// disc's stated playing time can differ, sound often starts or ends inside the picture or a little before it
// (a negative start), and a cell may hold less sound than picture, or none, as a still picture does.
// How long before its picture a sound may start: a stream's data reaches the player no more than a second before
// it is played, so a cell's packets time no sound earlier than that before the cell's own start.
constexpr int64_t MaxSoundLeadMilliseconds = 1000;

struct Span {
    int64_t start = 0;
    int64_t end = 0;
};

struct SoundSpan {
    uint32_t id = 0; // the stream id as for Audio
    Span span; // from its first sound to its last
    std::vector<Span> pieces; // where each cell that holds some of it holds it, in play order
};

// Where a player shows a cell's last picture longer than its frames last: its last unit lasts as long as the
// sound played under it (a still picture's, or sound that runs past the cell's last picture), and the cell may
// have a still time on top. `at`: where the cell's pictures end on the timeline above; `hold`: how long the
// picture stays after that, in milliseconds.
struct Hold {
    int64_t at = 0;
    int64_t hold = 0;
};
// The longest hold a cell can name: a unit of a few seconds and a still time of up to 254 s.
constexpr int64_t MaxHoldMilliseconds = 300 * 1000;

// What a title's own subtitles are drawn with: the colours its program chain gives its sub-pictures, each a Y, Cr and
// Cb byte in the low three bytes, and the frame they are drawn on, as its title set's picture attributes give it.
inline constexpr size_t SubPictureColourCount = 16;
struct SubPictureColours {
    std::array<uint32_t, SubPictureColourCount> colours {};
    uint32_t standard = 0; // as Video
    uint32_t sizeCode = 0; // as Video
};

struct TitleSpans {
    Span picture;
    std::vector<SoundSpan> sounds;
    std::vector<Hold> holds; // in play order
    std::optional<SubPictureColours> subPictures; // none where the reader did not read them
};

// Where a read of a title's stream that starts at one of its navigation units lands: the unit's sector, where its
// first picture lies on the title's timeline (milliseconds, as for the spans), and where each sound stream's first
// packet in the unit lies against that picture (negative: before).
struct LandingSound {
    uint32_t id = 0; // the stream id as for Audio
    int64_t offset = 0; // milliseconds
};

// A disc's sectors hold this many bytes.
constexpr uint64_t SectorBytes = 2048;

struct Landing {
    // The unit's sector as a read of the disc counts the title's sectors, from its first cell's first sector on the
    // disc; none where a cell the title plays up to the unit lies before that one, which such a read cannot reach.
    std::optional<uint64_t> sector;
    // The unit's sector in the title's cells as they play, each cell's sectors from its first to its last one cell
    // after another: where the reader's framed copy starts (TitleStreamCopy.h).
    uint64_t played = 0;
    uint64_t picture = 0;
    // The fields the unit's first stored picture shows, the first a read from the unit shows: three where a
    // film's pulldown repeats its first field.
    uint32_t pictureFields = 2;
    std::vector<LandingSound> sounds;
};

// The lines of `disc`, ending with the closing line.
std::string serialise(const Disc& disc);

// The disc described by `text`; nullopt when the text is not a complete description within the limits
// (a reader that died half-way leaves no closing line) or its titles are not numbered one by one upwards.
std::optional<Disc> parse(const std::string& text);

// The lines of `spans`, ending with the closing line, and the spans they describe (nullopt for an incomplete
// description or one beyond a disc's limits).
std::string serialise(const TitleSpans& spans);
std::optional<TitleSpans> parseSpans(const std::string& text);

// The lines of `landing`, ending with the closing line, and the landing they describe (nullopt for an
// incomplete description or one beyond a disc's limits).
std::string serialise(const Landing& landing);
std::optional<Landing> parseLanding(const std::string& text);

// The fields each picture of a navigation unit shows (one to six), in the order the unit stores them. While the
// disc reader reads a stretch of a title's pictures, it writes each unit's line as it has read the unit, and
// the closing line once it has read them all.
struct UnitPictures {
    std::vector<uint8_t> fields;
};

// The line of `unit`, with its line end, and the unit a line without its end describes (nullopt for any
// other line).
std::string serialise(const UnitPictures& unit);
std::optional<UnitPictures> parseUnitPictures(std::string_view line);

// The line that closes every description, with its line end, and whether a line without its end is it.
std::string closingLine();
bool isClosingLine(std::string_view line);

} // namespace DiscStructure
