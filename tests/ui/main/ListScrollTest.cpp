#include "ui/main/ListScroll.h"

#include <gtest/gtest.h>

TEST(ListScroll, TheBarPositionScalesTheOverflowAndNeverDividesByNothing)
{
    struct Case {
        int position, maximum, minimum, content, bar;
        int offset;
    };
    const Case cases[] = {
        { 0, 100, 0, 900, 472, 0 }, { 100, 100, 0, 900, 472, 428 }, { 50, 100, 0, 900, 472, 214 },
        { 33, 100, 0, 901, 472, 141 }, // 141.57 cut toward zero
        { 50, 0, 0, 900, 472, 0 }, // no range
        { 50, 10, 20, 900, 472, 0 }, // a reversed range
        { 50, 100, 0, 400, 472, 0 }, // everything fits
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListOffsetForBar(c.position, c.maximum, c.minimum, c.content, c.bar), c.offset)
            << c.position << " " << c.content;
}
