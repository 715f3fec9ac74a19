/*
 * Checks the small calculations behind a copy with tables of inputs and results: a percentage from
 * two counts, a percentage read from a line of the image maker's output, and a volume label taken
 * from a path. No module is loaded and no disc is needed.
 */
#include "dvd2iso/CopyState.h"

#include <gtest/gtest.h>

using namespace Dvd2Iso;

TEST(CopyState, PercentIsWholeAndBoundedByTheTotal)
{
    struct Case {
        uint64_t copied, total;
        int32_t percent;
    };
    // A total of 0 gives 0 where a division would fail, and 4 of 3 stays at 100. In the last case
    // 2000000000 times 100 needs more than 32 bits.
    for (const Case& c : { Case { 0, 0, 0 }, Case { 5, 0, 0 }, Case { 0, 10, 0 }, Case { 1, 3, 33 }, Case { 3, 3, 100 },
             Case { 4, 3, 100 }, Case { 2000000000, 4000000000, 50 } })
        EXPECT_EQ(percentOf(c.copied, c.total), c.percent) << c.copied << "/" << c.total;
}

TEST(CopyState, ReadsTheImageMakersPercentLines)
{
    struct Case {
        const char* line;
        double percent;
    };
    // -1 stands for a line without a usable percentage, because 0 is a valid one. A value above
    // 100 counts as unusable and is not clamped.
    for (const Case& c : { Case { " 45.67% done, estimate finish Sun Dec 13 13:00:00 2026", 45.67 },
             Case { "100.00% done, estimate finish", 100 }, Case { "Total extents written = 123", -1 },
             Case { "abc% done", -1 }, Case { "150.00% done", -1 }, Case { "", -1 } })
        EXPECT_DOUBLE_EQ(imageProgressPercent(c.line), c.percent) << c.line;
}

TEST(CopyState, LabelsAFolderByTheFolderThatHoldsVideoTs)
{
    struct Case {
        const char* folder;
        const char* label;
    };
    // A label holds at most 32 bytes, so the 34 bytes of the long holiday name lose their last
    // two. With no folder name above VIDEO_TS the label is DVD.
    for (const Case& c : { Case { "/media/Holiday/VIDEO_TS", "Holiday" },
             Case { "/media/Holiday/VIDEO_TS/", "Holiday" }, Case { "/VIDEO_TS", "DVD" }, Case { "VIDEO_TS", "DVD" },
             Case { "/m/A very long name of a holiday disc/VIDEO_TS", "A very long name of a holiday di" },
             // 31 ASCII bytes and a two-byte letter: the letter does not fit whole; after 30 it does.
             Case { "/m/abcdefghijklmnopqrstuvwxyz01234\xc3\xa9/VIDEO_TS", "abcdefghijklmnopqrstuvwxyz01234" },
             Case { "/m/abcdefghijklmnopqrstuvwxyz0123\xc3\xa9/VIDEO_TS", "abcdefghijklmnopqrstuvwxyz0123\xc3\xa9" } })
        EXPECT_EQ(volumeLabel(c.folder), c.label) << c.folder;
}
