// What a finished output must hold of the title it converts.
#include "koCoreHD/OutputLength.h"

#include <gtest/gtest.h>

using namespace KoCoreHD;

namespace {

// Each span gives a start and an end in seconds, picture first and sound second. Both fill the
// same 20 s here, so any trim in seconds must convert as much of one as of the other.
const TitleSpans WholeTitle { Interval { 0, 20 }, Interval { 0, 20 }, {}, {} };
// Sound that starts 0.3 s into the picture and ends 0.6 s before it does, as on many discs.
const TitleSpans InsetSound { Interval { 0, 20 }, Interval { 0.3, 19.4 }, {}, {} };

} // namespace

// The length expected of each kind is the overlap of the trim with that kind's own span. "-endpos"
// counts from the start "-ss" names, so 5 and 10 convert 5 to 15. Of the inset sound, the first 5
// s hold 0.3 to 5, which is 4.7 s, and the last 5 s hold 15 to 19.4, which is 4.4 s.
TEST(OutputLength, ATrimConvertsThePartOfEachKindItReaches)
{
    using Options = std::vector<std::string>;
    struct Case {
        const char* rule;
        Options options;
        TitleSpans title;
        ConvertedSpans converted;
    };
    // A length of 0 is known, while an empty one cannot be told, as for a trim in bytes. Sound
    // from -0.2 still counts 20 s, not 20.2, since converting starts with the picture.
    const Case cases[] = {
        { "the whole title", {}, WholeTitle, { 20, 20 } },
        { "from a start to the title's end", { "-ss", "5" }, WholeTitle, { 15, 15 } },
        { "a length from a start", { "-ss", "5", "-endpos", "10" }, WholeTitle, { 10, 10 } },
        { "a length past the title's end", { "-ss", "15", "-endpos", "10" }, WholeTitle, { 5, 5 } },
        { "a start past the title's end", { "-ss", "25" }, WholeTitle, { 0, 0 } },
        { "the whole of a title whose sound is inset", {}, InsetSound, { 20, 19.1 } },
        { "its first seconds", { "-endpos", "5" }, InsetSound, { 5, 4.7 } },
        { "its last seconds", { "-ss", "15" }, InsetSound, { 5, 4.4 } },
        { "a sound that starts before its picture, from the picture's start", {},
            { Interval { 0, 20 }, Interval { -0.2, 20 }, {}, {} }, { 20, 20 } },
        { "a title whose place of sound is unknown", { "-endpos", "10" }, { Interval { 0, 20 }, {}, {}, {} },
            { 10, std::nullopt } },
        { "a length in bytes", { "-endpos", "10mb" }, WholeTitle, {} },
    };
    for (const Case& c : cases) {
        Options vector = { "Mencoder", "dvd://2", "-dvd-device", "/discs/Holiday" };
        vector.insert(vector.end(), c.options.begin(), c.options.end());
        vector.insert(vector.end(), { "-o", "null" });
        const ConvertedSpans converted = convertedSpans(vector, c.title);
        // Whether a length is there is compared first, because the value_or(0) below would let an
        // unknown length pass for one of 0.
        ASSERT_EQ(converted.picture.has_value(), c.converted.picture.has_value()) << c.rule;
        ASSERT_EQ(converted.sound.has_value(), c.converted.sound.has_value()) << c.rule;
        EXPECT_NEAR(converted.picture.value_or(0), c.converted.picture.value_or(0), 1e-9) << c.rule;
        EXPECT_NEAR(converted.sound.value_or(0), c.converted.sound.value_or(0), 1e-9) << c.rule;
    }
}

// A fault is either a kind short of its converted length, or picture and sound further apart than
// the title itself has them. An output longer than the title is no fault by itself.
TEST(OutputLength, AnOutputLacksWhatItsPictureOrSoundFallsShortOfOrWhereTheyPart)
{
    struct Case {
        const char* rule;
        OutputSpans spans;
        ConvertedSpans converted;
        bool lacks;
    };
    // 0.16 s short still passes and 0.3 s does not. With no length to reach, 0.9 s between picture
    // and sound passes and 1.2 s does not.
    const Case cases[] = {
        { "picture and sound of the whole title", { 20.0, 20.05 }, { 20, 20 }, false },
        { "a few frames short", { 19.84, 19.9 }, { 20, 20 }, false },
        { "longer than the disc says", { 21, 21 }, { 20, 20 }, false },
        { "the title's files cut in half", { 9.98, 10.0 }, { 20, 20 }, true },
        { "the picture short of a whole sound", { 19.7, 20.0 }, { 20, 20 }, true },
        { "PAL pictures read at the NTSC rate", { 16.65, 20.0 }, { 20, 20 }, true },
        { "sound alone, whole", { std::nullopt, 20.0 }, { 20, 20 }, false },
        { "picture alone, short", { 10.0, std::nullopt }, { 20, 20 }, true },
        { "all of a sound that starts late", { 20.0, 19.73 }, { 20, 19.7 }, false },
        { "a sound that starts late, cut short", { 20.0, 18.0 }, { 20, 19.7 }, true },
        { "a title whose sound ends 1.5 s early", { 20.0, 18.5 }, { 20, 18.5 }, false },
        { "the sound of that title made as long as the picture", { 20.0, 20.0 }, { 20, 18.5 }, false },
        { "a picture longer than that title's", { 21.8, 18.5 }, { 20, 18.5 }, true },
        { "no length to reach, picture and sound together", { 30, 30.9 }, {}, false },
        { "no length to reach, picture and sound apart", { 28.8, 30 }, {}, true },
        { "neither picture nor sound", {}, { 20, 20 }, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(!lengthFault(c.spans, c.converted).empty(), c.lacks) << c.rule;
    // Both faults are told, shortness first. The sound reaches its 20 s, so only the picture is
    // called short.
    EXPECT_EQ(lengthFault({ 16.65, 20.0 }, { 20, 20 }),
        "its picture lasts 16.65 s of the 20.00 s converted; its picture lasts 16.65 s and its sound 20.00 s");
}
