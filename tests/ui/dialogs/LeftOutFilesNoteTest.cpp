#include "ui/dialogs/LeftOutFilesNote.h"

#include <gtest/gtest.h>

namespace {

QStringList parts(int count, const QString& name)
{
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths.append(QStringLiteral("/videos/%1 %2.mp4").arg(name).arg(i));
    return paths;
}

const QString NotRead = QStringLiteral("These files could not be read and were not added:");
const QString NoVideos = QStringLiteral("These files are not videos the program can read and were not added:");

} // namespace

// A long list is named up to its twentieth file.
TEST(LeftOutFilesNote, NamesTwentyFilesAtMost)
{
    const QStringList paths = parts(21, QStringLiteral("part"));
    const QStringList lines = LeftOutFilesNote::Text(paths).split(u'\n');
    ASSERT_EQ(lines.size(), 1 + 20 + 1);
    EXPECT_EQ(lines[0], NotRead);
    EXPECT_EQ(lines[1], QStringLiteral("part 1.mp4"));
    EXPECT_EQ(lines[20], QStringLiteral("part 20.mp4"));
    EXPECT_EQ(lines.back(), QStringLiteral("…"));
    EXPECT_EQ(LeftOutFilesNote::Text(paths.first(20)).split(u'\n').size(), 21);
}

// Files that could not be read and files that are no videos are different facts: each kind is named under its
// own heading, and the twenty names are shared by both.
TEST(LeftOutFilesNote, NamesEachKindUnderItsHeading)
{
    struct Case {
        int notRead;
        int noVideos;
        QStringList lines;
    };
    const Case cases[] = {
        { 0, 2, { NoVideos, "clip 1.mp4", "clip 2.mp4" } },
        { 1, 2, { NotRead, "gone 1.mp4", "", NoVideos, "clip 1.mp4", "clip 2.mp4" } },
        { 19, 3,
            QStringList { NotRead } + QStringList(parts(19, QStringLiteral("gone"))).replaceInStrings("/videos/", "")
                + QStringList { "", NoVideos, "clip 1.mp4", "…" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            LeftOutFilesNote::Text(parts(c.notRead, QStringLiteral("gone")), parts(c.noVideos, QStringLiteral("clip")))
                .split(u'\n'),
            c.lines)
            << c.notRead << " not read, " << c.noVideos << " no videos";
    }
}
