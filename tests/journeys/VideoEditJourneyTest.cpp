// The video edit window: a typed trim and a typed crop, played before Done, give the output its length and
// size.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

TEST(Journey, ATypedTrimAndATypedCropKeptThroughPlayShapeTheOutput)
{
    QTemporaryDir inputs;
    const QString input = clip(inputs.path(), QStringLiteral("edited"), 8);
    ASSERT_FALSE(input.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFiles(user, { input });
    // The MP4 of the source's size, so that the output keeps the crop's size.
    chooseProfile(user, Category::HdAndEditing, SourceSizeMp4Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    const JourneyProgram::Window editor = openFirstRowsVideoEditor(user);
    ASSERT_TRUE(editor.isValid()) << "no video edit window";
    trim(user, editor, QStringLiteral("02"), QStringLiteral("000005"));
    // Every value begins with an odd digit: a box holds what is typed and makes it even only when it is left.
    const QRect crop(10, 30, 160, 100);
    typeCrop(user, editor, crop);
    playAndDone(user, editor);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral("/edited.mp4"));
    ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, 3.0, 0.2);
    EXPECT_EQ(MediaCheck::pictureSize(outputs.front()), crop.size());
    EXPECT_TRUE(user.quit());
}
