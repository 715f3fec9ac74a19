/*
 * Pins how the texts of size, rate and aspect choices, and of a source's aspect, are read into
 * values. The tests run tables of texts through the readers of TargetText. SplitSize, AspectValue
 * and the two proportion readers answer text they reject with an empty optional, while
 * ParseWholeNumber returns a bool and fills a reference. The proportion readers differ on zeros
 * and decimals, so one cannot stand in for the other.
 */
#include "items/TargetText.h"

#include <gtest/gtest.h>

using Kind = TargetText::SizeText::Kind;

TEST(TargetText, ReadSizeSortsTheTextAndReadsBothSides)
{
    // Stands for a side without a value. No side that was read can equal it, since a minus sign
    // makes the whole text KeepSource.
    constexpr int32_t None = -1;
    struct Case {
        const char* text;
        Kind kind;
        int32_t width;
        int32_t height;
    };
    // Digits and small x give Pair, NoSeparator or Empty; other characters make the text
    // KeepSource. A Pair may still lack a side: 640x360x2 splits at the first x and leaves 360x2,
    // which is no number, and 2147483648 is one above the int32_t limit.
    const Case cases[] = {
        { "640x480", Kind::Pair, 640, 480 },
        { "0x480", Kind::Pair, 0, 480 },
        { "x480", Kind::Pair, None, 480 },
        { "1280x", Kind::Pair, 1280, None },
        { "x", Kind::Pair, None, None },
        { "640x360x2", Kind::Pair, 640, None },
        { "2147483647x2147483648", Kind::Pair, 2147483647, None },
        { "99999999999x480", Kind::Pair, None, 480 },
        { "640480", Kind::NoSeparator, None, None },
        { "", Kind::Empty, None, None },
        { "640X480", Kind::KeepSource, None, None },
        { " 640x480", Kind::KeepSource, None, None },
        { "keep origin", Kind::KeepSource, None, None },
        { "Auto", Kind::KeepSource, None, None },
        { "-640x480", Kind::KeepSource, None, None },
        { "1280x720p", Kind::KeepSource, None, None },
        // A digit of another script is no digit here.
        { "\xD9\xA1x2", Kind::KeepSource, None, None },
    };
    for (const Case& c : cases) {
        // Read as UTF-8 because the last row holds one character in two bytes, which Latin-1 would
        // turn into two others.
        const TargetText::SizeText size = TargetText::ReadSize(QString::fromUtf8(c.text));
        EXPECT_EQ(size.kind, c.kind) << c.text;
        EXPECT_EQ(size.keepsSource(), c.kind == Kind::KeepSource) << c.text;
        EXPECT_EQ(size.width.value_or(None), c.width) << c.text;
        EXPECT_EQ(size.height.value_or(None), c.height) << c.text;
        // Zero counts as a value, so 0x480 is complete while x480 is not. A caller that needs
        // positive sides has to check for that itself.
        EXPECT_EQ(size.complete(), c.width != None && c.height != None && c.kind == Kind::Pair) << c.text;
    }
}

TEST(TargetText, SplitSizeGivesTheTextsAroundTheFirstX)
{
    struct Case {
        const char* text;
        const char* width; // null: no split
        const char* height;
    };
    // Unlike ReadSize, the split does not judge what the sides hold: spaces stay, and an empty
    // side is an empty string rather than a missing one.
    const Case cases[] = {
        { "640x480", "640", "480" },
        { "x480", "", "480" },
        { "1280x", "1280", "" },
        { "640x360x2", "640", "360x2" },
        { "Wide x Tall", "Wide ", " Tall" },
        { "640X480", nullptr, nullptr },
        { "640480", nullptr, nullptr },
        { "", nullptr, nullptr },
    };
    for (const Case& c : cases) {
        const std::optional<TargetText::SizeSides> sides = TargetText::SplitSize(QString::fromLatin1(c.text));
        ASSERT_EQ(sides.has_value(), c.width != nullptr) << c.text;
        if (!sides)
            continue;
        EXPECT_EQ(sides->width, QString::fromLatin1(c.width)) << c.text;
        EXPECT_EQ(sides->height, QString::fromLatin1(c.height)) << c.text;
    }
}

TEST(TargetText, RateAndAspectTexts)
{
    struct RateCase {
        const char* text;
        bool number;
    };
    // An empty rate counts as a number, so a caller has to handle it before converting. A sign or
    // a unit makes the text no number.
    for (const RateCase& c : { RateCase { "23.97", true }, RateCase { "25", true }, RateCase { "", true },
             RateCase { "Auto", false }, RateCase { "-25", false }, RateCase { "25 fps", false } })
        EXPECT_EQ(TargetText::IsNumber(QString::fromLatin1(c.text)), c.number) << c.text;

    struct AspectCase {
        const char* text;
        const char* value; // null: none
    };
    // The x becomes a colon, and digits without an x pass unchanged, so 169 stays 169. Text that
    // already has a colon gives no value.
    for (const AspectCase& c : { AspectCase { "16x9", "16:9" }, AspectCase { "4x3", "4:3" },
             AspectCase { "169", "169" }, AspectCase { "Auto", nullptr }, AspectCase { "16:9", nullptr } }) {
        const std::optional<QString> value = TargetText::AspectValue(QString::fromLatin1(c.text));
        EXPECT_EQ(value.has_value(), c.value != nullptr) << c.text;
        if (value && c.value) {
            EXPECT_EQ(*value, QString::fromLatin1(c.value)) << c.text;
        }
    }
}

