/*
 * Checks that cutting a text to a number of UTF-16 units never leaves half of a surrogate pair:
 * the cut then falls one unit shorter.
 */
#include "foundation/TextCut.h"

#include <gtest/gtest.h>

TEST(LeftWholeCharacters, CutsOnACharacterBoundary)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two code units
    const QString fortyNine(49, u'a');
    struct Case {
        const char* name;
        QString text;
        qsizetype units;
        QString expected;
    };
    // With 49 letters the pair takes units 50 and 51, so a limit of 50 would split it and 49 units
    // remain. With 48 letters it ends exactly at 50 and stays.
    const Case cases[] = {
        { "a pair across the boundary goes whole", fortyNine + smile + QStringLiteral("b"), 50, fortyNine },
        { "a pair that ends at the boundary stays", fortyNine.left(48) + smile + QStringLiteral("b"), 50,
            fortyNine.left(48) + smile },
        { "a pair just past the boundary", fortyNine + QStringLiteral("a") + smile, 50,
            fortyNine + QStringLiteral("a") },
        { "a text that fits stays", fortyNine + smile, 51, fortyNine + smile },
        { "a shorter text stays", smile, 50, smile },
        { "a pair alone, one unit", smile, 1, QString() },
        { "nothing asked", smile, 0, QString() },
        { "plain text", QStringLiteral("abcdef"), 3, QStringLiteral("abc") },
        { "an empty text", QString(), 50, QString() },
    };
    // The case's name is printed on failure, and the remaining cases still run.
    for (const Case& c : cases)
        EXPECT_EQ(LeftWholeCharacters(c.text, c.units), c.expected) << c.name;
}
