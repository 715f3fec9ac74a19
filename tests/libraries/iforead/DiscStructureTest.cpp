/*
 * Checks the line-based text forms of a disc description, a title's spans, a landing and a unit's
 * pictures. Each test first writes a structure with serialise, parses the text and compares
 * fields, which covers the values. It then gives the parser handwritten lines and checks only
 * whether they are accepted, which covers the limits. A parser returns an empty optional for a
 * refused text, and the first three forms must finish with an end line. Many rows come in pairs,
 * one at a limit and one just past it.
 */
#include "iforead/DiscStructure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Adds nothing between the copies, so the caller supplies the line end, or the leading space when
// fields of one line are repeated.
std::string repeated(const std::string& line, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += line;
    return text;
}

// The lines of title `number`.
std::string title(int number)
{
    // The fields after the number are hours, minutes, seconds, frame rate and sectors, so this
    // title runs for 1 minute 30 seconds. In the video line the second field is the aspect.
    return "title " + std::to_string(number) + " 0 1 30 1 4096\nvideo 1 3 0\n";
}

// The lines of titles 1 to `count`.
std::string titles(int count)
{
    // Numbers rise from 1 because a description with falling or repeated title numbers is refused.
    std::string text;
    for (int number = 1; number <= count; ++number)
        text += title(number);
    return text;
}

// A valid title to build on: where a refused text starts with it, the lines added after it are the
// cause.
const std::string Title = title(1);

} // namespace

TEST(DiscStructure, ADescriptionReadsBackAsWritten)
{
    // Titles 2 and 4 are readable while 1, 3 and 5 are not, so the numbers of the two lists
    // interleave. Both lists have to come back separate and complete.
    DiscStructure::Disc disc;
    DiscStructure::Title& title = disc.titles.emplace_back();
    title.number = 2;
    title.minutes = 1;
    title.seconds = 30;
    title.frameRate = 1;
    title.sectors = 4096;
    title.video = { 1, 3, 0 };
    // The second stream has no language. That has to survive a line whose fields are parted by
    // spaces, where a field simply left out would shift the channel count into its place.
    title.audio = { { 128, 0, "en", 0, 6 }, { 2, 2, "", 0, 2 } };
    title.subtitles = { { 0, "fr" }, { 31, "" } };
    // Only the number is set, so a title without any streams is written and read as well.
    disc.titles.emplace_back().number = 4;
    disc.unreadable = { 1, 3, 5 };

    const std::optional<DiscStructure::Disc> read = DiscStructure::parse(DiscStructure::serialise(disc));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->titles.size(), 2u);
    EXPECT_EQ(read->titles[1].number, 4u);
    EXPECT_EQ(read->unreadable, (std::vector<uint32_t> { 1, 3, 5 }));
    const DiscStructure::Title& back = read->titles[0];
    EXPECT_EQ(back.number, 2u);
    EXPECT_EQ(back.minutes, 1u);
    EXPECT_EQ(back.seconds, 30u);
    EXPECT_EQ(back.sectors, 4096u);
    EXPECT_EQ(back.video.aspect, 3u);
    ASSERT_EQ(back.audio.size(), 2u);
    EXPECT_EQ(back.audio[0].id, 128u);
    EXPECT_EQ(back.audio[0].language, "en");
    EXPECT_EQ(back.audio[1].language, "");
    EXPECT_EQ(back.audio[0].channels, 6u);
    ASSERT_EQ(back.subtitles.size(), 2u);
    EXPECT_EQ(back.subtitles[1].id, 31u);
}

