/*
 * Checks how a folder's font.ini becomes a list of font names with full file paths and one
 * selected index. The table test builds a fresh folder for each case, writes the list and the font
 * files it needs, then compares the entries in order. The other tests cover a folder without a
 * list and the list in the program folder, where the override has to be in place before the font
 * folder is asked for.
 */
#include "ui/editors/SubtitleFonts.h"

#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Entry {
    QString name;
    QString file;
};

} // namespace

TEST(SubtitleFonts, ReadsTheListLineByLine)
{
    // `existing` names the files created beside the list, since an entry counts only if its file
    // is there. `selected` indexes the entries that were kept, not the lines of the list, and is
    // -1 when none is called english.
    struct Case {
        const char* what;
        QByteArray list;
        QStringList existing;
        std::vector<Entry> entries;
        int selected;
    };
    // The two lengths leave out the line break: 8 + 42 + 4 = 54 and 8 + 37 + 4 = 49.
    const QByteArray tooLong = "english=" + QByteArray(42, 'x') + ".ttf\n"; // 54 bytes
    const QByteArray longest = "english=" + QByteArray(37, 'y') + ".ttf\n"; // 49 bytes
    // Cases that expect a line to be dropped for its form still create its file, such as "[Font]"
    // or the 42-letter name; otherwise the missing file alone would explain the result.
    const Case cases[] = {
        { "heading skipped, missing file left out", "[Font]\nenglish=arial.ttf\nchinese=simhei.ttf\n", { "arial.ttf" },
            { { "english", "arial.ttf" } }, 0 },
        { "the last english in any case selected", "[Font]\nEnglish=a.ttf\nenglish=b.ttf\nchinese=c.ttf\n",
            { "a.ttf", "b.ttf", "c.ttf" }, { { "English", "a.ttf" }, { "english", "b.ttf" }, { "chinese", "c.ttf" } },
            1 },
        { "split at the first =", "a=b=c\n", { "b=c" }, { { "a", "b=c" } }, -1 },
        { "nothing trimmed", " english =a.ttf\nenglish= a.ttf\n", { "a.ttf", " a.ttf" },
            { { " english ", "a.ttf" }, { "english", " a.ttf" } }, 1 },
        { "lines without = and lines holding the heading skipped", "fonts\n\nx=[Font]\nenglish=a.ttf",
            { "a.ttf", "[Font]" }, { { "english", "a.ttf" } }, 0 },
        { "a longer line ends the reading", "chinese=c.ttf\n" + tooLong + "english=a.ttf\n",
            { "c.ttf", "a.ttf", QString(42, u'x') + ".ttf" }, { { "chinese", "c.ttf" } }, -1 },
        { "a line of 49 bytes is read", longest, { QString(37, u'y') + ".ttf" },
            { { "english", QString(37, u'y') + ".ttf" } }, 0 },
        { "text-mode line breaks", "[Font]\r\nenglish=a.ttf\r\n", { "a.ttf" }, { { "english", "a.ttf" } }, 0 },
        { "a folder is no font file", "english=sub\n", {}, {}, -1 },
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // The slash at the end matters, because file names are appended to the folder as they are.
        const QString folder = dir.path() + u'/';
        ASSERT_TRUE(TestMedia::writeFile(folder + "font.ini", c.list));
        // Made for every case, though only the last list names it: a path that exists but is a
        // folder must not become an entry.
        ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
        for (const QString& file : c.existing)
            ASSERT_TRUE(TestMedia::writeFile(folder + file, "font")) << c.what;

        const SubtitleFonts::FontList list = SubtitleFonts::ReadFontList(folder);

        // Stops the test on a different count, so the loop below can't index past the end of the
        // list.
        ASSERT_EQ(list.entries.size(), c.entries.size()) << c.what;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(list.entries[i].FontName, c.entries[i].name) << c.what;
            EXPECT_EQ(list.entries[i].FontFile, folder + c.entries[i].file) << c.what;
        }
        EXPECT_EQ(list.selected, c.selected) << c.what;
    }
}

TEST(SubtitleFonts, AMissingListGivesAnEmptyList)
{
    QTemporaryDir dir;
    const SubtitleFonts::FontList list = SubtitleFonts::ReadFontList(dir.path() + u'/');
    EXPECT_TRUE(list.entries.empty());
    EXPECT_EQ(list.selected, -1);
}

// The list shipped in the program folder names fonts that the build put beside it.
TEST(SubtitleFonts, TheShippedListNamesEnglishAndChineseFonts)
{
    TestSupport::ProgramFolderOverride program(TestSupport::programFolder());
    const SubtitleFonts::FontList list = SubtitleFonts::ReadFontList(SubtitleFonts::FontFolder());
    QStringList names;
    for (const TFontFileInfo& entry : list.entries)
        names << entry.FontName;
    EXPECT_EQ(names, QStringList({ "english", "chinese" }));
    ASSERT_EQ(list.selected, 0);
    EXPECT_EQ(list.entries[0].FontFile, TestSupport::programFolder() + QStringLiteral("Fonts/DejaVuSans.ttf"));
}
