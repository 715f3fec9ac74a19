// What a finished output must hold of the title it converts.
#include "koCoreHD/OutputLength.h"

#include <gtest/gtest.h>

using namespace KoCoreHD;

TEST(OutputLength, ATrimConvertsLessOfTheTitle)
{
    using Options = std::vector<std::string>;
    struct Case {
        const char* rule;
        Options options;
        int titleSeconds;
        std::optional<double> converted;
    };
    const Case cases[] = {
        { "the whole title", {}, 20, 20 },
        { "from a start to the title's end", { "-ss", "5" }, 20, 15 },
        { "a length from a start", { "-ss", "5", "-endpos", "10" }, 20, 10 },
        { "a length past the title's end", { "-ss", "15", "-endpos", "10" }, 20, 5 },
        { "a start past the title's end", { "-ss", "25" }, 20, 0 },
        { "a title whose disc tells no playing time", { "-endpos", "10" }, 0, std::nullopt },
        { "a length in bytes", { "-endpos", "10mb" }, 20, std::nullopt },
    };
    for (const Case& c : cases) {
        Options vector = { "Mencoder", "dvd://2", "-dvd-device", "/discs/Holiday" };
        vector.insert(vector.end(), c.options.begin(), c.options.end());
        vector.insert(vector.end(), { "-o", "null" });
        EXPECT_EQ(convertedSeconds(vector, c.titleSeconds), c.converted) << c.rule;
    }
}

TEST(OutputLength, AnOutputLacksWhatItsPictureOrSoundFallsShortOfOrWhereTheyPart)
{
    struct Case {
        const char* rule;
        OutputSpans spans;
        std::optional<double> converted;
        bool lacks;
    };
    const Case cases[] = {
        { "picture and sound of the whole title", { 20.0, 20.05 }, 20, false },
        { "a few frames short", { 19.84, 19.9 }, 20, false },
        { "longer than the disc says", { 21, 21 }, 20, false },
        { "the title's files cut in half", { 9.98, 10.0 }, 20, true },
        { "the picture short of a whole sound", { 19.7, 20.0 }, 20, true },
        { "PAL pictures read at the NTSC rate", { 16.65, 20.0 }, 20, true },
        { "sound alone, whole", { std::nullopt, 20.0 }, 20, false },
        { "picture alone, short", { 10.0, std::nullopt }, 20, true },
        { "no length to reach, picture and sound together", { 30, 30.9 }, std::nullopt, false },
        { "no length to reach, picture and sound apart", { 28.8, 30 }, std::nullopt, true },
        { "neither picture nor sound", {}, 20, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(!lengthFault(c.spans, c.converted).empty(), c.lacks) << c.rule;
    EXPECT_EQ(lengthFault({ 16.65, 20.0 }, 20),
        "its picture lasts 16.65 s of the 20.00 s converted; its picture lasts 16.65 s and its sound 20.00 s");
}
