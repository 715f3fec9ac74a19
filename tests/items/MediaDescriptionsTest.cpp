/*
 * Checks how media descriptions copy at two levels. Copying a single file record duplicates its
 * audio streams, so either side can change without affecting the other. Copying a disc record
 * creates a new title array, but its entries share the streams and thumbnail pixels of the
 * originals. Shared ownership then keeps the streams alive whichever disc goes first. The last
 * test covers how the main title's index becomes a number on the disc.
 */
#include "items/CompactDiscInfo.h"
#include "items/MediaFileInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fields vary with the number so that swapped titles show up: title 3 gets duration 180, is
// unchecked and is the main candidate, while title 4 gets 240 and is checked.
MediaFileInfo titleRecord(int32_t number)
{
    MediaFileInfo title;
    title.m_TitleNo = number;
    title.m_Duration = uint32_t(number * 60);
    title.m_Checked = number % 2 == 0;
    title.m_IsMainCandidate = number == 3;
    title.m_VideoCount = 1;
    title.m_Video = std::make_shared<Video[]>(1);
    title.m_Video[0].m_AspectRatio = QStringLiteral("16:9");
    title.m_AudioCount = 2;
    title.m_Audio = std::make_shared<Audio[]>(2);
    title.m_Audio[1].m_Codec = QStringLiteral("AC3");
    title.m_Thumbnail = QImage(8, 6, QImage::Format_RGB32);
    return title;
}

} // namespace

TEST(MediaDescriptions, FileCopyDuplicatesStreamsAndThumbnail)
{
    MediaFileInfo source;
    source.m_Duration = 61;
    source.m_Format = QStringLiteral("matroska,webm");
    source.m_AudioCount = 2;
    source.m_Audio = std::make_shared<Audio[]>(2);
    source.m_Audio[0].m_Language = QStringLiteral("English");
    source.m_Audio[1].m_SampleRate = 48000;
    source.m_Audio[1].m_Channels = QStringLiteral("6");
    source.m_Thumbnail = QImage(4, 4, QImage::Format_RGB32);
    // A QImage of a given size starts with uninitialised pixels, so the colour check further down
    // needs this fill.
    source.m_Thumbnail.fill(Qt::red);

    MediaFileInfo copy(source);
    EXPECT_EQ(copy.m_Duration, 61u);
    EXPECT_EQ(copy.m_Format, source.m_Format);
    ASSERT_EQ(copy.m_AudioCount, 2u);
    ASSERT_NE(copy.m_Audio, nullptr);
    EXPECT_NE(copy.m_Audio.get(), source.m_Audio.get());
    EXPECT_EQ(copy.m_Audio[1].m_SampleRate, 48000);
    EXPECT_EQ(copy.m_Audio[1].m_Channels, QStringLiteral("6"));
    EXPECT_EQ(copy.m_Subtitle, nullptr);
    EXPECT_EQ(copy.m_SubtitleCount, 0u);
    EXPECT_EQ(copy.m_Video, nullptr);

    copy.m_Audio[0].m_Language = QStringLiteral("French");
    // QImage shares its pixels between copies until one side writes. This fill makes the copy
    // detach, and the source must stay red.
    copy.m_Thumbnail.fill(Qt::blue);
    EXPECT_EQ(source.m_Audio[0].m_Language, QStringLiteral("English"));
    EXPECT_EQ(source.m_Thumbnail.pixelColor(0, 0), QColor(Qt::red));

    const MediaFileInfo bare;
    EXPECT_TRUE(MediaFileInfo(bare).m_Thumbnail.isNull());
}

