/*
 * Checks the defaults, kind names, stream selection and copy behaviour of the conversion items.
 * One helper builds media descriptions with recognisable stream IDs, and a pair of helpers sets
 * and then verifies the same target and switch values on an item and its copy. The copy tests
 * separate what a copy duplicates from what it goes on sharing: file and disc descriptions are
 * duplicated, while an online record and the video members of a merge group stay shared. Pointer
 * comparisons carry that distinction, since equal contents alone would not show it.
 */
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/OnlineVideoInfo.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TVideoConverter;

namespace {

// IDs count from 10 for video, 20 for audio and 30 for subtitles, so an ID tells both the kind of
// stream and its position: 21 is the second audio stream. With a count of zero the matching array
// is left as a new record has it.
std::unique_ptr<MediaFileInfo> describedFile(uint32_t videos, uint32_t audios, uint32_t subtitles)
{
    auto info = std::make_unique<MediaFileInfo>();
    info->m_FilePath = QStringLiteral("/videos/clip.mkv");
    info->m_VideoCount = videos;
    if (videos)
        info->m_Video = std::make_shared<Video[]>(videos);
    for (uint32_t i = 0; i < videos; ++i)
        info->m_Video[i].m_ID = int32_t(10 + i);
    info->m_AudioCount = audios;
    if (audios)
        info->m_Audio = std::make_shared<Audio[]>(audios);
    for (uint32_t i = 0; i < audios; ++i)
        info->m_Audio[i].m_ID = int32_t(20 + i);
    info->m_SubtitleCount = subtitles;
    if (subtitles)
        info->m_Subtitle = std::make_shared<Subtitle[]>(subtitles);
    for (uint32_t i = 0; i < subtitles; ++i)
        info->m_Subtitle[i].m_ID = int32_t(30 + i);
    return info;
}

// The numbers and flags differ from those of a new item (ThreadNum 4 against 2, VbrQuality 2
// against 0), so a copy that drops one of them cannot pass expectTargetAndSwitches by accident.
// Change the two helpers together.
void setTargetAndSwitches(TDataBase& item)
{
    item.Target.OutputFile = QStringLiteral("/out/a.mp4");
    item.Target.ArgvAssembler = QStringLiteral("MP4");
    item.Target.VbrQuality = 2;
    item.Target.TwoPassEncode = true;
    item.Global.ThreadNum = 4;
    item.Global.UseHq = true;
}

void expectTargetAndSwitches(const TDataBase& item)
{
    EXPECT_EQ(item.Target.OutputFile, QStringLiteral("/out/a.mp4"));
    EXPECT_EQ(item.Target.ArgvAssembler, QStringLiteral("MP4"));
    EXPECT_EQ(item.Target.VbrQuality, 2);
    EXPECT_TRUE(item.Target.TwoPassEncode);
    EXPECT_EQ(item.Global.ThreadNum, 4);
    EXPECT_TRUE(item.Global.UseHq);
}

} // namespace

TEST(Items, NewItemsHaveTheDocumentedDefaults)
{
    const TVideoData video;
    EXPECT_EQ(video.Target.VbrQuality, 0);
    EXPECT_FALSE(video.Target.TwoPassEncode);
    EXPECT_TRUE(video.Target.OutputFile.isEmpty());
    EXPECT_EQ(video.Global.ThreadNum, 2);
    EXPECT_EQ(video.Global.ThreadChoices, 0);
    // The flags are joined into one check, so a failure tells that some flag is on but not which
    // one.
    EXPECT_FALSE(video.Global.UseDeinterlace || video.Global.UseSafeMode || video.Global.NoAVSyncCorrection
        || video.Global.UseHq);

    const TVideoEditInfo& edit = video.VideoEditInfo;
    EXPECT_EQ(edit.VideoID, 0);
    EXPECT_EQ(edit.VideoIndex, 0);
    EXPECT_EQ(edit.SubtitleTrack.Position, 100);
    EXPECT_FALSE(edit.AudioTrack.Enable || edit.SubtitleTrack.Enable || edit.Volume.Enable || edit.Trim.Enable
        || edit.Crop.Enable || edit.AutoExpand);
    EXPECT_EQ(edit.Trim.End, 0);
    EXPECT_EQ(video.VideoFile, nullptr);

    const TDvdData disc;
    EXPECT_EQ(disc.DiscInfo, nullptr);
    EXPECT_TRUE(disc.TitleList.empty());
    EXPECT_FALSE(disc.MergeTitles);

    const TImageData slideshow;
    EXPECT_EQ(slideshow.Interval, 4.0);
    EXPECT_TRUE(slideshow.Thumbnail.isNull());
    EXPECT_TRUE(slideshow.RootFolder.Path.isEmpty());
    EXPECT_EQ(slideshow.RootFolder.Parent, nullptr);

    const Track track;
    EXPECT_EQ(track.m_ID, 0);
    EXPECT_EQ(track.m_Index, -1);
}

