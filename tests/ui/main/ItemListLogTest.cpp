/*
 * Checks what LogItemList writes for a list of mixed items, and that it writes no item while the
 * log is off. Items are built in memory, some without the description they normally carry, and the
 * written text is read back through a LogCapture. The capture has to be in place before
 * LogItemList is called. The expected lines are searched for in list order, so other text between
 * them does no harm.
 */
#include "ui/main/ItemListLog.h"

#include "items/DataList.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/VideoData.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace TVideoConverter;

namespace {

// The path is the only detail filled in, as it is what the log shows for a video.
std::shared_ptr<TVideoData> videoOf(const QString& path)
{
    auto video = std::make_shared<TVideoData>();
    video->VideoFile = std::make_unique<MediaFileInfo>();
    video->VideoFile->m_FilePath = path;
    return video;
}

} // namespace

TEST(ItemListLog, WritesDiscsVideosAndMergesItemByItem)
{
    const auto dvd = std::make_shared<TDvdData>();
    dvd->DiscInfo = std::make_unique<CompactDiscInfo>();
    dvd->DiscInfo->m_VolumeName = QStringLiteral("HOLIDAY");
    dvd->DiscInfo->m_TitleCount = 2;
    dvd->DiscInfo->m_Titles = std::make_unique<MediaFileInfo[]>(2);
    for (uint32_t i = 0; i < 2; ++i) {
        MediaFileInfo& title = dvd->DiscInfo->m_Titles[i];
        title.m_TitleNo = int32_t(i + 1);
        // 3723 s is 1 h, 2 min and 3 s, written as 01:02:03; 59 s checks that empty hours and
        // minutes are still written as 00.
        title.m_Duration = i == 0 ? 3723 : 59;
        title.m_Checked = i == 1;
        dvd->TitleList.push_back(std::make_unique<TTitleData>(&title, dvd.get()));
    }
    // Has no disc description, so the log must write a line saying so and go on to the next item.
    const auto noDisc = std::make_shared<TDvdData>();
    const auto clip = videoOf(QStringLiteral("/in/clip.avi"));
    const auto undescribed = std::make_shared<TVideoData>();
    const auto first = videoOf(QStringLiteral("/in/a.mp4"));
    const auto merge = std::make_shared<TMergeData>();
    merge->MergeList.Add(first);
    // A member without a file gives the same line inside a merge as it does in the list.
    merge->MergeList.Add(undescribed);
    const auto photos = std::make_shared<TImageData>();

    TDataList items;
    for (const std::shared_ptr<TDataBase>& item :
        std::initializer_list<std::shared_ptr<TDataBase>> { dvd, noDisc, clip, undescribed, merge, photos })
        items.Add(item);
    TestSupport::LogCapture log;
    LogItemList(items);
    const QString text = log.text();
    const QStringList expected = {
        QStringLiteral("HOLIDAY"),
        QStringLiteral("    Title1   01:02:03     "),
        QStringLiteral("    Title2   00:00:59    Checked"),
        QStringLiteral("dvd->DiscInfo == NULL"),
        QStringLiteral("/in/clip.avi"),
        QStringLiteral("video->VideoFile == NULL"),
        QStringLiteral("Merge2"),
        QStringLiteral("    /in/a.mp4"),
        QStringLiteral("video->VideoFile == NULL"),
    };
    // Each search starts after the last match, which proves the order and makes the repeated NULL
    // line count twice. A miss leaves the position alone, so the later lines are still checked.
    qsizetype from = 0;
    for (const QString& line : expected) {
        const qsizetype at = text.indexOf(line, from);
        EXPECT_GE(at, 0) << line.toStdString() << " in order in\n" << text.toStdString();
        if (at >= 0)
            from = at + line.size();
    }
}

TEST(ItemListLog, WritesNothingWhileTheLogIsOff)
{
    const auto clip = videoOf(QStringLiteral("/in/clip.avi"));
    TDataList items;
    items.Add(clip);
    TestSupport::LogCapture log;
    // The first test sees such a path written, so its absence here comes from the switch.
    DebugLog::setEnabled(false);
    LogItemList(items);
    EXPECT_FALSE(log.text().contains(QStringLiteral("clip.avi")));
}
