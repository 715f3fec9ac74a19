// Adding several files at once: every file gets its row with its own picture.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace JourneySteps;

namespace {

// A strip across the top of a video row's thumbnail box, where a clip's picture shows its bright colour
// bars and the default picture (a play sign on dark grey) shows almost nothing bright.
QRect thumbnailStrip(int row)
{
    constexpr QPoint ListTopLeft { 8, 96 };
    constexpr int VideoRowPitch = 117 + 2;
    return QRect(ListTopLeft + QPoint(20, row * VideoRowPitch + 12), QSize(80, 24));
}

double brightShare(const QByteArray& grey)
{
    if (grey.isEmpty())
        return 0;
    const auto bright = std::count_if(grey.begin(), grey.end(), [](char value) { return uchar(value) > 140; });
    return double(bright) / double(grey.size());
}

} // namespace

// Three clips, one shorter than the time a thumbnail is taken at, are added in one go; each row shows the
// clip's own picture, not the default one.
TEST(Journey, SeveralFilesAddedAtOnceEachShowTheirThumbnail)
{
    QTemporaryDir inputs;
    const QStringList clips { clip(inputs.path(), QStringLiteral("1-two"), 2),
        clip(inputs.path(), QStringLiteral("2-one"), 1), clip(inputs.path(), QStringLiteral("3-three"), 3) };
    ASSERT_FALSE(clips.contains(QString()));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFiles(user, clips);
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    for (int row = 0; row < clips.size(); ++row) {
        double share = 0;
        EXPECT_TRUE(user.waitFor([&] {
            share = brightShare(user.greyPixels(user.mainWindow(), thumbnailStrip(row)));
            return share > 0.25;
        })) << "row "
            << row << " shows no picture of its clip (bright share " << share << ")";
    }
    EXPECT_TRUE(user.quit());
}