TEST(Items, KindNamesAreExact)
{
    TDvdData disc;
    // Holding the items through the base class makes GetType dispatch to the derived kind. The
    // title item is built without a title record, so its name must not depend on one.
    const std::pair<std::unique_ptr<TDataBase>, const char*> cases[] = {
        { std::make_unique<TVideoData>(), "Video" },
        { std::make_unique<TYoutubeData>(), "Youtube" },
        { std::make_unique<TTitleData>(nullptr, &disc), "DVDTitle" },
        { std::make_unique<TDvdData>(), "DVD" },
        { std::make_unique<TMergeData>(), "Merge" },
        { std::make_unique<TImageData>(), "Image" },
    };
    for (const auto& [item, name] : cases)
        EXPECT_EQ(item->GetType(), QString::fromLatin1(name));
}

// Every case starts from an edit that is already filled in, so the test sees both what the call
// resets and what it leaves alone. With two streams of each kind the first wins (IDs 10, 20 and
// 30); with no video stream both video fields become -1.
TEST(Items, InitFromMediaInfoPicksTheFirstStreamsAndSwitchesTheEditsOff)
{
    struct Case {
        uint32_t videos, audios, subtitles;
        int videoId, videoIndex;
        bool audio;
        int audioId;
        bool subtitle;
        int subtitleId;
    };
    const Case cases[] = {
        { 2, 2, 2, 10, 0, true, 20, true, 30 },
        { 0, 1, 0, -1, -1, true, 20, false, 7 },
        { 1, 0, 1, 10, 0, false, 7, true, 30 },
    };
    for (const Case& c : cases) {
        TVideoEditInfo edit;
        edit.VideoID = edit.VideoIndex = 3;
        // ID 7 and index 1 differ from the 20 and 0 of the first audio stream, so a value left
        // alone cannot be mistaken for one that was picked.
        edit.AudioTrack = { true, 7, 1, true, QStringLiteral("/a.mp3") };
        edit.SubtitleTrack.Enable = true;
        edit.SubtitleTrack.ID = 7;
        edit.SubtitleTrack.External = true;
        edit.SubtitleTrack.ForcedOnly = true;
        edit.SubtitleTrack.Position = 2;
        edit.Volume = { true, 15 };
        edit.Trim = { true, 5, 9 };
        edit.Crop = { true, 1, 2, 3, 4 };
        edit.AutoExpand = true;

        const auto info = describedFile(c.videos, c.audios, c.subtitles);
        edit.InitFromMediaInfo(info.get());

        // Names the failing case by its three stream counts, for example 010 for a file with just
        // one audio stream.
        SCOPED_TRACE(testing::Message() << c.videos << c.audios << c.subtitles);
        EXPECT_EQ(edit.VideoID, c.videoId);
        EXPECT_EQ(edit.VideoIndex, c.videoIndex);
        EXPECT_EQ(edit.AudioTrack.Enable, c.audio);
        EXPECT_EQ(edit.AudioTrack.ID, c.audioId);
        // Without audio the other audio fields stay as they were.
        EXPECT_EQ(edit.AudioTrack.Index, c.audio ? 0 : 1);
        // The flag was on before the call, so it reads false only where an audio stream was found
        // and replaced the external track. The file name survives either way.
        EXPECT_EQ(edit.AudioTrack.External, !c.audio);
        EXPECT_EQ(edit.AudioTrack.FileName, QStringLiteral("/a.mp3"));
        EXPECT_EQ(edit.SubtitleTrack.Enable, c.subtitle);
        EXPECT_EQ(edit.SubtitleTrack.ID, c.subtitleId);
        // Works like External above: a found subtitle stream clears the flag, otherwise the
        // earlier true remains.
        EXPECT_EQ(edit.SubtitleTrack.ForcedOnly, !c.subtitle);
        EXPECT_EQ(edit.SubtitleTrack.Position, 2);
        // Only the switches go off. The values behind them stay, so volume 15, trim end 9 and crop
        // height 4 are still there afterwards.
        EXPECT_FALSE(edit.Volume.Enable || edit.Trim.Enable || edit.Crop.Enable || edit.AutoExpand);
        EXPECT_EQ(edit.Volume.Value, 15);
        EXPECT_EQ(edit.Trim.End, 9);
        EXPECT_EQ(edit.Crop.Height, 4);
    }

    // A null description is not the same as one without streams: the latter would set VideoID to
    // -1 and switch Trim off, while null changes nothing.
    TVideoEditInfo untouched;
    untouched.Trim.Enable = true;
    untouched.InitFromMediaInfo(nullptr);
    EXPECT_TRUE(untouched.Trim.Enable);
    EXPECT_EQ(untouched.VideoID, 0);
}

