// The row actions of the main window on its real job list and item list: rows post their messages, the
// window resolves them when it handles them and changes both lists.
#include "ui/main/FreeMain.h"

#include "MainWindowTestSupport.h"
#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyScrollBar.h"
#include "itemlist/DataManager.h"
#include "items/MergeData.h"
#include "items/VideoData.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobListMessages.h"

#include <gtest/gtest.h>

using namespace MainWindowTest;
using namespace TVideoConverter;

namespace {

// Takes the items as plain pointers in list order, so a test compares identity and not just names.
// The pointers are borrowed from the window's list.
std::vector<TDataBase*> listed(const TFreeMain& window)
{
    return { window.ItemList->begin(), window.ItemList->end() };
}

// The sequence of kinds shows the grouping, since a merge group's row comes directly before the
// rows of its members.
std::vector<int> kinds(const TFreeMain& window)
{
    std::vector<int> result;
    for (const TCustomBarList* row : window.JobList->Rows)
        result.push_back(row->Kind);
    return result;
}

// Three videos merged: the merge group row with one member row each.
TMergeData* mergeThree(TFreeMain& window, std::vector<TVideoData*>& videos)
{
    for (const char* name : { "a.mp4", "b.mp4", "c.mp4" })
        videos.push_back(addVideo(window, QString::fromLatin1(name)));
    // Ticking the box and running its handler are separate steps here, and both get the same
    // value, so that box and lists agree.
    window.MergeCheckBox->SetChecked(true);
    window.Sources->MergeCheckBoxChecked(true);
    settle();
    // The merge takes the place of its videos at the head of the item list. The cast gives null if
    // no merge was made, which callers have to assert.
    return dynamic_cast<TMergeData*>(window.ItemList->operator[](0));
}

// Sends the row's id and not its address, then lets the window handle the message. The id is read
// before posting, so the row itself may be destroyed while the message is handled; callers must
// not use it afterwards without fetching it again.
void post(TFreeMain& window, unsigned message, const TCustomBarList* row)
{
    postWindowMessage(&window, message, QVariant::fromValue(row->RowId));
    settle();
}

} // namespace

TEST(FreeMainRowActions, MovingChangesItemsAndRowsAlikeAndStopsAtTheEnds)
{
    TFreeMain window(nullptr);
    TVideoData* a = addVideo(window, QStringLiteral("a.mp4"));
    TVideoData* b = addVideo(window, QStringLiteral("b.mp4"));
    // The first row has nowhere to go, so both lists must stay as they were.
    post(window, JobListMessage::MoveUp, window.JobList->Rows[0]);
    EXPECT_EQ(listed(window), (std::vector<TDataBase*> { a, b }));
    EXPECT_EQ(window.JobList->Rows[0]->Item.get(), a);
    // Items and rows are two lists that have to change together; the checks look at both, because
    // a swap in one alone would attach a row to the wrong place.
    post(window, JobListMessage::MoveDown, window.JobList->Rows[0]);
    EXPECT_EQ(listed(window), (std::vector<TDataBase*> { b, a }));
    EXPECT_EQ(window.JobList->Rows[0]->Item.get(), b);
    // The other end: the last row cannot move further down.
    post(window, JobListMessage::MoveDown, window.JobList->Rows[1]);
    EXPECT_EQ(listed(window), (std::vector<TDataBase*> { b, a }));
}

TEST(FreeMainRowActions, MergeMembersMoveInsideTheirGroup)
{
    TFreeMain window(nullptr);
    std::vector<TVideoData*> videos;
    TMergeData* merge = mergeThree(window, videos);
    ASSERT_NE(merge, nullptr);
    ASSERT_EQ(kinds(window), (std::vector<int> { rkMergeGroup, rkMergeMember, rkMergeMember, rkMergeMember }));
    // Row 0 is the group itself, so row 1 shows member 0. Moving it down swaps members 0 and 1 of
    // the merge, and the moved video is then found in row 2.
    post(window, JobListMessage::MoveDown, window.JobList->Rows[1]);
    EXPECT_EQ(merge->MergeList[0], videos[1]);
    EXPECT_EQ(merge->MergeList[1], videos[0]);
    EXPECT_EQ(window.JobList->Rows[2]->Item.get(), videos[0]);
}

TEST(FreeMainRowActions, RemovingAMemberOfTwoLeavesThePlainVideoInTheMergesPlace)
{
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("first.mp4"));
    TVideoData* second = addVideo(window, QStringLiteral("second.mp4"));
    window.MergeCheckBox->SetChecked(true);
    window.Sources->MergeCheckBoxChecked(true);
    settle();
    ASSERT_EQ(kinds(window), (std::vector<int> { rkMergeGroup, rkMergeMember, rkMergeMember }));
    // Taking out the first member leaves a single one, and a merge of one is not kept: the group
    // row goes and the remaining video becomes an ordinary row.
    post(window, JobListMessage::Remove, window.JobList->Rows[1]);
    EXPECT_EQ(listed(window), (std::vector<TDataBase*> { second }));
    EXPECT_EQ(kinds(window), (std::vector<int> { rkVideo }));
    EXPECT_EQ(window.JobList->Rows[0]->Item.get(), second);
}

TEST(FreeMainRowActions, RemovingTheGroupGivesEveryMemberBackAndUnticksMerge)
{
    TFreeMain window(nullptr);
    std::vector<TVideoData*> videos;
    ASSERT_NE(mergeThree(window, videos), nullptr);
    // Removing the group dissolves it and deletes no video: the same three objects return to the
    // list in their old order.
    post(window, JobListMessage::Remove, window.JobList->Rows[0]);
    EXPECT_EQ(listed(window), (std::vector<TDataBase*>(videos.begin(), videos.end())));
    EXPECT_EQ(kinds(window), (std::vector<int> { rkVideo, rkVideo, rkVideo }));
    // With the merge gone the box has to be cleared, or it would claim a merge that no longer
    // exists.
    EXPECT_FALSE(window.MergeCheckBox->Checked());
}

