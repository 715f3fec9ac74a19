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
