/*
 * Pins down a lenient decimal reader that skips characters other than digits and points, ends at a
 * second point, and gives false and zero when no usable number results.
 */
#include "items/ParseDecimalText.h"

#include <gtest/gtest.h>

TEST(ParseDecimalText, ReadsTheNumberInsideATextOrGivesFalseAndZero)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        { "25", true, 25 },
        { ".5", true, 0.5 },
        { "12.", true, 12 },
        { "1.2.3", true, 1.2 },
        { "29.97 fps", true, 29.97 },
        { "1,000", true, 1000 },
        { "-5", true, 5 },
        { "x1y2", true, 12 },
        { "abc", false, 0 },
        { ".", false, 0 },
        { "", false, 0 },
        { "..5", false, 0 },
        { "1e5", true, 15 },
    };
    for (const Case& c : cases) {
        // No case expects -1, so a failed read must really write 0 to pass.
        double value = -1;
        EXPECT_EQ(ParseDecimalText(QString::fromUtf8(c.text), value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(ParseDecimalText, OutOfRangeNumbersGiveFalseAndZero)
{
    // 400 nines exceed the largest double, about 1.8e308, and the second text lies below the
    // smallest positive one, about 4.9e-324.
    for (const QString& text : { QString(400, u'9'), QStringLiteral("0.") + QString(400, u'0') + u'1' }) {
        double value = -1;
        EXPECT_FALSE(ParseDecimalText(text, value)) << text.size();
        EXPECT_EQ(value, 0);
    }
}
