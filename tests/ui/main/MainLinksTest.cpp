/*
 * Checks how a help file's name becomes the address to open, and how the version is appended to
 * the address of the new-version page.
 */
#include "ui/main/MainLinks.h"

#include <gtest/gtest.h>

TEST(MainLinks, AHelpFileOpensFromTheProgramFolderAndAnythingElseUnderTheHomePage)
{
    struct Case {
        const char* help;
        QString target;
    };
    // The ending is matched in either case, while "chm" without a dot does not count as one.
    const Case cases[] = {
        { "velt.chm", QStringLiteral("/opt/velt/velt.chm") },
        { "Velt.CHM", QStringLiteral("/opt/velt/Velt.CHM") },
        { "help/velt.html", MainLinks::HomePage() + QStringLiteral("help/velt.html") },
        { "chm", MainLinks::HomePage() + QStringLiteral("chm") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainLinks::HelpTarget(QString::fromUtf8(c.help), QStringLiteral("/opt/velt/")), c.target) << c.help;
        // A folder without its closing slash must give the same target.
        EXPECT_EQ(MainLinks::HelpTarget(QString::fromUtf8(c.help), QStringLiteral("/opt/velt")), c.target) << c.help;
    }
}

TEST(MainLinks, TheNewVersionPageCarriesTheProductVersion)
{
    EXPECT_EQ(MainLinks::NewVersionAddress(QStringLiteral("https://example.org/new.html"), QStringLiteral("5.1.1")),
        u"https://example.org/new.html?vc5.1.1");
}