TEST(MediaDescriptions, DiscCopySharesTheTitlesStreamsSafely)
{
    auto source = std::make_unique<CompactDiscInfo>();
    source->m_DiscPath = QStringLiteral("/media/dvd/");
    source->m_VolumeName = QStringLiteral("HOLIDAY");
    source->m_MainTitle = 2;
    source->m_Director = QStringLiteral("Someone");
    source->m_Cover = QImage(2, 2, QImage::Format_RGB32);
    source->m_TitleCount = 5;
    source->m_Titles = std::make_unique<MediaFileInfo[]>(5);
    for (int32_t i = 0; i < 5; ++i)
        source->m_Titles[i] = titleRecord(i + 1);

    // Both discs are held by pointer so that the test can end either one first.
    auto copy = std::make_unique<CompactDiscInfo>(*source);
    EXPECT_EQ(copy->m_DiscPath, source->m_DiscPath);
    EXPECT_EQ(copy->m_VolumeName, source->m_VolumeName);
    EXPECT_EQ(copy->m_MainTitle, 2);
    EXPECT_EQ(copy->m_Director, source->m_Director);
    EXPECT_FALSE(copy->m_Cover.isNull());
    ASSERT_EQ(copy->m_TitleCount, 5u);
    ASSERT_NE(copy->m_Titles.get(), source->m_Titles.get());
    for (uint32_t i = 0; i < 5; ++i) {
        const MediaFileInfo& original = source->m_Titles[i];
        const MediaFileInfo& title = copy->m_Titles[i];
        EXPECT_EQ(title.m_TitleNo, original.m_TitleNo);
        EXPECT_EQ(title.m_Duration, original.m_Duration);
        EXPECT_EQ(title.m_Checked, original.m_Checked);
        EXPECT_EQ(title.m_IsMainCandidate, original.m_IsMainCandidate);
        // Equal addresses are wanted here, unlike for a file copy: each title of the copied disc
        // refers to the same stream arrays as its original.
        EXPECT_EQ(title.m_Video.get(), original.m_Video.get());
        EXPECT_EQ(title.m_Audio.get(), original.m_Audio.get());
        EXPECT_EQ(title.m_AudioCount, 2u);
        // constBits reads the address without detaching; bits would give a non-const image its own
        // pixels and spoil such a comparison.
        EXPECT_EQ(title.m_Thumbnail.constBits(), original.m_Thumbnail.constBits());
    }

    // Either holder may go first: the other keeps its streams.
    copy.reset();
    EXPECT_EQ(source->m_Titles[4].m_Audio[1].m_Codec, QStringLiteral("AC3"));
    // A fresh copy is needed for the opposite order, in which the source goes first.
    copy = std::make_unique<CompactDiscInfo>(*source);
    source.reset();
    EXPECT_EQ(copy->m_Titles[4].m_Audio[1].m_Codec, QStringLiteral("AC3"));
    EXPECT_EQ(copy->m_Titles[4].m_Video[0].m_AspectRatio, QStringLiteral("16:9"));

    // A disc without titles copies to one whose title array is still null.
    const CompactDiscInfo empty;
    const CompactDiscInfo emptyCopy(empty);
    EXPECT_EQ(emptyCopy.m_Titles, nullptr);
    EXPECT_TRUE(emptyCopy.m_Cover.isNull());
}

// The main title is named by its number on the disc: its index + 1 on a disc read whole, its own number where
// titles before it could not be read; a copy keeps the titles left out.
TEST(MediaDescriptions, TheMainTitleIsNamedByItsNumberOnTheDisc)
{
    CompactDiscInfo disc;
    disc.m_TitleCount = 3;
    disc.m_Titles = std::make_unique<MediaFileInfo[]>(3);
    // Title 2 could not be read, so positions and numbers drift apart: index 2 holds title 4,
    // where index + 1 would give 3.
    const int32_t numbers[] = { 1, 3, 4 };
    for (uint32_t i = 0; i < 3; ++i)
        disc.m_Titles[i].m_TitleNo = numbers[i];
    disc.m_UnreadableTitles = { 2 };
    disc.m_MainTitle = 2;
    EXPECT_EQ(disc.MainTitleNumber(), 4);
    disc.m_MainTitle = 0;
    EXPECT_EQ(disc.MainTitleNumber(), 1);
    EXPECT_EQ(CompactDiscInfo(disc).m_UnreadableTitles, QList<int32_t> { 2 });
    // With no title record to ask, the number falls back to 1.
    const CompactDiscInfo empty;
    EXPECT_EQ(empty.MainTitleNumber(), 1);
}
