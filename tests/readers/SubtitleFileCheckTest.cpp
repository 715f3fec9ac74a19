#include "readers/SubtitleFileCheck.h"

#include "support/SubtitleRecipes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SubtitleFileCheck, RefusesEndlessLinesHugeFilesAndFifosWithoutWaitingOnThem)
{
    QTemporaryDir folder;
    const auto recipes = SubtitleRecipes::make(folder.path());
    ASSERT_FALSE(recipes.isEmpty());
    for (const auto& recipe : recipes) {
        SCOPED_TRACE(recipe.name.toStdString());
        EXPECT_EQ(SubtitleFileCheck::Refused(SubtitleFileCheck::Check(recipe.path)), recipe.refused);
    }
}

TEST(SubtitleFileCheck, NamesWhatIsWrong)
{
    QTemporaryDir folder;
    const auto recipes = SubtitleRecipes::make(folder.path());
    ASSERT_FALSE(recipes.isEmpty());
    using SubtitleFileCheck::Verdict;
    const struct {
        QString path;
        Verdict verdict;
    } cases[] = {
        { folder.filePath(QStringLiteral("ordinary.srt")), Verdict::Usable },
        { folder.filePath(QStringLiteral("missing.srt")), Verdict::Unreadable },
        { folder.path(), Verdict::NotRegular },
        { folder.filePath(QStringLiteral("fifo.srt")), Verdict::NotRegular },
        { folder.filePath(QStringLiteral("size-over-limit.srt")), Verdict::TooLarge },
        { folder.filePath(QStringLiteral("one-megabyte-line.srt")), Verdict::LineTooLong },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(SubtitleFileCheck::Check(c.path), c.verdict);
    }
    EXPECT_FALSE(SubtitleFileCheck::Refused(Verdict::Unreadable));
}
