// A new user's first conversion: one file into the empty list, the profile asked for, Run, and the same
// again after the program was quit and started on the data folder it left.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

TEST(Journey, OneFileIntoTheEmptyListAsksForTheProfileAndConverts)
{
    QTemporaryDir inputs;
    const QStringList clips { clip(inputs.path(), QStringLiteral("first"), 3),
        clip(inputs.path(), QStringLiteral("second"), 2) };
    ASSERT_FALSE(clips.contains(QString()));
    JourneyProgram user;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "after a restart");
        ASSERT_TRUE(user.start());
        addVideoFiles(user, { clips[start] });
        // MP4 Video (H.264), the first tile of Common Video.
        chooseProfile(user, Category::CommonVideo, 0);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_TRUE(runAndConfirm(user));
        const QString name = start == 0 ? QStringLiteral("/first.mp4") : QStringLiteral("/second.mp4");
        const QStringList outputs = user.filesInHome(name);
        ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
        const MediaCheck::Probed probed = MediaCheck::probe(outputs.front());
        EXPECT_TRUE(probed.container.contains(QStringLiteral("mp4")));
        EXPECT_EQ(probed.codecs, (QStringList { QStringLiteral("h264"), QStringLiteral("aac") }));
        EXPECT_NEAR(probed.duration, start == 0 ? 3.0 : 2.0, 0.2);
        ASSERT_TRUE(user.quit());
    }
}
