/*
 * Checks the note's line layout at its limit, with one path over twenty and with exactly twenty.
 */
#include "ui/dialogs/UnreadableFilesNote.h"

#include <gtest/gtest.h>

// A long list is named up to its twentieth file.
TEST(UnreadableFilesNote, NamesTwentyFilesAtMost)
{
    QStringList paths;
    for (int i = 1; i <= 21; ++i)
        paths.append(QStringLiteral("/videos/part %1.mp4").arg(i));
    const QStringList lines = UnreadableFilesNote::Text(paths).split(u'\n');
    // A heading, twenty names and the ellipsis line make 22 lines.
    ASSERT_EQ(lines.size(), 1 + 20 + 1);
    EXPECT_EQ(lines[0], QStringLiteral("These files could not be read and were not added:"));
    EXPECT_EQ(lines[1], QStringLiteral("part 1.mp4"));
    EXPECT_EQ(lines[20], QStringLiteral("part 20.mp4"));
    EXPECT_EQ(lines.back(), QStringLiteral("…"));
    // Exactly twenty paths give 21 lines, so no ellipsis is added.
    EXPECT_EQ(UnreadableFilesNote::Text(paths.first(20)).split(u'\n').size(), 21);
}
