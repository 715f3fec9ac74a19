#include "tools/item-json/ItemJson.h"

#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/MergeData.h"
#include "items/TitleData.h"
#include "items/VideoData.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

template <typename T>
T* read(ItemJson::ReadContext& context, const char* json, std::unique_ptr<TVideoConverter::TDataBase>& holder)
{
    holder = ItemJson::ReadItem(context, parse(json));
    EXPECT_NE(holder, nullptr) << context.error().toStdString();
    return dynamic_cast<T*>(holder.get());
}

} // namespace

TEST(ItemJson, MediaDescriptionRoundTripsUnderItsMemberNames)
{
    MediaFileInfo info;
    info.m_Duration = 95;
    info.m_FilePath = QStringLiteral("/media/clip.mkv");
    info.m_Format = QStringLiteral("matroska,webm");
    info.m_Video = std::make_shared<Video[]>(1);
    info.m_VideoCount = 1;
    info.m_Video[0].m_ID = 0;
    info.m_Video[0].m_Codec = QStringLiteral("h264");
    info.m_Video[0].m_FrameRateValue = 23.976;
    info.m_Audio = std::make_shared<Audio[]>(2);
    info.m_AudioCount = 2;
    info.m_Audio[1].m_Language = QStringLiteral("fre");
    info.m_Audio[1].m_Channels = QStringLiteral("6");
    info.m_Checked = true;

    const QJsonObject json = ItemJson::WriteMediaFileInfo(info);
    EXPECT_EQ(json.value(QStringLiteral("m_FilePath")).toString(), info.m_FilePath);
    EXPECT_EQ(json.value(QStringLiteral("m_Video")).toArray().size(), 1);
    EXPECT_EQ(json.value(QStringLiteral("m_Audio")).toArray().size(), 2);
    EXPECT_TRUE(json.value(QStringLiteral("m_Subtitle")).toArray().isEmpty());
    EXPECT_FALSE(json.contains(QStringLiteral("m_VideoCount")));

    MediaFileInfo copy;
    ItemJson::ReadContext context;
    ASSERT_TRUE(ItemJson::ReadMediaFileInfo(context, json, copy, QString())) << context.error().toStdString();
    EXPECT_EQ(copy.m_AudioCount, 2u);
    EXPECT_EQ(copy.m_SubtitleCount, 0u);
    EXPECT_EQ(copy.m_Subtitle, nullptr);
    EXPECT_EQ(copy.m_Audio[1].m_Channels, QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(copy.m_Video[0].m_FrameRateValue, 23.976);
    EXPECT_EQ(ItemJson::WriteMediaFileInfo(copy), json);
}

TEST(ItemJson, AbsentMembersKeepTheirDefaults)
{
    ItemJson::ReadContext context;
    std::unique_ptr<TVideoConverter::TDataBase> holder;
    auto* video = read<TVideoConverter::TVideoData>(context,
        R"({"Type": "Video", "Global": {"UseSafeMode": true}, "VideoEditInfo": {"SubtitleTrack": {"Enable": true}}})",
        holder);
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->Global.UseSafeMode);
    EXPECT_EQ(video->Global.ThreadNum, 2);
    EXPECT_EQ(video->VideoEditInfo.SubtitleTrack.Position, 100);
    EXPECT_EQ(video->VideoFile, nullptr);
}

TEST(ItemJson, LinksPointAtWhatTheDescriptionHolds)
{
    ItemJson::ReadContext context;
    std::unique_ptr<TVideoConverter::TDataBase> merge, slideshow, disc, title;

    auto* mergeItem = read<TVideoConverter::TMergeData>(
        context, R"({"Type": "Merge", "Members": [{"Type": "Video"}, {"Type": "Youtube"}]})", merge);
    ASSERT_NE(mergeItem, nullptr);
    ASSERT_EQ(mergeItem->MergeList.Count(), 2);
    EXPECT_EQ(mergeItem->MergeList[1]->GetType(), QStringLiteral("Youtube"));

    auto* images = read<TVideoConverter::TImageData>(context,
        R"({"Type": "Image", "ImageList": [{"Path": "/p/b.jpg", "Size": 7}, {"Path": "/p/a.jpg"}]})", slideshow);
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->ImageList.size(), 2u);
    EXPECT_EQ(images->ImageList[0], images->RootFolder.Files[0].get());
    EXPECT_EQ(images->ImageList[0]->Size, 7u);

    auto* dvd = read<TVideoConverter::TDvdData>(context,
        R"({"Type": "DVD", "DiscInfo": {"m_Titles": [{"m_TitleNo": 1}, {"m_TitleNo": 2}]},
            "TitleList": [{"Title": 1}], "MergeTitles": true})",
        disc);
    ASSERT_NE(dvd, nullptr);
    ASSERT_EQ(dvd->TitleList.size(), 1u);
    EXPECT_EQ(dvd->TitleList[0]->Title, &dvd->DiscInfo->m_Titles[1]);
    EXPECT_EQ(dvd->TitleList[0]->DvdData, dvd);

    auto* titleItem = read<TVideoConverter::TTitleData>(context,
        R"({"Type": "DVDTitle", "Title": 0, "DvdData": {"DiscInfo": {"m_Titles": [{"m_TitleNo": 4}]}}})", title);
    ASSERT_NE(titleItem, nullptr);
    ASSERT_NE(titleItem->DvdData, nullptr);
    EXPECT_EQ(titleItem->Title->m_TitleNo, 4);
}
