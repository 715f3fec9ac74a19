// The job list's own controls: a row's profile badge, the list's scroll bar and the destination folder's
// Browse.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

using namespace JourneySteps;

namespace {

// The list's scroll bar beside the list (580, 96), 15 wide and as high as the list (472); its block is 48
// high and runs the bar's whole height.
constexpr QRect ScrollBar { 580, 96, 15, 472 };
constexpr int BlockHeight = 48;
// The picture of the row at the list's top, in the thumbnail box: the 16:9 picture stands from 16 to 72
// pixels below the row's top.
constexpr QRect TopRowPicture { 8 + 20, 96 + 24, 60, 32 };
// At the list's end the last row's bottom is the list's bottom; its audio track's text, which opens the row's
// audio list, stands 145 pixels right of the row's left and 45 below its top, 128 x 30.
constexpr QPoint LastRowAudioList { 8 + 145 + 64, 96 + 472 - 117 + 45 + 15 };

// The middle of the bar's block as the screen shows it: the block stands out from the bar's track, which is
// one grey down the bar's middle column; none when no block shows.
std::optional<QPoint> blockMiddle(const JourneyProgram& user)
{
    const QRect column(ScrollBar.center().x(), ScrollBar.top(), 1, ScrollBar.height());
    const QByteArray grey = user.greyPixels(user.mainWindow(), column);
    if (grey.size() != column.height())
        return std::nullopt;
    std::array<int, 256> counts {};
    for (const char value : grey)
        ++counts[uchar(value)];
    const int track = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    int first = -1;
    int last = -1;
    for (int y = 0; y < grey.size(); ++y) {
        if (std::abs(int(uchar(grey[y])) - track) <= 8)
            continue;
        if (first < 0)
            first = y;
        last = y;
    }
    if (first < 0 || last - first + 1 > BlockHeight)
        return std::nullopt;
    return QPoint(column.x(), column.y() + (first + last) / 2);
}

} // namespace

// Two files get one profile; the second row's badge gives that row another, and only that row.
TEST(Journey, TheRowsProfileBadgeChangesThatRowsTargetOnly)
{
    QTemporaryDir inputs;
    // The file dialog hands typed names over in the typed order or, once its folder has been read, sorted;
    // names whose sorted order is their typed order make the rows' order the same either way.
    const QStringList clips { clip(inputs.path(), QStringLiteral("1-kept"), 2),
        clip(inputs.path(), QStringLiteral("2-changed"), 2) };
    ASSERT_FALSE(clips.contains(QString()));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, clips);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    user.click(user.mainWindow(), rowProfileBadge(1));
    chooseProfile(user, Category::CommonVideo, Mp4Mpeg4Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList kept = user.filesInHome(QStringLiteral("/1-kept.mp4"));
    const QStringList changed = user.filesInHome(QStringLiteral("/2-changed.mp4"));
    ASSERT_EQ(kept.size(), 1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(MediaCheck::probe(kept.front()).codecs, (QStringList { QStringLiteral("h264"), QStringLiteral("aac") }));
    EXPECT_EQ(
        MediaCheck::probe(changed.front()).codecs, (QStringList { QStringLiteral("mpeg4"), QStringLiteral("aac") }));
    EXPECT_TRUE(user.quit());
}

TEST(Journey, BrowsePicksTheDestinationAndTheOutputLandsThere)
{
    QTemporaryDir inputs;
    const QString input = clip(inputs.path(), QStringLiteral("elsewhere"), 2);
    ASSERT_FALSE(input.isEmpty());
    JourneyProgram user;
    const QString destination = QDir(user.home()).filePath(QStringLiteral("Chosen Folder"));
    ASSERT_TRUE(QDir().mkpath(destination));
    ASSERT_TRUE(user.start());
    browseDestination(user, destination);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    addVideoFilesForMp4(user, { input });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral("/elsewhere.mp4"));
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(QFileInfo(outputs.front()).absolutePath(), QFileInfo(destination).absoluteFilePath());
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, 2.0, 0.2);
    EXPECT_TRUE(user.quit());
}

// Forty files, the list scrolled to its end as they arrive, the wheel turned back some notches and forward to
// the end again, and the last row's audio list opened: the bar's block dragged to the bar's top closes the
// list and brings the first row (the grey clip) to the list's top.
TEST(Journey, TheScrollBarDraggedToItsTopShowsTheFirstRow)
{
    constexpr int Clips = 40;
    QTemporaryDir inputs;
    QStringList clips { greyClip(inputs.path(), QStringLiteral("01-grey")) };
    for (int i = 2; i <= Clips; ++i)
        clips << clip(inputs.path(), QStringLiteral("%1-clip").arg(i, 2, 10, QLatin1Char('0')), 1);
    ASSERT_FALSE(clips.contains(QString()));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addVideoFilesForMp4(user, clips);
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    const QPoint overList = TopRowPicture.center() + QPoint(200, 100);
    user.scroll(user.mainWindow(), overList, -6);
    user.scroll(user.mainWindow(), overList, 30);
    std::optional<QPoint> block;
    ASSERT_TRUE(user.waitFor([&] {
        block = blockMiddle(user);
        return block && block->y() > ScrollBar.bottom() - BlockHeight;
    })) << "the bar shows no block at its end";
    user.click(user.mainWindow(), LastRowAudioList);
    user.drag(user.mainWindow(), *block, QPoint(block->x(), ScrollBar.top() - 40));

    double share = 0;
    EXPECT_TRUE(user.waitFor([&] {
        share = midGreyShare(user.greyPixels(user.mainWindow(), TopRowPicture));
        return share > 0.9;
    })) << "the first row is not at the list's top (mid grey share "
        << share << ")";
    EXPECT_TRUE(user.quit());
}