TEST(FreeMainRowActions, RemovingTheOnlyRowEmptiesTheListAndForgetsTheCurrentRow)
{
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("only.mp4"));
    settle();
    window.Actions->OnRowActivated(window.JobList->Rows[0]);
    ASSERT_TRUE(window.CurrentRow);
    // Hidden beforehand, so that finding it available at the end proves that emptying the list
    // brought it back.
    window.ListHost->CenterVideoButton->hide();
    post(window, JobListMessage::Remove, window.JobList->Rows[0]);
    EXPECT_TRUE(window.JobList->Rows.empty());
    EXPECT_EQ(window.ItemList->Count(), 0);
    EXPECT_FALSE(window.CurrentRow);
    // isHidden is asked because this window is never shown; isVisible would be false whatever the
    // button's own state.
    EXPECT_FALSE(window.ListHost->CenterVideoButton->isHidden());
}

TEST(FreeMainRowActions, MessagesOfRowsThatAreGoneAreDropped)
{
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("a.mp4"));
    // Only the number is kept, since clearing the list destroys the row.
    const quint64 gone = window.JobList->Rows[0]->RowId;
    window.Sources->ButtonClearClick();
    // All messages are queued before any is handled. For each one the window looks up the id,
    // finds no row and has to leave the lists and the current row alone.
    for (unsigned message :
        { JobListMessage::Remove, JobListMessage::MoveUp, JobListMessage::TagWindow, JobListMessage::MediaInformation,
            JobListMessage::ChooseProfile, JobListMessage::ProfileSettings, JobListMessage::RowActivated })
        postWindowMessage(&window, message, QVariant::fromValue(gone), 0);
    settle();
    EXPECT_TRUE(window.JobList->Rows.empty());
    EXPECT_FALSE(window.CurrentRow);
}

TEST(FreeMainRowActions, ScrollBarFollowsTheListOnlyWhenThereIsSomethingToScroll)
{
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("a.mp4"));
    // An arbitrary place other than 0, so the 0 below must have been written by the scroll
    // handler. A single row fits, which leaves no range to divide by.
    window.ListHost->ProgressMyScrollBar->SetPosition(40);
    window.ListHost->OnListScrolled(25);
    EXPECT_EQ(window.ListHost->ProgressMyScrollBar->GetPosition(), 0);
    for (int i = 0; i < 8; ++i)
        addVideo(window, QStringLiteral("more%1.mp4").arg(i));
    // The greatest distance the list can scroll: what its content exceeds the visible height by.
    const int span = window.JobList->GetContentHeight() - window.JobList->height();
    ASSERT_GT(span, 0);
    window.ListHost->OnListScrolled(span / 2);
    // The bar counts in percent and drops the fraction: with a span of 301 the offset is 150,
    // which is 49.8 percent and gives 49.
    EXPECT_EQ(window.ListHost->ProgressMyScrollBar->GetPosition(), int(100.0 * (span / 2) / span));
    window.ListHost->OnListScrolled(0);
    EXPECT_EQ(window.ListHost->ProgressMyScrollBar->GetPosition(), 0);
}

TEST(FreeMainRowActions, SelectingTogetherOnlyAmongVideosAndMergeGroups)
{
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("a.mp4"));
    addVideo(window, QStringLiteral("b.mp4"));
    window.JobList->Rows[0]->Selected = true;
    // The argument is a row index. Row 0 is already selected and both rows are videos, so row 1
    // may join it.
    window.Actions->OnToggleSelection(1);
    EXPECT_TRUE(window.JobList->Rows[1]->Selected);
    window.JobList->Rows[1]->Selected = false;
    // The kind is changed by hand to get a selected row that may not be combined with a video; row
    // 1 must then stay unselected.
    window.JobList->Rows[0]->Kind = rkImageFolder;
    window.Actions->OnToggleSelection(1);
    EXPECT_FALSE(window.JobList->Rows[1]->Selected);
    window.JobList->Rows[0]->Kind = rkVideo;
    // There are only two rows, so index 7 must be ignored and not used to reach into the list.
    window.Actions->OnToggleSelection(7);
}

TEST(FreeMainRowActions, RemovingRowsUntilAllFitTakesTheListBackToItsTop)
{
    TFreeMain window(nullptr);
    // Shown so that the rows are laid out in a window of real size, on which the scroll range
    // depends.
    window.show();
    for (int i = 0; i < 6; ++i)
        addVideo(window, QStringLiteral("clip%1.mp4").arg(i));
    settle();
    // Moving the bar to its maximum scrolls the list along; the next check makes sure there really
    // was an offset to take back.
    window.ListHost->ProgressMyScrollBar->SetPosition(window.ListHost->ProgressMyScrollBar->GetMax());
    ASSERT_GT(window.JobList->ScrollOffset, 0);
    // Removes from the bottom while the list is scrolled down. If the old offset were kept once
    // the rows fit, the two remaining ones would sit above the visible area with no way to scroll
    // back.
    while (window.JobList->Rows.size() > 2)
        post(window, JobListMessage::Remove, window.JobList->Rows.back());
    EXPECT_EQ(window.JobList->ScrollOffset, 0);
    EXPECT_EQ(window.JobList->Rows[0]->y(), 0);
}
