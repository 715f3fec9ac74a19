/*
 * Builds a slideshow item in memory, writes it with WriteSlideshow, reads the JSON back through
 * ItemJson and compares the two items member by member.
 */
#include "tools/item-json/SlideshowJson.h"

#include "items/ImageData.h"
#include "tools/item-json/ItemJson.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace TVideoConverter;

TEST(SlideshowJson, WrittenSlideshowReadsBackAsTheSameItem)
{
    TImageData item;
    item.Interval = 2.5;
    item.MusicList.push_back({ QStringLiteral("/m/one.mp3"), QString(), QStringLiteral("one.mp3"), 20 });
    item.MusicList.push_back({ QStringLiteral("/m/two.mp3"), QString(), QStringLiteral("two.mp3"), 3725 });
    // b.jpg comes first although a.jpg has the smaller name and the earlier time, so a reader that
    // sorted the list by either would be caught.
    for (const auto& [name, size, time] : { std::tuple { "b.jpg", 7u, 30ull }, std::tuple { "a.jpg", 9u, 10ull } }) {
        auto picture = std::make_shared<TImageFile>();
        picture->Name = QString::fromLatin1(name);
        picture->Path = QStringLiteral("/p/") + picture->Name;
        picture->Size = size;
        picture->CreationTime = time;
        // Files shares ownership of the picture, which keeps the raw pointer stored in ImageList
        // on the next line valid after this round of the loop.
        item.RootFolder.Files.push_back(picture);
        item.ImageList.push_back(picture.get());
    }

    QJsonObject json = ItemJson::WriteSlideshow(item);
    // keys() returns the names sorted, so the order in which they were written does not matter.
    // "Type" is not among them and is added before reading.
    EXPECT_EQ(json.keys(), QStringList({ "ImageList", "Interval", "MusicList", "Thumbnail" }));
    json.insert(QStringLiteral("Type"), QStringLiteral("Image"));
    ItemJson::ReadContext context;
    const std::unique_ptr<TDataBase> read = ItemJson::ReadItem(context, json);
    auto* copy = dynamic_cast<TImageData*>(read.get());
    ASSERT_NE(copy, nullptr) << context.error().toStdString();
    EXPECT_EQ(copy->Interval, 2.5);
    ASSERT_EQ(copy->MusicList.size(), 2u);
    EXPECT_EQ(copy->MusicList[1].Path, QStringLiteral("/m/two.mp3"));
    EXPECT_EQ(copy->MusicList[1].Duration, 3725u);
    ASSERT_EQ(copy->ImageList.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(copy->ImageList[i]->Path, item.ImageList[i]->Path);
        EXPECT_EQ(copy->ImageList[i]->Name, item.ImageList[i]->Name);
        EXPECT_EQ(copy->ImageList[i]->Size, item.ImageList[i]->Size);
        EXPECT_EQ(copy->ImageList[i]->CreationTime, item.ImageList[i]->CreationTime);
    }
}
