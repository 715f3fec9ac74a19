// Adding several files at once: every file gets its row with its own picture.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace JourneySteps;

namespace {

constexpr QPoint ListTopLeft { 8, 96 };
constexpr int VideoRowPitch = 117 + 2;

// A strip across the top of a video row's thumbnail box, where a clip's picture shows its bright colour
// bars and the default picture (a play sign on dark grey) shows almost nothing bright.
QRect thumbnailStrip(int row)
{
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
    addVideoFilesForMp4(user, clips);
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

// More clips than the list shows at once, the last one plain grey: turning the wheel to the list's end brings
// the last row into view, where it shows its clip's picture.
TEST(Journey, ARowScrolledIntoViewShowsItsThumbnail)
{
    constexpr int Clips = 6;
    QTemporaryDir inputs;
    QStringList clips;
    for (int i = 1; i < Clips; ++i)
        clips << clip(inputs.path(), QStringLiteral("%1-clip").arg(i), 3);
    clips << greyClip(inputs.path(), QStringLiteral("%1-grey").arg(Clips));
    ASSERT_FALSE(clips.contains(QString()));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, clips);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // At the list's end the last row's bottom is the list's bottom (the list is 472 pixels high); its
    // 16:9 picture stands from 16 to 72 pixels below the row's top. The wheel is turned again until every
    // file has its row.
    constexpr int LastRowTop = 472 - 117;
    const QRect picture(ListTopLeft + QPoint(20, LastRowTop + 24), QSize(60, 32));
    double share = 0;
    EXPECT_TRUE(user.waitFor([&] {
        user.scroll(user.mainWindow(), ListTopLeft + QPoint(300, 200), 100);
        share = midGreyShare(user.greyPixels(user.mainWindow(), picture));
        return share > 0.9;
    })) << "the last row shows no picture of its clip (mid grey share "
        << share << ")";
    EXPECT_TRUE(user.quit());
}