TEST(TargetText, NtscSizeAndKeepOriginWords)
{
    struct Case {
        const char* text;
        bool ntsc;
        bool keepOrigin;
    };
    // The NTSC check goes by the exact text, not by the numbers: 0720x480 and a trailing space
    // both miss. Keep origin ignores case but not spacing.
    const Case cases[] = {
        { "720x480", true, false },
        { "720X480", false, false },
        { "0720x480", false, false },
        { "720x576", false, false },
        { "720x480 ", false, false },
        { "keep origin", false, true },
        { "KEEP ORIGIN", false, true },
        { "Keep Origin", false, true },
        { "keep  origin", false, false },
        { " keep origin", false, false },
        { "Auto", false, false },
        { "", false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TargetText::IsNtscSize(QString::fromLatin1(c.text)), c.ntsc) << c.text;
        EXPECT_EQ(TargetText::IsKeepOrigin(QString::fromLatin1(c.text)), c.keepOrigin) << c.text;
    }
}

TEST(TargetText, ParseWholeNumberReadsASignAndDigitsOnly)
{
    // No row parses to this value, so a failed read that still writes to its output shows up.
    constexpr int32_t Untouched = 77;
    struct Case {
        const char* text;
        bool read;
        int32_t value;
    };
    // One sign at most, then digits to the end. 2147483647 is the largest int32_t and reads; one
    // more is refused rather than wrapped. The smallest value is written as a subtraction because
    // 2147483648 does not fit an int.
    const Case cases[] = {
        { "1200", true, 1200 },
        { "0", true, 0 },
        { "+1200", true, 1200 },
        { "-5", true, -5 },
        { "2147483647", true, 2147483647 },
        { "-2147483648", true, -2147483647 - 1 },
        { "2147483648", false, Untouched },
        { "", false, Untouched },
        { "-", false, Untouched },
        { "+", false, Untouched },
        { " 1200", false, Untouched },
        { "1200 ", false, Untouched },
        { "12.5", false, Untouched },
        { "1200k", false, Untouched },
        { "--5", false, Untouched },
        { "0x10", false, Untouched },
    };
    for (const Case& c : cases) {
        int32_t value = Untouched;
        EXPECT_EQ(TargetText::ParseWholeNumber(QByteArray(c.text), value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(TargetText, ReadProportionsOfASourceAspect)
{
    struct Case {
        const char* text;
        bool read;
        double num;
        double den;
    };
    // Empty text and a zero height fall back to 16:9, so these rows give no den of zero to divide
    // by. A plain decimal is the width over a height of 1.
    const Case cases[] = {
        { "16:9", true, 16, 9 },
        { "4:3", true, 4, 3 },
        { "0:0", true, 16, 9 },
        { "16:0", true, 16, 9 },
        { "", true, 16, 9 },
        { "1.85", true, 1.85, 1 },
        { "N/A", false, 0, 0 },
        { "16/9", false, 0, 0 },
    };
    for (const Case& c : cases) {
        const auto proportions = TargetText::ReadProportions(QString::fromLatin1(c.text));
        ASSERT_EQ(proportions.has_value(), c.read) << c.text;
        if (!proportions)
            continue;
        EXPECT_DOUBLE_EQ(proportions->num, c.num) << c.text;
        EXPECT_DOUBLE_EQ(proportions->den, c.den) << c.text;
    }
}

TEST(TargetText, ReadWholeProportionsOfASourceAspect)
{
    struct Case {
        const char* text;
        bool read;
        int32_t num;
        int32_t den;
    };
    // Here 0:0 is passed through, so a caller must check den before dividing. The decimal 1.85
    // gives 16:9 instead of its own ratio, yet a decimal beside a colon is refused. Spaces and a
    // minus sign are accepted, but both sides must be there and fit an int32_t.
    const Case cases[] = {
        { "16:9", true, 16, 9 },
        { "4:3", true, 4, 3 },
        { "", true, 16, 9 },
        { "1.85", true, 16, 9 },
        { "0:0", true, 0, 0 },
        { " 16 : 9 ", true, 16, 9 },
        { "-4:3", true, -4, 3 },
        { "16:9:1", false, 0, 0 },
        { "1.85:1", false, 0, 0 },
        { "16:", false, 0, 0 },
        { ":9", false, 0, 0 },
        { "99999999999:9", false, 0, 0 },
    };
    for (const Case& c : cases) {
        const auto proportions = TargetText::ReadWholeProportions(QString::fromLatin1(c.text));
        ASSERT_EQ(proportions.has_value(), c.read) << c.text;
        if (!proportions)
            continue;
        EXPECT_EQ(proportions->num, c.num) << c.text;
        EXPECT_EQ(proportions->den, c.den) << c.text;
    }
}