TEST(DiscStructure, ADescriptionBeyondADiscsLimitsOrCutShortIsRefused)
{
    // The rows fix the limits: titles numbered 1 to 99, 8 audio streams, 32 sub-picture streams
    // with ids up to 31. 8589934592 is 2 to the power 33, whose low 32 bits are all zero, so a
    // parser that merely cut the number down would accept it as 0. The end line together with its
    // line end is what proves that a text was not cut short.
    const struct {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        { "99 titles", titles(99) + "end\n", true },
        { "100 titles", titles(100) + "end\n", false },
        { "unreadable titles between readable ones",
            "unreadable 1\n" + title(2) + "unreadable 3\n" + title(99) + "end\n", true },
        { "unreadable titles alone", "unreadable 1\nunreadable 2\nend\n", true },
        { "an unreadable title beyond 99", titles(99) + "unreadable 100\nend\n", false },
        { "a title numbered 0", title(0) + "end\n", false },
        { "a title number given twice", Title + Title + "end\n", false },
        { "title numbers running down", title(2) + title(1) + "end\n", false },
        { "a readable title called unreadable", Title + "unreadable 1\nend\n", false },
        { "a stream after an unreadable title", Title + "unreadable 2\naudio 128 0 en 0 2\nend\n", false },
        { "8 audio streams", Title + repeated("audio 128 0 en 0 2\n", 8) + "end\n", true },
        { "9 audio streams", Title + repeated("audio 128 0 en 0 2\n", 9) + "end\n", false },
        { "32 sub-picture streams", Title + repeated("subtitle 3 fr\n", 32) + "end\n", true },
        { "33 sub-picture streams", Title + repeated("subtitle 3 fr\n", 33) + "end\n", false },
        { "a sub-picture id beyond 31", Title + "subtitle 32 fr\nend\n", false },
        { "hours beyond a byte", "title 1 256 0 0 1 1\nend\n", false },
        { "sectors beyond 32 bits", "title 1 0 0 1 1 8589934592\nend\n", false },
        { "a negative number", "title 1 -1 0 1 1 1\nend\n", false },
        { "a language that is no letters", Title + "audio 128 0 e1 0 2\nend\n", false },
        { "a stream before any title", "audio 128 0 en 0 2\nend\n", false },
        { "a field too many", "title 1 0 0 1 1 1 1\nend\n", false },
        { "an unknown line", Title + "chapter 1\nend\n", false },
        { "no closing line", Title, false },
        { "a closing line without its line end", Title + "end", false },
        { "text after the closing line", Title + "end\n" + Title, false },
        { "more than any disc needs", titles(99) + std::string(DiscStructure::MaxDescriptionBytes, ' '), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DiscStructure::parse(c.text).has_value(), c.read);
    }
}

