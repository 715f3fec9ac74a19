/*
 * Checks that ItemJson turns JSON descriptions into item objects and back: values, defaults, links
 * between objects, pictures given by size, and the wording of refusals. Most tests go through the
 * read helper, which parses a literal, has ReadItem build the item and casts it to the expected
 * class. The unique_ptr from ReadItem owns the item, so the pointers under test are valid only as
 * long as it lives. Errors are collected in a ReadContext, whose text is added to the failure
 * messages.
 */
#include "tools/item-json/ItemJson.h"

#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/MergeData.h"
#include "items/TitleData.h"
#include "items/VideoData.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Text that is not a JSON object gives an empty object, so a typing mistake in a literal shows up
// later as a failed read.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// T appears only in the return type and has to be named by the caller. The item is owned by holder
// and the result merely points into it; reusing a holder would destroy the earlier item. Null is
// returned for a failed read as well as for an item of another class, so callers assert before
// using it.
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
    // The array and its count are separate members that have to be set together, since a shared
    // array does not know its length.
    info.m_Video = std::make_shared<Video[]>(1);
    info.m_VideoCount = 1;
    info.m_Video[0].m_ID = 0;
    info.m_Video[0].m_Codec = QStringLiteral("h264");
    info.m_Video[0].m_FrameRateValue = 23.976;
    info.m_Audio = std::make_shared<Audio[]>(2);
    info.m_AudioCount = 2;
    // Only the second stream is filled in. Finding its values at index 1 after reading shows that
    // the order is kept and that the first stream, with its defaults, is not skipped.
    info.m_Audio[1].m_Language = QStringLiteral("fre");
    info.m_Audio[1].m_Channels = QStringLiteral("6");
    info.m_Checked = true;

    const QJsonObject json = ItemJson::WriteMediaFileInfo(info);
    EXPECT_EQ(json.value(QStringLiteral("m_FilePath")).toString(), info.m_FilePath);
    EXPECT_EQ(json.value(QStringLiteral("m_Video")).toArray().size(), 1);
    EXPECT_EQ(json.value(QStringLiteral("m_Audio")).toArray().size(), 2);
    EXPECT_TRUE(json.value(QStringLiteral("m_Subtitle")).toArray().isEmpty());
    // The count is not written because the length of the array already gives it; the reader sets
    // it again from there.
    EXPECT_FALSE(json.contains(QStringLiteral("m_VideoCount")));

    MediaFileInfo copy;
    ItemJson::ReadContext context;
    ASSERT_TRUE(ItemJson::ReadMediaFileInfo(context, json, copy, QString())) << context.error().toStdString();
    EXPECT_EQ(copy.m_AudioCount, 2u);
    EXPECT_EQ(copy.m_SubtitleCount, 0u);
    // An empty list is read back as a null pointer with count 0, not as an array without elements.
    EXPECT_EQ(copy.m_Subtitle, nullptr);
    EXPECT_EQ(copy.m_Audio[1].m_Channels, QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(copy.m_Video[0].m_FrameRateValue, 23.976);
    // Writing the copy again compares the members not checked one by one, such as m_Format and
    // m_Checked.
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
    // Global is present in the text but names only one member: a partly given object changes just
    // what it names, here and one level deeper in SubtitleTrack.
    EXPECT_EQ(video->Global.ThreadNum, 2);
    EXPECT_EQ(video->VideoEditInfo.SubtitleTrack.Position, 100);
    EXPECT_EQ(video->VideoFile, nullptr);
}

TEST(ItemJson, LinksPointAtWhatTheDescriptionHolds)
{
    ItemJson::ReadContext context;
    // One holder for each item keeps all four alive to the end of the test.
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
    // The same object is expected, not an equal one: RootFolder.Files owns the pictures and
    // ImageList only points at them, in the order of the text.
    EXPECT_EQ(images->ImageList[0], images->RootFolder.Files[0].get());
    EXPECT_EQ(images->ImageList[0]->Size, 7u);

    auto* dvd = read<TVideoConverter::TDvdData>(context,
        R"({"Type": "DVD", "DiscInfo": {"m_Titles": [{"m_TitleNo": 1}, {"m_TitleNo": 2}]},
            "TitleList": [{"Title": 1}], "MergeTitles": true})",
        disc);
    ASSERT_NE(dvd, nullptr);
    ASSERT_EQ(dvd->TitleList.size(), 1u);
    // "Title" is an index from zero, not a title number: 1 selects the second entry, whose
    // m_TitleNo is 2.
    EXPECT_EQ(dvd->TitleList[0]->Title, &dvd->DiscInfo->m_Titles[1]);
    EXPECT_EQ(dvd->TitleList[0]->DvdData, dvd);

    auto* titleItem = read<TVideoConverter::TTitleData>(context,
        R"({"Type": "DVDTitle", "Title": 0, "DvdData": {"DiscInfo": {"m_Titles": [{"m_TitleNo": 4}]}}})", title);
    ASSERT_NE(titleItem, nullptr);
    ASSERT_NE(titleItem->DvdData, nullptr);
    // A title on its own brings the disc it belongs to along, and index 0 leads to title number 4.
    EXPECT_EQ(titleItem->Title->m_TitleNo, 4);
}

