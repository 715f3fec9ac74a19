/*
 * Runs MakeDiscName over a table of disc labels and compares each cleaned result with the expected
 * base name.
 */
#include "ui/joblist/DiscName.h"

#include <gtest/gtest.h>

TEST(MakeDiscName, CleansLabelsIntoSafeBaseNames)
{
    struct Case {
        QString text, expected;
    };
    // One or two dots give the fallback even between underscores, so "_.._" ends as DVD just as
    // ".." does, while three dots stay as they are.
    const Case cases[] = {
        { "", "DVD" },
        { "_", "DVD" },
        { "___", "DVD" },
        { "??", "DVD" },
        { "A", "A" },
        { "MY:MOVIE", "MY_MOVIE" },
        { "a//b", "a_b" },
        { "_A_", "A" },
        { "A_", "A" },
        { "__DISC__1__", "DISC_1" },
        { "My Disc.2", "My Disc.2" },
        { "a\\b*c\"d<e>f|g", "a_b_c_d_e_f_g" },
        { "Été 2024", "Été 2024" },
        { ".", "DVD" },
        { "..", "DVD" },
        { "_.._", "DVD" },
        { "/..", "DVD" },
        { "...", "..." },
        { "TAB\tNEW\nLINE", "TAB_NEW_LINE" },
        { QString(QChar(0x85)) + "X", "X" },
    };
    for (const Case& c : cases) {
        QString text = c.text;
        MakeDiscName(text);
        EXPECT_EQ(text, c.expected) << c.text.toStdString();
    }
}