TEST(Items, VideoCopyOwnsAnIndependentDescription)
{
    // An item without a description must copy too, so the copy may not assume that VideoFile is
    // set.
    TVideoData empty;
    setTargetAndSwitches(empty);
    const TVideoData emptyCopy(empty);
    EXPECT_EQ(emptyCopy.VideoFile, nullptr);
    expectTargetAndSwitches(emptyCopy);

    TVideoData source;
    source.VideoFile = describedFile(1, 2, 0);
    source.VideoEditInfo.Trim = { true, 3, 8 };
    source.VideoEditInfo.SubtitleTrack.FontFile = QStringLiteral("/fonts/a.ttf");
    const TVideoData copy(source);
    ASSERT_NE(copy.VideoFile, nullptr);
    EXPECT_NE(copy.VideoFile.get(), source.VideoFile.get());
    EXPECT_EQ(copy.VideoFile->m_FilePath, source.VideoFile->m_FilePath);
    EXPECT_EQ(copy.VideoEditInfo.Trim.End, 8);
    EXPECT_EQ(copy.VideoEditInfo.SubtitleTrack.FontFile, QStringLiteral("/fonts/a.ttf"));
    // The description is reached through a pointer, so it can be written although the item is
    // const. m_Audio is itself a shared pointer: a plain memberwise copy of the record would let
    // this write show up in the source.
    copy.VideoFile->m_Audio[1].m_Language = QStringLiteral("German");
    EXPECT_TRUE(source.VideoFile->m_Audio[1].m_Language.isEmpty());
}

// The copy holds the same address for the online record but gets its own media description. The
// record therefore has to outlive each item that still uses it; here it is declared before both.
TEST(Items, OnlineVideoCopySharesTheDescriptionRecord)
{
    TOnlineVideoInfo online;
    TYoutubeData source;
    source.OnlineVideo = &online;
    source.VideoFile = describedFile(1, 1, 0);
    const TYoutubeData copy(source);
    EXPECT_EQ(copy.OnlineVideo, &online);
    ASSERT_NE(copy.VideoFile, nullptr);
    EXPECT_NE(copy.VideoFile.get(), source.VideoFile.get());
    EXPECT_EQ(copy.GetType(), QStringLiteral("Youtube"));
}

