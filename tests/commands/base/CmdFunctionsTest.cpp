/*
 * Checks three helpers against tables of exact results: text to UTF-16 hex digits, scaling a
 * picture size into a box, and reducing a text to a plain name.
 */
#include "commands/base/CmdFunctions.h"

#include <gtest/gtest.h>

TEST(HexEncodeText, FourLowerCaseDigitsPerUtf16Unit)
{
    struct Case {
        QString text;
        QByteArray hex;
    };
    // Each unit is written with its high digits first, so "a", 0x0061, gives 0061. For the last
    // case, 0x1F600 less 0x10000 is 0xF600, which splits into the halves d83d and de00.
    const Case cases[] = {
        { QStringLiteral("abc"), "006100620063" },
        { QString(), "" },
        { QStringLiteral("D:\\V\u00e9"), "0044003a005c005600e9" },
        { QStringLiteral("\u4e2d\u6587"), "4e2d6587" },
        // A character outside the basic plane is written as its two surrogate halves.
        { QString::fromUcs4(U"\U0001F600"), "d83dde00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexEncodeText(c.text), c.hex) << c.text.toStdString();
}

TEST(FitToAspect, KeepsOneSideOfTheBoxAndRaisesTheOtherToAMultipleOf4)
{
    struct Case {
        int sw, sh, bw, bh;
        int outW, outH;
    };
    // The side that follows is truncated to a whole number and then raised to a multiple of 4: for
    // 720x576 in 640x360, 360 * 720 / 576 is 450, which becomes 452.
    const Case cases[] = {
        { 1920, 1080, 640, 480, 640, 360 }, // wider than the box: the height follows
        { 720, 576, 640, 360, 452, 360 }, // taller: 450 raised to 452
        { 1280, 720, 1920, 1080, 1920, 1080 }, // same proportions: the box
        { 100, 301, 400, 400, 132, 400 }, // 132.89 truncated to 132 stays a multiple of 4
        { 1000, 333, 400, 400, 400, 136 }, // 133.2 truncated to 133, raised to 136
    };
    for (const Case& c : cases) {
        // Negative start values make an output that is not written show up as a failure.
        int w = -1;
        int h = -1;
        ASSERT_TRUE(FitToAspect(c.sw, c.sh, c.bw, c.bh, w, h)) << c.sw << "x" << c.sh;
        EXPECT_EQ(w, c.outW) << c.sw << "x" << c.sh << " into " << c.bw << "x" << c.bh;
        EXPECT_EQ(h, c.outH) << c.sw << "x" << c.sh << " into " << c.bw << "x" << c.bh;
    }
}

TEST(FitToAspect, AZeroInputFailsAndLeavesTheOutputsAlone)
{
    const int inputs[4][4]
        = { { 0, 1080, 640, 480 }, { 1920, 0, 640, 480 }, { 1920, 1080, 0, 480 }, { 1920, 1080, 640, 0 } };
    for (const auto& in : inputs) {
        // Two different values, so that overwritten or swapped outputs are noticed.
        int w = 7;
        int h = 9;
        EXPECT_FALSE(FitToAspect(in[0], in[1], in[2], in[3], w, h));
        EXPECT_EQ(w, 7);
        EXPECT_EQ(h, 9);
    }
}

TEST(SanitizeName, KeepsLettersDigitsAndSingleInnerUnderscores)
{
    struct Case {
        QString text;
        QByteArray name;
    };
    // Runs of other characters shrink to one underscore, and those at the ends are dropped. From
    // "__a__" only "a" is left, and a single character gives "unknown" just as an empty text does.
    const Case cases[] = {
        { QStringLiteral("Hello World!"), "Hello_World" },
        { QStringLiteral("__x__y__"), "x_y" },
        { QStringLiteral("ab"), "ab" },
        { QStringLiteral("a"), "unknown" },
        { QString(), "unknown" },
        { QStringLiteral("!?.,"), "unknown" },
        { QStringLiteral("_"), "unknown" },
        { QStringLiteral("__a__"), "unknown" },
        { QStringLiteral("Caf\u00e9 Bar"), "Caf_Bar" }, // every byte of a non-ASCII letter becomes "_"
        { QStringLiteral("\u4e2d\u6587"), "unknown" },
        { QStringLiteral("My Clip (2).mp4"), "My_Clip_2_mp4" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SanitizeName(c.text), c.name) << c.text.toStdString();
}
