#include "items/CharsetName.h"

#include <gtest/gtest.h>

// The one rule by which a subtitle's set counts as UTF-8: its name alone, in any letter case; a set whose name
// only holds "UTF-8" is another set and is converted from.
TEST(CharsetName, NamesUtf8ByTheWholeNameInAnyLetterCase)
{
    struct Case {
        const char16_t* name;
        bool utf8;
    };
    const Case cases[] = {
        { u"UTF-8", true },
        { u"utf-8", true },
        { u"Utf8", true },
        { u"UTF8", true },
        { u"UTF-8-MAC", false },
        { u"x-utf-8", false },
        { u"UTF-16", false },
        { u"WINDOWS-1252", false },
        { u"", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesUtf8(QStringView(c.name)), c.utf8) << QString::fromUtf16(c.name).toStdString();
}
