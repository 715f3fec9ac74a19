/*
 * Pins the text rules of ProfileText: how a profile title becomes a column caption, and how an
 * option value changes between its shown and its stored form.
 */
#include "ui/profiles/ProfileTexts.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfileText, ColumnCaptionDropsOnlyALowerCaseLeadingTo)
{
    struct Case {
        const char* title;
        const char* caption;
    };
    // The match is on two letters, not on a word: "to iPod" keeps its space and "toaster" becomes
    // "aster". An empty title gives the default caption.
    const Case cases[] = {
        { "to iPod", " iPod" },
        { "toaster", "aster" },
        { "To iPod", "To iPod" },
        { "iPod to go", "iPod to go" },
        { "", "Output Profile" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileText::ColumnCaption(c.title), QString::fromUtf8(c.caption)) << c.title;
}

TEST(ProfileText, KeepOriginShowsTranslatedAndIsStoredInLowerCase)
{
    for (const char* value : { "KEEP ORIGIN", "keep origin", "Keep Origin" }) {
        EXPECT_TRUE(ProfileText::IsKeepOrigin(value));
        EXPECT_EQ(ProfileText::DisplayOptionValue(value), QStringLiteral("keep origin"));
    }
    EXPECT_EQ(ProfileText::DisplayOptionValue("1280x720"), QStringLiteral("1280x720"));
    EXPECT_EQ(ProfileText::StoredOptionValue(QStringLiteral("KEEP origin")), QByteArray("keep origin"));
    EXPECT_EQ(ProfileText::StoredOptionValue(QStringLiteral("h264")), QByteArray("h264"));
}

} // namespace