TEST(Items, DiscCopyOwnsItsDescriptionAndTitleItems)
{
    TDvdData source;
    setTargetAndSwitches(source);
    source.MergeTitles = true;
    source.DiscInfo = std::make_unique<CompactDiscInfo>();
    source.DiscInfo->m_TitleCount = 3;
    source.DiscInfo->m_Titles = std::make_unique<MediaFileInfo[]>(3);
    for (uint32_t i = 0; i < 3; ++i) {
        // Each title item points at a record inside the disc's array and back at the disc. The
        // array must have its final size before these addresses are taken.
        source.TitleList.push_back(std::make_unique<TTitleData>(&source.DiscInfo->m_Titles[i], &source));
        source.TitleList.back()->VideoEditInfo.Trim.Start = int32_t(i);
    }

    {
        // The inner block ends the copy's life early, so the checks after it can show that the
        // source does not depend on the copy.
        const TDvdData copy(source);
        expectTargetAndSwitches(copy);
        EXPECT_TRUE(copy.MergeTitles);
        ASSERT_NE(copy.DiscInfo, nullptr);
        EXPECT_NE(copy.DiscInfo.get(), source.DiscInfo.get());
        ASSERT_EQ(copy.TitleList.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NE(copy.TitleList[i].get(), source.TitleList[i].get());
            // A copied title item has to be rebound to the new disc and the new disc's record at
            // the same index. If it kept the old pointers, it would dangle once the source is
            // gone.
            EXPECT_EQ(copy.TitleList[i]->DvdData, &copy);
            EXPECT_EQ(copy.TitleList[i]->Title, &copy.DiscInfo->m_Titles[i]);
            EXPECT_EQ(copy.TitleList[i]->VideoEditInfo.Trim.Start, int32_t(i));
        }
    }
    // The copy is gone; the listed disc and its titles are untouched.
    ASSERT_EQ(source.TitleList.size(), 3u);
    EXPECT_EQ(source.TitleList[2]->DvdData, &source);
    EXPECT_EQ(source.TitleList[2]->Title, &source.DiscInfo->m_Titles[2]);

    // A title item copied on its own keeps both pointers, so the rebinding seen above belongs to
    // copying the whole disc.
    const TTitleData titleCopy(*source.TitleList[1]);
    EXPECT_EQ(titleCopy.Title, source.TitleList[1]->Title);
    EXPECT_EQ(titleCopy.DvdData, &source);
}

// Of the four members the title item is left out of the copy and the rest keep their order, so the
// online item moves from index 2 to index 1. The source group still counts four.
TEST(Items, MergeCopySharesOnlyTheVideoMembers)
{
    TDvdData disc;
    auto first = std::make_shared<TVideoData>();
    auto online = std::make_shared<TYoutubeData>();
    auto title = std::make_shared<TTitleData>(nullptr, &disc);
    auto last = std::make_shared<TVideoData>();

    TMergeData source;
    setTargetAndSwitches(source);
    source.ConcatListFile = QStringLiteral("/data/mylist.txt");
    for (const std::shared_ptr<TDataBase>& member :
        std::initializer_list<std::shared_ptr<TDataBase>> { first, title, online, last })
        source.MergeList.Add(member);

    // Held by pointer so that the copy can be ended in the middle of the test, while the source
    // group is still alive.
    auto copy = std::make_unique<TMergeData>(source);
    expectTargetAndSwitches(*copy);
    // The path of the list file is not carried over, although the source has one set.
    EXPECT_TRUE(copy->ConcatListFile.isEmpty());
    ASSERT_EQ(copy->MergeList.Count(), 3);
    EXPECT_EQ(copy->MergeList[0], first.get());
    EXPECT_EQ(copy->MergeList[1], online.get());
    EXPECT_EQ(copy->MergeList[2], last.get());
    EXPECT_EQ(source.MergeList.Count(), 4);

    // A member that leaves the group (and has no other holder) lives on in the copy, as for a job
    // that converts the group while the user takes members out; the copy's end frees it.
    const std::weak_ptr<TVideoData> leaving = last;
    // Remove drops the group's reference and the reset below drops the test's own, which leaves
    // the copy as the sole holder.
    source.MergeList.Remove(last.get());
    last.reset();
    ASSERT_FALSE(leaving.expired());
    EXPECT_EQ(copy->MergeList[2]->GetType(), QStringLiteral("Video"));
    copy.reset();
    EXPECT_TRUE(leaving.expired());
    EXPECT_EQ(first->GetType(), QStringLiteral("Video"));
}
