/*
 * Checks that a run's failures are listed once per key, and which text of a failed item becomes
 * that key. The key comes from the item and the output path passed with it, and which of the two
 * wins depends on the item's type.
 */
#include "jobs/RunErrorList.h"

#include "items/DvdData.h"
#include "items/MediaFileInfo.h"
#include "items/MergeData.h"
#include "items/OnlineVideoInfo.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"

#include <gtest/gtest.h>

TEST(RunErrorList, KeepsFirstArrivalOrderAndTheLastCodeOfAKey)
{
    RunErrorList list;
    list.Record(QStringLiteral("/v/a=b.mp4"), -1);
    list.Record(QStringLiteral("/out/joined.mp4"), 3);
    // Recording the key again replaces -1 with 128 but keeps its place ahead of joined.mp4, so two
    // entries remain, not three.
    list.Record(QStringLiteral("/v/a=b.mp4"), 128);
    const QList<std::pair<QString, int>> expected { { QStringLiteral("/v/a=b.mp4"), 128 },
        { QStringLiteral("/out/joined.mp4"), 3 } };
    EXPECT_EQ(list.Entries(), expected);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(RunErrorList, KeysAFailedItemByItsKind)
{
    TVideoConverter::TVideoData video;
    video.Target.OutputFile = QStringLiteral("/out/video.mp4");
    EXPECT_EQ(RunErrorList::KeyOf(video, QString()), QStringLiteral("/out/video.mp4"));
    video.VideoFile = std::make_unique<MediaFileInfo>();
    video.VideoFile->m_FilePath = QStringLiteral("/in/video.avi");
    // Once the source file is known, its path wins over both the target and the passed step
    // output.
    EXPECT_EQ(RunErrorList::KeyOf(video, QStringLiteral("/out/step.mp4")), QStringLiteral("/in/video.avi"));

    // Declared before the item that is given its address, so it is destroyed after it.
    TOnlineVideoInfo description;
    description.Title = QStringLiteral("A talk");
    TVideoConverter::TYoutubeData online;
    online.Target.OutputFile = QStringLiteral("/out/talk.mp4");
    EXPECT_EQ(RunErrorList::KeyOf(online, QString()), QStringLiteral("/out/talk.mp4"));
    online.OnlineVideo = &description;
    EXPECT_EQ(RunErrorList::KeyOf(online, QString()), QStringLiteral("A talk"));

    TVideoConverter::TMergeData merge;
    merge.Target.OutputFile = QStringLiteral("/out/joined.mp4");
    // A merge keeps its target as the key even when a temporary output is passed.
    EXPECT_EQ(RunErrorList::KeyOf(merge, QStringLiteral("/out/~tmp1.mp4")), QStringLiteral("/out/joined.mp4"));

    TVideoConverter::TDvdData disc;
    disc.Target.OutputFile = QStringLiteral("/out/disc.iso");
    EXPECT_EQ(RunErrorList::KeyOf(disc, QString()), QStringLiteral("/out/disc.iso"));
    // For a disc the passed output wins, so each title can have its own entry; the target serves
    // only when that is empty.
    EXPECT_EQ(RunErrorList::KeyOf(disc, QStringLiteral("/out/Title2.mp4")), QStringLiteral("/out/Title2.mp4"));
}
