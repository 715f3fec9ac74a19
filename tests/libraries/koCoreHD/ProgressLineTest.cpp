#include "koCoreHD/ProgressLine.h"

#include <gtest/gtest.h>

using KoCoreHD::parseProgressLine;
using KoCoreHD::ProgressSample;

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