TEST(ItemJson, PicturesAreDescribedByTheirSize)
{
    // A disc's cover and a file's thumbnail, each read back as a blank picture of the size.
    const struct {
        const char* json;
        QSize cover;
        QSize thumbnail;
    } read[] = {
        { R"({"m_Cover": {"width": 40, "height": 30}, "m_Titles": [{"m_Thumbnail": {"width": 1, "height": 16384}}]})",
            QSize(40, 30), QSize(1, 16384) },
        { R"({"m_Cover": null, "m_Titles": [{"m_Thumbnail": null}]})", QSize(0, 0), QSize(0, 0) },
    };
    // The widths and heights include 1 and 16384, the smallest and largest accepted. A null
    // picture is read as an empty one of size 0 x 0 and written as null again.
    for (const auto& c : read) {
        SCOPED_TRACE(c.json);
        const QJsonObject json = parse(c.json);
        ItemJson::ReadContext context;
        const auto item = ItemJson::ReadItem(context, QJsonObject { { "Type", "DVD" }, { "DiscInfo", json } });
        ASSERT_NE(item, nullptr) << context.error().toStdString();
        // The reference points into item and is valid for this round of the loop only. Casting to
        // a reference throws if another class was built.
        const CompactDiscInfo& disc = *dynamic_cast<const TVideoConverter::TDvdData&>(*item).DiscInfo;
        EXPECT_EQ(disc.m_Cover.size(), c.cover);
        EXPECT_EQ(disc.m_Titles[0].m_Thumbnail.size(), c.thumbnail);
        const QJsonObject written = ItemJson::WriteCompactDiscInfo(disc);
        EXPECT_EQ(written.value("m_Cover"), json.value("m_Cover"));
        EXPECT_EQ(written.value("m_Titles")[0]["m_Thumbnail"], json.value("m_Titles")[0]["m_Thumbnail"]);
    }

    // An object must have exactly the two keys, otherwise the message names the picture as a
    // whole. With the right keys, the message names the first bad side: in the third case both are
    // wrong and width is reported.
    const struct {
        const char* cover;
        const char* error;
    } refused[] = {
        { R"({"width": 0, "height": 30})", "DiscInfo.m_Cover.width: expected a whole number from 1 to 16384" },
        { R"({"width": 40, "height": 16385})", "DiscInfo.m_Cover.height: expected a whole number from 1 to 16384" },
        { R"({"width": 40.5, "height": "30"})", "DiscInfo.m_Cover.width: expected a whole number from 1 to 16384" },
        { R"({"width": 40, "height": "30"})", "DiscInfo.m_Cover.height: expected a whole number from 1 to 16384" },
        { R"({"width": 40})", R"(DiscInfo.m_Cover: expected {"width", "height"} or null)" },
        { R"({"width": 40, "height": 30, "depth": 8})", R"(DiscInfo.m_Cover: expected {"width", "height"} or null)" },
        { R"("cover.jpg")", R"(DiscInfo.m_Cover: expected {"width", "height"} or null)" },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.cover);
        ItemJson::ReadContext context;
        // The value is wrapped in an array and taken out again because a case can be a bare
        // string, while a document is read here through its array or object at the top.
        const QJsonValue cover = QJsonDocument::fromJson(QByteArray("[") + c.cover + "]").array().at(0);
        EXPECT_EQ(ItemJson::ReadItem(
                      context, QJsonObject { { "Type", "DVD" }, { "DiscInfo", QJsonObject { { "m_Cover", cover } } } }),
            nullptr);
        // Only the beginning is compared, so the message may go on after the expected part.
        EXPECT_TRUE(context.error().startsWith(c.error)) << context.error().toStdString();
    }
}
