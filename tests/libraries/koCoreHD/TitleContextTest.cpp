// What a run holds its output against: the part of the title its vector converts.
#include "koCoreHD/TitleContext.h"

#include <gtest/gtest.h>

using namespace KoCoreHD;

// The sound a vector selects is the title's N-th stream ("-aid N"), whichever program the run's first stage is:
// a copy of the title's stream names no stream to its copying program, and must still be held against the
// stream it keeps, not the first one.
TEST(TitleContext, HoldsARunAgainstTheSoundStreamItsVectorSelects)
{
    DiscStructure::TitleSpans held;
    held.picture = { 0, 20000 };
    held.sounds = { { 128, { 0, 20000 }, { { 0, 20000 } } }, { 129, { 1000, 17000 }, { { 1000, 17000 } } } };
    TranslationContext context;
    context.audioIds = { 128, 129 };
    context.titleSeconds = 20;
    const std::vector<std::string> disc = { "Mencoder", "dvdnav://1", "-dvd-device", "/d" };
    const struct {
        const char* name;
        std::vector<std::string> options;
        Interval sound;
    } cases[] = {
        { "no stream named: the first", {}, Interval { 0, 20 } },
        { "the second", { "-aid", "1" }, Interval { 1, 17 } },
        { "a stream the title lacks: its stated time", { "-aid", "2" }, Interval { 0, 20 } },
        { "no place in a list", { "-aid", "x" }, Interval { 0, 20 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> vector = disc;
        vector.insert(vector.end(), c.options.begin(), c.options.end());
        const TitleSpans spans = titleSpans(held, vector, context);
        ASSERT_TRUE(spans.picture);
        EXPECT_DOUBLE_EQ(spans.picture->end, 20);
        ASSERT_TRUE(spans.sound);
        EXPECT_DOUBLE_EQ(spans.sound->start, c.sound.start);
        EXPECT_DOUBLE_EQ(spans.sound->end, c.sound.end);
    }
}

// A copy of the title's stream is trimmed from the earliest packet it keeps: how long the chosen sound starts
// before the title's first picture is told for it, stream by stream; a sound that starts later leads by nothing.
TEST(TitleContext, TellsHowLongTheChosenSoundStartsBeforeThePicture)
{
    DiscStructure::TitleSpans held;
    held.picture = { 0, 20000 };
    held.sounds = { { 128, { -5, 20000 }, { { -5, 20000 } } }, { 129, { -205, 20000 }, { { -205, 20000 } } },
        { 130, { 400, 20000 }, { { 400, 20000 } } } };
    const struct {
        const char* aid;
        double lead;
    } cases[] = { { "0", 0.005 }, { "1", 0.205 }, { "2", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aid);
        TranslationContext context;
        context.audioIds = { 128, 129, 130 };
        const HeldReads reads { [](uint64_t) { return std::optional<DiscStructure::Landing>(); },
            [&] { return std::optional(held); } };
        addHeldFacts({ "Mencoder", "dvdnav://1", "-dvd-device", "/d", "-aid", c.aid }, true, reads, context);
        EXPECT_DOUBLE_EQ(context.soundLead, c.lead);
    }
}

// What a run reads of the title's files before it converts decides the stages it runs; the module's runs and
// the stages a yardstick runs by hand take it from here. A trim asks where its start lands (first passes as
// well, so that every pass reads the same frames); a run that lands or writes an output takes the title's
// spans; a first pass of the whole title and a file read nothing.
TEST(TitleContext, ReadsWhereTheTitlesFilesHoldItAsTheRunNeeds)
{
    DiscStructure::TitleSpans held;
    held.picture = { 0, 20000 };
    held.sounds = { { 128, { 300, 19000 }, { { 300, 9000 }, { 9040, 19000 } } } };
    held.holds = { { 9000, 2000 } };
    DiscStructure::Landing landing;
    landing.sector = 100;
    landing.picture = 4980;
    landing.sounds = { { 128, -200 } };
    const std::vector<std::string> title = { "Mencoder", "dvd://1", "-dvd-device", "/d", "-aid", "0" };
    const struct {
        const char* name;
        std::vector<std::string> options;
        bool writesOutput;
        std::optional<uint64_t> landingAskedAt;
        bool spansRead;
    } cases[] = {
        { "a whole title to an output", {}, true, std::nullopt, true },
        { "a trim to an output", { "-ss", "5", "-endpos", "4" }, true, 5000, true },
        { "a trim's first pass", { "-ss", "5", "-endpos", "4" }, false, 5000, true },
        { "a whole title's first pass", {}, false, std::nullopt, false },
        { "a trim from the start", { "-ss", "0", "-endpos", "4" }, true, std::nullopt, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> vector = title;
        vector.insert(vector.end(), c.options.begin(), c.options.end());
        TranslationContext context;
        context.audioIds = { 128 };
        context.titleSeconds = 20;
        std::optional<uint64_t> askedAt;
        bool spansRead = false;
        const HeldReads reads { [&](uint64_t at) {
                                   askedAt = at;
                                   return std::optional(landing);
                               },
            [&] {
                spansRead = true;
                return std::optional(held);
            } };
        const TitleSpans spans = addHeldFacts(vector, c.writesOutput, reads, context);
        EXPECT_EQ(askedAt, c.landingAskedAt);
        EXPECT_EQ(spansRead, c.spansRead);
        EXPECT_EQ(context.landing.has_value(), c.landingAskedAt.has_value());
        if (context.landing) {
            EXPECT_EQ(context.landing->byte, 100 * DiscStructure::SectorBytes);
            EXPECT_DOUBLE_EQ(context.landing->picture, 4.98);
            EXPECT_DOUBLE_EQ(context.landing->sound, 4.78);
        }
        EXPECT_EQ(context.soundPieces.size(), c.spansRead ? 2u : 0u);
        EXPECT_EQ(context.pictureHolds.size(), c.spansRead ? 1u : 0u);
        EXPECT_EQ(context.pictureEnd, c.spansRead ? std::optional(20.0) : std::nullopt);
        EXPECT_EQ(spans.picture.has_value(), c.spansRead);
    }
}

// A file is no title: nothing is read of it, whatever the run.
TEST(TitleContext, ReadsNothingOfAFile)
{
    const std::vector<std::string> vector = { "Mencoder", "/clips/a.mpg", "-ss", "5", "-endpos", "4" };
    TranslationContext context;
    bool read = false;
    const HeldReads reads { [&](uint64_t) {
                               read = true;
                               return std::optional<DiscStructure::Landing>();
                           },
        [&] {
            read = true;
            return std::optional<DiscStructure::TitleSpans>();
        } };
    addHeldFacts(vector, true, reads, context);
    EXPECT_FALSE(read);
    EXPECT_FALSE(context.landing);
    EXPECT_FALSE(context.pictureEnd);
}
