/*
 * Checks how a status line of mencoder or ffmpeg is read into whole seconds, a frame and a speed,
 * and that lines which cannot be read as such give nothing.
 */
#include "koCoreHD/ProgressLine.h"

#include <gtest/gtest.h>

using KoCoreHD::parseFfmpegStatusLine;
using KoCoreHD::parseProgressLine;
using KoCoreHD::ProgressSample;

// Seconds are cut, not rounded, so 12.9 s gives 12. A line that ends before its speed still
// counts, with a speed of 0.
TEST(KoCoreProgressLine, ReadsPositionFrameAndSpeedOfStatusLinesOnly)
{
    EXPECT_EQ(parseProgressLine("Pos:   4.0s    101f (100%) 45.50fps Trem:   0min   1mb  A-V:0.045 [1126:1536]"),
        (ProgressSample { 4, 101, 45.5f }));
    EXPECT_EQ(parseProgressLine("Pos:   0.2s      5f ( 0%)  0.00fps Trem:   0min   0mb  A-V:0.000 [0:0]"),
        (ProgressSample { 0, 5, 0 }));
    EXPECT_EQ(parseProgressLine("Pos: 12.9s 322f"), (ProgressSample { 12, 322, 0 }));
    EXPECT_EQ(parseProgressLine("Writing header..."), std::nullopt);
    EXPECT_EQ(parseProgressLine("Pos: garbled"), std::nullopt);
}

// Minutes are added in, so 00:01:25.02 gives 85. A time that is not yet known or lies below zero
// gives 0, not a refused line.
TEST(KoCoreProgressLine, ReadsFfmpegsStatusLinesOnly)
{
    struct Case {
        const char* line;
        std::optional<ProgressSample> sample;
    };
    const Case cases[] = {
        { "frame=  660 fps=120 q=-1.0 Lsize=    2806kB time=00:01:25.02 bitrate= 918.6kbits/s speed= 120x",
            ProgressSample { 85, 660, 120 } },
        { "frame=    0 fps=0.0 q=0.0 size=       0kB time=N/A bitrate=N/A speed=N/A", ProgressSample { 0, 0, 0 } },
        { "frame=    3 fps=0.0 q=-1.0 size=       0kB time=-00:00:00.10 bitrate=N/A", ProgressSample { 0, 3, 0 } },
        { "frame=garbled", std::nullopt },
        { "Pos:   4.0s    101f (100%) 45.50fps", std::nullopt },
        { "Input #0, mpeg, from '/dev/fd/3':", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseFfmpegStatusLine(c.line), c.sample) << c.line;
}