TEST(DiscStructure, ATitlesSpansReadBackAsWrittenAndOnlyWithinADiscsLimits)
{
    DiscStructure::TitleSpans spans;
    spans.picture = { 0, 4006 };
    // Times are signed, as a sound may start before its picture: the second one starts at -205.
    // Only the first sound is in pieces.
    spans.sounds = { { 128, { 294, 4006 }, { { 294, 1000 }, { 1200, 4006 } } }, { 2, { -205, 3418 }, {} } };
    // Each pair is the time of the hold and then its length.
    spans.holds = { { 40, 2979 }, { 1200, 3000 } };
    // Only three colours are given, while a line with fifteen is refused. The comparison below
    // covers the whole table, not just these three.
    spans.subPictures = DiscStructure::SubPictureColours { { 0x52f05a, 0x296ef0, 0xeb8080 }, 1, 3 };
    const std::optional<DiscStructure::TitleSpans> read = DiscStructure::parseSpans(DiscStructure::serialise(spans));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->picture.end, 4006);
    ASSERT_EQ(read->sounds.size(), 2u);
    EXPECT_EQ(read->sounds[0].id, 128u);
    EXPECT_EQ(read->sounds[0].span.start, 294);
    EXPECT_EQ(read->sounds[1].span.start, -205);
    EXPECT_EQ(read->sounds[1].span.end, 3418);
    ASSERT_EQ(read->sounds[0].pieces.size(), 2u);
    EXPECT_EQ(read->sounds[0].pieces[1].start, 1200);
    EXPECT_EQ(read->sounds[0].pieces[1].end, 4006);
    // In the text a piece belongs to the sound line before it, so the second sound must not pick
    // up pieces of the first.
    EXPECT_TRUE(read->sounds[1].pieces.empty());
    ASSERT_EQ(read->holds.size(), 2u);
    EXPECT_EQ(read->holds[0].at, 40);
    EXPECT_EQ(read->holds[0].hold, 2979);
    EXPECT_EQ(read->holds[1].at, 1200);
    ASSERT_TRUE(read->subPictures);
    EXPECT_EQ(read->subPictures->colours, spans.subPictures->colours);
    EXPECT_EQ(read->subPictures->standard, 1u);
    EXPECT_EQ(read->subPictures->sizeCode, 3u);

    const std::string picture = "picture 0 4000\n";
    // Each value brings its own leading space, so the sixteen can follow directly after the two
    // fields of "subpictures 1 0".
    const std::string colours = repeated(" 1081472", 16);
    // Nearly every row holds a valid picture line, so its other lines decide the result. Times are
    // in milliseconds: a sound may start at -1000 but not at -1001. A hold cannot start below 0,
    // and a piece needs a sound line before it. 16777216 is 2 to the power 24, the first value
    // that no longer fits in the three bytes of a colour.
    const struct {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        { "a picture alone", picture + "end\n", true },
        { "8 sound streams", picture + repeated("sound 128 0 4000\n", 8) + "end\n", true },
        { "9 sound streams", picture + repeated("sound 128 0 4000\n", 9) + "end\n", false },
        { "no picture", "sound 128 0 4000\nend\n", false },
        { "two pictures", picture + picture + "end\n", false },
        { "an end before the start", "picture 4000 0\nend\n", false },
        { "a time beyond any title's", "picture 0 921600000001\nend\n", false },
        { "sound a second before its picture", picture + "sound 128 -1000 4000\nend\n", true },
        { "sound longer before its picture than a disc holds it", picture + "sound 128 -1001 4000\nend\n", false },
        { "a sign alone", picture + "sound 128 - 4000\nend\n", false },
        { "two signs", picture + "sound 128 --5 4000\nend\n", false },
        { "a stream id beyond 255", picture + "sound 256 0 4000\nend\n", false },
        { "a title's structure instead", Title + "end\n", false },
        { "no closing line", picture, false },
        { "a sound in pieces", picture + "sound 128 0 4000\npiece 0 120\npiece 300 4000\nend\n", true },
        { "a piece of no sound", picture + "piece 0 120\nend\n", false },
        { "a piece that ends before it starts", picture + "sound 128 0 4000\npiece 300 0\nend\n", false },
        { "more pieces than a title has cells", picture + "sound 128 0 4000\n" + repeated("piece 0 1\n", 256) + "end\n",
            false },
        { "a picture held", picture + "hold 40 2979\nend\n", true },
        { "a picture held longer than a cell can", picture + "hold 40 300001\nend\n", false },
        { "a hold before the title", picture + "hold -40 2979\nend\n", false },
        { "a hold without its length", picture + "hold 40\nend\n", false },
        { "more holds than a title has cells", picture + repeated("hold 0 1\n", 256) + "end\n", false },
        { "sub-picture colours", picture + "subpictures 1 0" + colours + "\nend\n", true },
        { "sub-picture colours twice", picture + repeated("subpictures 1 0" + colours + "\n", 2) + "end\n", false },
        { "fifteen sub-picture colours", picture + "subpictures 1 0" + repeated(" 0", 15) + "\nend\n", false },
        { "a colour of four bytes", picture + "subpictures 1 0 16777216" + repeated(" 0", 15) + "\nend\n", false },
        { "a standard no disc names", picture + "subpictures 4 0" + colours + "\nend\n", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DiscStructure::parseSpans(c.text).has_value(), c.read);
    }
}

