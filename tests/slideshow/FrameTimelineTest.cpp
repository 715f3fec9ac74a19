#include "slideshow/FrameTimeline.h"

#include <gtest/gtest.h>

#include <vector>

// Each frame goes as often as output frames begin within its span, times rounded to the nearest output
// frame with halves up, as the engine's frame-rate filter rounds them.
TEST(FrameTimeline, EachFrameIsWrittenAsOftenAsTheOutputsClockShowsIt)
{
    struct Case {
        const char* name;
        int32_t numerator;
        int32_t denominator;
        std::vector<int64_t> spans; // of the frames in order, in 25ths of a second
        std::vector<int64_t> copies;
    };
    const Case cases[] = {
        { "at 25 frames per second each 25th is one frame", 25, 1, { 50, 1, 1, 1, 63 }, { 50, 1, 1, 1, 63 } },
        { "at 10 frames per second some frames are never shown", 10, 1, { 1, 1, 1, 1, 1 }, { 0, 1, 0, 1, 0 } },
        { "a half frame rounds up", 25, 2, { 1, 1, 1, 1 }, { 1, 0, 1, 0 } },
        { "at 50 frames per second each frame goes twice", 50, 1, { 1, 1, 10 }, { 2, 2, 20 } },
        // One still second, a second of transition, one still second: 75 25ths make 71.93 output frames.
        { "at 23.976 one transition frame of 25 is dropped", 24000, 1001,
            { 25, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 25 },
            { 24, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 24 } },
        { "at 29.97 frames are repeated", 30000, 1001, { 1, 1, 1, 1, 1, 1, 120 }, { 1, 1, 2, 1, 1, 1, 144 } },
    };
    for (const Case& c : cases) {
        FrameTimeline timeline(c.numerator, c.denominator);
        std::vector<int64_t> copies;
        for (int64_t span : c.spans)
            copies.push_back(timeline.copies(span));
        EXPECT_EQ(copies, c.copies) << c.name;
    }
}

// However the show is cut into frames, the output holds its length on the output's clock.
TEST(FrameTimeline, TheFramesWrittenMakeTheShowsLengthAtTheOutputsRate)
{
    // 200 pictures of 5 seconds with a second of transition between them.
    FrameTimeline timeline(24000, 1001);
    int64_t written = timeline.copies(125);
    for (int picture = 1; picture < 200; ++picture) {
        for (int frame = 0; frame < 25; ++frame)
            written += timeline.copies(1);
        written += timeline.copies(125);
    }
    // 29,975 25ths of a second are 1,199 seconds: 28,747.2 frames at 23.976.
    EXPECT_EQ(written, 28747);
}
