// Items taken away while a file read, the rows, a merge group or a running job still refer to them: each
// holder keeps what it refers to whole, a message about a gone item finds nothing, and an item goes when its
// last holder lets go. Built with the sanitizers, any use of a freed item fails these tests.
#include "ui/main/FreeMain.h"

#include "JobTestSupport.h"
#include "MainWindowTestSupport.h"
#include "controls/MyCheckBox.h"
#include "itemlist/DataManager.h"
#include "items/MediaFileInfo.h"
#include "items/MergeData.h"
#include "items/VideoData.h"
#include "jobs/ConverterControl.h"
#include "jobs/JobRegistryOrder.h"
#include "support/TestSupport.h"
#include "ui/joblist/CustomBarManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace TVideoConverter;

namespace {

QString ownershipClip()
{
    return JobTest::clip(QStringLiteral("ownership-clip-2s.mp4"), 2);
}

// Every row shows an item of the list, or a member or title of one.
bool rowsShowListedItems(const TFreeMain& window)
{
    for (const TCustomBarList* row : window.JobList->Rows) {
        const TCustomBarList* top = row->ParentRow ? row->ParentRow : row;
        if (!top->Item || window.ItemList->IndexOf(top->Item.get()) < 0)
            return false;
    }
    return true;
}

std::vector<std::weak_ptr<TDataBase>> rowItems(const TFreeMain& window)
{
    std::vector<std::weak_ptr<TDataBase>> items;
    for (const TCustomBarList* row : window.JobList->Rows)
        items.emplace_back(row->Item);
    return items;
}

} // namespace

TEST(ItemOwnership, AnItemAnnouncedAfterItLeftTheListGetsNoRow)
{
    const QString clip = ownershipClip();
    ASSERT_FALSE(clip.isEmpty());
    TFreeMain window(nullptr);
    // The announcement is on its way when the list is emptied; the item it names is gone by then.
    for (int round = 0; round < 3; ++round) {
        auto info = std::make_unique<MediaFileInfo>();
        info->m_FilePath = clip;
        window.ItemList->OnMediaInfo(std::move(info));
        ASSERT_EQ(window.ItemList->Count(), 1);
        const std::weak_ptr<TDataBase> announced = window.ItemList->At(0);
        window.Sources->EmptyLists();
        EXPECT_TRUE(announced.expired());
        MainWindowTest::settle();
        EXPECT_TRUE(window.JobList->Rows.empty()) << round;
    }
}

TEST(ItemOwnership, EmptyingTheListWhileFilesAreStillReadLeavesOnlyRowsOfListedItems)
{
    const QString clip = ownershipClip();
    ASSERT_FALSE(clip.isEmpty());
    constexpr qsizetype Files = 6;
    TFreeMain window(nullptr);
    ASSERT_TRUE(window.ItemList->AddFiles(QStringList(Files, clip)));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !window.JobList->Rows.empty(); }))
        << "no row after " << window.ItemList->Count() << " items";
    const std::vector<std::weak_ptr<TDataBase>> shown = rowItems(window);
    const qsizetype read = window.ItemList->Count();
    window.Sources->EmptyLists();
    for (const std::weak_ptr<TDataBase>& item : shown)
        EXPECT_TRUE(item.expired());

    // The files still to read arrive as new items; the announcements of those emptied away find nothing.
    // Emptying the list stops neither the reader nor its hand-overs, which come in order before the reader
    // goes, and the clip is always described: every file still to read becomes an item, so a miss here is
    // a slow machine, and the message says how far it got.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.ItemList->Count() == Files - read; }))
        << "of " << Files - read << " items still to come " << window.ItemList->Count() << " came, " << read
        << " were read before the list was emptied";
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return qsizetype(window.JobList->Rows.size()) == window.ItemList->Count();
    })) << window.JobList->Rows.size()
        << " rows for " << window.ItemList->Count() << " items";
    MainWindowTest::settle();
    EXPECT_EQ(qsizetype(window.JobList->Rows.size()), Files - read);
    EXPECT_TRUE(rowsShowListedItems(window));
    window.Sources->EmptyLists();
}

TEST(ItemOwnership, AMergeJobRunsToItsEndWhileItsGroupIsDissolvedAndTheListEmptied)
{
    const QString clip = ownershipClip();
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir out;
    const QString joined = out.filePath(QStringLiteral("joined.mp4"));
    TFreeMain window(nullptr);
    for (const char* name : { "first.mp4", "second.mp4" }) {
        std::shared_ptr<TVideoData> video = JobTest::videoItem(clip, out.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(video);
        window.ItemList->Add(video);
        window.Sources->OnMediaLoaded(video->Id());
    }
    window.MergeCheckBox->SetChecked(true);
    window.Sources->MergeCheckBoxChecked(true);
    MainWindowTest::settle();
    ASSERT_EQ(window.JobList->Rows.size(), 3u);
    // The window's start-up checks follow its fade-in; they must be over before the job writes the failure
    // log, or they would take the running job's record for an abnormal end and ask about it.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.FadedIn && window.Fade && !window.Fade->Running(); }))
        << "faded in " << window.FadedIn;

    JobTest::RecordingWindow recorder;
    std::unique_ptr<TConverterControl> job;
    std::weak_ptr<TDataBase> group, first, second;
    {
        const auto merge = std::dynamic_pointer_cast<TMergeData>(window.ItemList->At(0));
        ASSERT_TRUE(merge && merge->MergeList.Count() == 2);
        // The rows gave the items the chooser's empty target; the job needs a real one.
        for (qsizetype i = 0; i < 2; ++i)
            JobTest::smallH264Target(merge->MergeList[i]->Target, out.filePath(QStringLiteral("part%1.mp4").arg(i)),
                QStringLiteral("320x240"));
        merge->Target = merge->MergeList[0]->Target;
        merge->Target.OutputFile = joined;
        merge->Target.ArgvAssembler = QStringLiteral("Video_To_H264_With_AVEncoder");
        group = merge;
        first = merge->MergeList.At(0);
        second = merge->MergeList.At(1);
        // The job is made and handed its item as the progress window does.
        const JobRegistryOrder::Found found
            = JobRegistryOrder::FindCommand(merge->GetType(), merge->Target.ArgvAssembler, true);
        ASSERT_TRUE(found.cmd && found.row);
        job = found.row->makeJob(&recorder);
        job->Cmd = found.cmd;
        job->SetArgument(merge.get());
    }
    job->Start();
    ASSERT_TRUE(JobTest::waitForFrames(*job));

    // While the first member converts, the user takes the second out: the group dissolves and goes, and
    // only the job's copy of it still holds the second member.
    window.Actions->OnRemoveItem(window.JobList->Rows[2]);
    EXPECT_TRUE(group.expired());
    EXPECT_FALSE(second.expired());
    EXPECT_EQ(window.ItemList->Count(), 1);
    EXPECT_TRUE(rowsShowListedItems(window));
    window.Sources->EmptyLists();
    EXPECT_FALSE(first.expired());

    ASSERT_TRUE(TestSupport::waitFor([&] { return recorder.ended(); })) << "the job did not end";
    job->wait();
    EXPECT_EQ(recorder.codes(), (QList<int> { JobResult::Success, JobResult::Success, JobResult::Success }));
    EXPECT_EQ(JobTest::mediaSeconds(joined), 4);
    job.reset();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
}