TEST(DiscStructure, ALandingReadsBackAsWrittenAndOnlyWithinADiscsLimits)
{
    // In order: the sector, the place as the title plays, the picture, the number of fields it
    // shows, and the sounds with their signed offsets.
    const DiscStructure::Landing landing { 396, 402, 19520, 3, { { 128, -485 }, { 129, 12 } } };
    const std::optional<DiscStructure::Landing> read = DiscStructure::parseLanding(DiscStructure::serialise(landing));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sector, 396u);
    EXPECT_EQ(read->played, 402u);
    EXPECT_EQ(read->picture, 19520u);
    EXPECT_EQ(read->pictureFields, 3u);
    ASSERT_EQ(read->sounds.size(), 2u);
    EXPECT_EQ(read->sounds[0].id, 128u);
    EXPECT_EQ(read->sounds[0].offset, -485);
    EXPECT_EQ(read->sounds[1].offset, 12);

    DiscStructure::Landing offDisc = landing;
    // A landing may have no sector, when a read of the disc cannot reach the unit. The place in
    // playing order is kept on its own and must still come back.
    offDisc.sector.reset();
    const std::optional<DiscStructure::Landing> readOffDisc
        = DiscStructure::parseLanding(DiscStructure::serialise(offDisc));
    ASSERT_TRUE(readOffDisc);
    EXPECT_FALSE(readOffDisc->sector);
    EXPECT_EQ(readOffDisc->played, 402u);

    const std::string landed = "landing 396 396 19520 2\n";
    // A missing sector is written as a dash that holds its place. Leaving it out gives three
    // fields where four are needed, and the line is refused. A progressive frame shown three times
    // is 3 times 2, or 6 fields, so 7 is too many. An offset of -60000 is the furthest accepted,
    // and -60001 is refused.
    const struct {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        { "a landing without sound", landed + "end\n", true },
        { "a picture showing more fields than a progressive frame shown three times", "landing 396 396 19520 7\nend\n",
            false },
        { "a unit that a read of the disc cannot reach", "landing - 396 19520 2\nend\n", true },
        { "a unit without its place as the title plays", "landing 396 19520 2\nend\n", false },
        { "a sound a minute before its picture", landed + "sound 128 -60000\nend\n", true },
        { "a sound further from its picture than a unit can hold", landed + "sound 128 -60001\nend\n", false },
        { "a sign alone", landed + "sound 128 -\nend\n", false },
        { "9 sound streams", landed + repeated("sound 128 0\n", 9) + "end\n", false },
        { "a sound before the landing", "sound 128 0\n" + landed + "end\n", false },
        { "two landings", landed + landed + "end\n", false },
        { "a title's spans instead", "picture 0 4000\nend\n", false },
        { "no closing line", landed, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DiscStructure::parseLanding(c.text).has_value(), c.read);
    }
}

// A unit's pictures read back as written, its line alone, and no line but one of fields a picture shows.
TEST(DiscStructure, AUnitsPicturesReadBackAsWrittenAndOnlyAsFields)
{
    // The empty list is included because a unit without pictures must have a readable line too.
    for (const std::vector<uint8_t>& fields : { std::vector<uint8_t> {}, { 3, 2, 3, 2 }, { 1, 1, 2, 4, 6 } }) {
        const std::string line = DiscStructure::serialise(DiscStructure::UnitPictures { fields });
        ASSERT_TRUE(line.ends_with('\n'));
        // The first line end is also the last character, so the text is exactly one line.
        EXPECT_EQ(line.find('\n'), line.size() - 1);
        // This parser takes a line without its line end, unlike the parsers of whole texts, so the
        // last character is cut off.
        const auto read = DiscStructure::parseUnitPictures(std::string_view(line).substr(0, line.size() - 1));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->fields, fields);
    }
    // Field counts of 0 and 7 are refused, while 1 and 6 read back above. A space between counts
    // is refused, and so is a keyword followed by a space and nothing else.
    for (const char* line :
        { "pictures 37", "pictures 30", "pictures 3 2", "pictures ", "pictures3", "picture 3", "end" })
        EXPECT_FALSE(DiscStructure::parseUnitPictures(line)) << line;
    // The check takes the line without its line end, while closingLine() returns it with one,
    // ready to be appended.
    EXPECT_TRUE(DiscStructure::isClosingLine("end"));
    EXPECT_EQ(DiscStructure::closingLine(), "end\n");
}
