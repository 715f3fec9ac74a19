#include "profiles/Profile.h"

#include <gtest/gtest.h>

// A profile's title asked for in a language comes from that language, from English where the language has
// none, and never from a language applied before.
TEST(Profile, TitleInTakesTheLanguageElseEnglishElseTheSingleTitle)
{
    TProfile translated;
    translated.Title = "Mac: MOV High Quality";
    translated.Titles = { { "en", "Mac: MOV High Quality" }, { "ja", "Mac: MOV高画質" } };
    translated.SetLanguage("ja");
    ASSERT_EQ(translated.Title, QByteArray("Mac: MOV高画質"));
    TProfile single;
    single.Title = "MP4";
    const struct {
        const TProfile& profile;
        const char* code;
        const char* title;
    } cases[] = {
        { translated, "ja", "Mac: MOV高画質" },
        { translated, "en", "Mac: MOV High Quality" },
        { translated, "pl", "Mac: MOV High Quality" },
        { single, "pl", "MP4" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.profile.TitleIn(c.code), QByteArray(c.title)) << c.code;
}
