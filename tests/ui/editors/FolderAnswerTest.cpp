/*
 * Checks how a typed folder answer is reduced to a path, with blank text giving an empty string.
 */
#include "ui/editors/FolderAnswer.h"

#include <gtest/gtest.h>

TEST(FolderAnswer, TrailingSlashesGoTheRootStaysBlankIsNothing)
{
    // "//" must keep one slash: dropping both would leave the empty string, which is the result
    // for a blank answer.
    const std::pair<QString, QString> cases[] = {
        { "/home/anna/Pictures/", "/home/anna/Pictures" },
        { "/home/anna/Pictures//", "/home/anna/Pictures" },
        { "/home/anna/Pictures", "/home/anna/Pictures" },
        { "/", "/" },
        { "//", "/" },
        { "", "" },
        { "   ", "" },
    };
    for (const auto& [answer, folder] : cases)
        EXPECT_EQ(FolderOfAnswer(answer), folder) << answer.toStdString();
}
