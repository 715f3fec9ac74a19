/*
 * Checks the lookup that turns a two- or three-letter language code into an English name, or null
 * for an unknown code. The sample tests hand lists of codes and expected names to one shared
 * helper, while the last test tries the letter combinations of both lengths and counts the hits.
 * The samples pin the names and the counts pin how many codes are found, so adding or dropping a
 * code means updating the counts too.
 */
#include "foundation/LanguageNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* code;
    const char* name; // nullptr: unknown
};

void expectCases(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        const char* name = LanguageNameOfCode(c.code);
        // EXPECT_STREQ compares characters and reports a null result as a failure. The other
        // branch streams name only when the check fails, and then name is not null.
        if (c.name)
            EXPECT_STREQ(name, c.name) << "code \"" << c.code << "\"";
        else
            EXPECT_EQ(name, nullptr) << "code \"" << c.code << "\" gave " << name;
    }
}

} // namespace

TEST(LanguageNameOfCode, TwoLetterCodesMatchInAnyCaseAndMayBePaddedWithABlank)
{
    // A blank in third place ends a two-letter code and what follows is ignored, so "en x" still
    // gives English. A blank as second character is no padding: "a " is unknown. Of the old and
    // new code pairs, only the old iw and in are known.
    expectCases({
        { "en", "English" },
        { "EN", "English" },
        { "En", "English" },
        { "en ", "English" },
        { "en x", "English" },
        { "de", "German" },
        { "zh", "Chinese" },
        { "iw", "Hebrew" },
        { "he", nullptr },
        { "in", "Indonesian" },
        { "id", nullptr },
        { "sh", "Serbo-Croatian" },
        { "AA", "Afar" },
        { "ZU", "Zulu" },
        { "xx", nullptr },
        { "a ", nullptr },
    });
}

TEST(LanguageNameOfCode, ThreeLetterCodesMatchOnlyInLowerCase)
{
    // Some languages have two codes, such as fre and fra, and both must give the same name. "aaa"
    // sorts before aar and "zzz" after zza, which probes the search near both ends of the
    // alphabet.
    expectCases({
        { "eng", "English" },
        { "ENG", nullptr },
        { "Eng", nullptr },
        { "fre", "French" },
        { "fra", "French" },
        { "ger", "German" },
        { "deu", "German" },
        { "chi", "Chinese" },
        { "zho", "Chinese" },
        { "gre", "Modern Greek" },
        { "grc", "Ancient Greek" },
        { "nob", "Norwegian Bokmal" },
        { "cpe", "Creoles and pidgins, English based" },
        { "scc", "Serbian" },
        { "scr", "Croatian" },
        { "und", "Undetermined" },
        { "zxx", "No linguistic content" },
        { "aar", "Afar" },
        { "zza", "Zaza" },
        { "qaa", nullptr },
        { "qtz", nullptr },
        { "aaa", nullptr },
        { "zzz", nullptr },
    });
}

TEST(LanguageNameOfCode, OtherLengthsAreUnknown)
{
    // "engl" must not match through its first three letters.
    expectCases({
        { "", nullptr },
        { "e", nullptr },
        { "engl", nullptr },
        { "english", nullptr },
    });
    EXPECT_EQ(LanguageNameOfCode(nullptr), nullptr);
}

// The system language names are compared with these names, so each must be found under its codes.
TEST(LanguageNameOfCode, SystemLanguageNamesAreInBothTables)
{
    expectCases({
        { "EN", "English" },
        { "eng", "English" },
        { "DE", "German" },
        { "ger", "German" },
        { "ES", "Spanish" },
        { "spa", "Spanish" },
        { "FR", "French" },
        { "fre", "French" },
        { "IT", "Italian" },
        { "ita", "Italian" },
        { "JA", "Japanese" },
        { "jpn", "Japanese" },
        { "KO", "Korean" },
        { "kor", "Korean" },
        { "PT", "Portuguese" },
        { "por", "Portuguese" },
        { "RU", "Russian" },
        { "rus", "Russian" },
        { "TH", "Thai" },
        { "tha", "Thai" },
        { "ZH", "Chinese" },
        { "chi", "Chinese" },
    });
}

// Every entry of both tables must be reachable by the search, which a misplaced row would break.
TEST(LanguageNameOfCode, EveryCodeOfBothAlphabetsResolvesConsistently)
{
    int twoLetter = 0;
    int threeLetter = 0;
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) {
            // The braces build a string of these two characters; parentheses would mean a repeat
            // count and a character.
            const std::string lower { a, b };
            const std::string upper { char(a - 32), char(b - 32) };
            const char* name = LanguageNameOfCode(lower.c_str());
            // This compares pointers, so both spellings must reach the same name string, or both
            // give null.
            EXPECT_EQ(name, LanguageNameOfCode(upper.c_str())) << lower;
            twoLetter += name != nullptr;
            for (char c = 'a'; c <= 'z'; ++c)
                threeLetter += LanguageNameOfCode((lower + c).c_str()) != nullptr;
        }
    }
    // Hits among 26 * 26 = 676 pairs and 17576 triples. Each code is tried once here, so a
    // duplicated row would not raise the count.
    EXPECT_EQ(twoLetter, 136);
    EXPECT_EQ(threeLetter, 507);
}
