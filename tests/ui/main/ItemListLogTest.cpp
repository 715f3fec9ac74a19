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

std::unique_ptr<TVideoData> videoOf(const QString& path)
{
    auto video = std::make_unique<TVideoData>();
    video->VideoFile = std::make_unique<MediaFileInfo>();
    video->VideoFile->m_FilePath = path;
    return video;
}

} // namespace

TEST(ItemListLog, WritesDiscsVideosAndMergesItemByItem)
{
    TDvdData dvd;
    dvd.DiscInfo = std::make_unique<CompactDiscInfo>();
    dvd.DiscInfo->m_VolumeName = QStringLiteral("HOLIDAY");
    dvd.DiscInfo->m_TitleCount = 2;
    dvd.DiscInfo->m_Titles = std::make_unique<MediaFileInfo[]>(2);
    for (uint32_t i = 0; i < 2; ++i) {
        MediaFileInfo& title = dvd.DiscInfo->m_Titles[i];
        title.m_TitleNo = int32_t(i + 1);
        title.m_Duration = i == 0 ? 3723 : 59;
        title.m_Checked = i == 1;
        dvd.TitleList.push_back(std::make_unique<TTitleData>(&title, &dvd));
    }
    TDvdData noDisc;
    const auto clip = videoOf(QStringLiteral("/in/clip.avi"));
    TVideoData undescribed;
    const auto first = videoOf(QStringLiteral("/in/a.mp4"));
    TMergeData merge;
    merge.MergeList.Add(first.get());
    merge.MergeList.Add(&undescribed);
    TImageData photos;

    TDataList items;
    for (TDataBase* item :
        std::initializer_list<TDataBase*> { &dvd, &noDisc, clip.get(), &undescribed, &merge, &photos })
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
    items.Add(clip.get());
    TestSupport::LogCapture log;
    DebugLog::setEnabled(false);
    LogItemList(items);
    EXPECT_FALSE(log.text().contains(QStringLiteral("clip.avi")));
}
