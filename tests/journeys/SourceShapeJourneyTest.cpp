// A phone's portrait clip and a 4:3 clip converted for a 16:9 phone: each output is shown at its source's
// proportions, upright, instead of being stretched to the phone's 16:9.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JourneySteps;

TEST(Journey, PortraitAnd43ClipsKeepTheirShapeOnA169Phone)
{
    QTemporaryDir inputs;
    // Stored 320x180 and turned a quarter clockwise, as phones store portrait clips: shown 180x320.
    const QString portrait = QDir(inputs.path()).filePath(QStringLiteral("portrait.mp4"));
    ASSERT_TRUE(QFile::copy(TestMedia::rotatedClip(90), portrait));
    const QString camcorder = clip(inputs.path(), QStringLiteral("camcorder"), 2); // 320x240
    ASSERT_FALSE(camcorder.isEmpty());

    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFiles(user, { portrait, camcorder });
    chooseProfile(user, Category::Android, SamsungGalaxyS3Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    struct Expected {
        QString name;
        double shape; // the source's, as shown
        QSize picture; // the largest picture of that shape in 1280x720, sides multiples of 4
    };
    for (const Expected& expected : { Expected { QStringLiteral("/portrait.mp4"), 9.0 / 16, QSize(404, 720) },
             Expected { QStringLiteral("/camcorder.mp4"), 4.0 / 3, QSize(960, 720) } }) {
        SCOPED_TRACE(expected.name.toStdString());
        const QStringList outputs = user.filesInHome(expected.name);
        ASSERT_EQ(outputs.size(), 1) << user.filesInHome(QStringLiteral(".mp4")).join(u' ').toStdString();
        const MediaCheck::Shown shown = MediaCheck::shown(outputs.front());
        EXPECT_EQ(shown.stored, expected.picture);
        EXPECT_EQ(shown.rotation, 0); // turned upright in the picture itself
        EXPECT_NEAR(shown.shape(), expected.shape, expected.shape * 0.01);
    }
    ASSERT_TRUE(user.quit());
}
