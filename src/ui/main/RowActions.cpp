/*
 * Carries out what the user does to job-list rows, on two structures that must stay in step: the
 * items, held in the item list or a merge group's own list, and the rows shown for them. An action
 * that moves or removes changes the items first and the row after, since the row still gives
 * access to its item and index. The preview, the run control and the list panel are told last,
 * when both sides agree again.
 */
#include "ui/main/RowActions.h"

#include "controls/MyCheckBox.h"
#include "itemlist/DataManager.h"
#include "items/MergeData.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/ItemListLog.h"
#include "ui/main/JobListHost.h"
#include "ui/main/MainPreview.h"
#include "ui/main/MainRun.h"
#include "ui/main/PictureBox.h"

#include <QCursor>
#include <QWidget>

using TVideoConverter::TDataBase;
using TVideoConverter::TMergeData;

RowActions::RowActions(TVideoConverter::TDataManager& items, TBarListManage* const& jobList,
    QPointer<TCustomBarList>& currentRow, JobListHost& listHost, MainPreview& preview, MainRun& run, TMyCheckBox& merge)
    : ItemList(items)
    , JobList(jobList)
    , CurrentRow(currentRow)
    , ListHost(listHost)
    , Preview(preview)
    , Run(run)
    , MergeCheckBox(merge)
{
}

void RowActions::MoveRow(TCustomBarList* row, int step)
{
    if (!row)
        return;
    // A member's place is counted within its group's list, so the item list stays untouched here.
    if (row->ParentRow) {
        // Only merge members move; DVD titles keep their disc's order.
        auto* merge = dynamic_cast<TMergeData*>(row->ParentRow->Item.get());
        if (!merge)
            return;
        const qsizetype p = std::max<qsizetype>(merge->MergeList.IndexOf(row->Item.get()), 0);
        merge->MergeList.Swap(uint32_t(p), uint32_t(p + step));
    } else {
        // An item that is not in the list gets the position after the last, 5 in a list of five.
        // Moving the first item up gives 0 - 1, which as an unsigned 32-bit number is 4294967295,
        // outside the list too.
        qsizetype p = ItemList.IndexOf(row->Item.get());
        if (p < 0)
            p = ItemList.Count();
        // A position before the first or after the last is outside the list, and Swap then does nothing.
        ItemList.Swap(uint32_t(p), uint32_t(p + step));
    }
    if (step < 0)
        JobList->MoveUp(row->Index);
    else
        JobList->MoveDown(row->Index);
}

void RowActions::OnMoveUp(TCustomBarList* row)
{
    MoveRow(row, -1);
}

void RowActions::OnMoveDown(TCustomBarList* row)
{
    MoveRow(row, 1);
}

void RowActions::OnToggleExpand(int index)
{
    if (!JobListHost::RowAt(JobList, index))
        return;
    JobList->ToggleExpand(index);
    ListHost.ScrollListToBar();
}

void RowActions::OnRemoveItem(TCustomBarList* row)
{
    if (!row)
        return;
    LogItemList(ItemList);
    if (row->ParentRow) {
        auto* merge = dynamic_cast<TMergeData*>(row->ParentRow->Item.get());
        if (!merge)
            return;
        merge->MergeList.Remove(row->Item.get());
        const qsizetype pos = ItemList.IndexOf(merge);
        // A merge left with one member dissolves: the member takes the group's place in the list.
        if (merge->MergeList.Count() == 1 && pos >= 0) {
            // Inserting comes first, while the group still marks the place: with the group at 2,
            // the member goes to 2, the group shifts to 3 and is then removed, and the items after
            // it keep their positions.
            ItemList.Insert(pos, merge->MergeList.At(0));
            ItemList.Remove(merge);
        }
    } else if (row->Kind == rkMergeGroup) {
        auto* merge = dynamic_cast<TMergeData*>(row->Item.get());
        if (merge)
            ItemList.MoveOutOfMerge(merge);
        MergeCheckBox.SetChecked(false);
    } else {
        ItemList.Remove(row->Item.get());
    }
    // The row goes last, because the steps above read its item, kind and parent.
    JobList->RemoveAt(row->Index);
    if (!JobList->Rows.empty()) {
        const TCustomBarList* last = JobList->Rows.back();
        // When the last row ends above the panel's bottom edge, the removal has left free space
        // and the list is scrolled again. A last row at 300 with height 60 gives 362, which is
        // less than a panel height of 400.
        if (JobList->TopOf(last) + last->height() + 2 < ListHost.BarPanel->height())
            ListHost.ScrollListToBar();
    }
    emit ViewResetNeeded();
    LogItemList(ItemList);
    Preview.StopPreviewOfRemovedItems();
}

void RowActions::OnRowActivated(TCustomBarList* row)
{
    // Set before the null check, so activating no row clears the current one and leaves the
    // preview and the counts as they are.
    CurrentRow = row;
    if (!row)
        return;
    if (const QImage picture = row->PreviewPicture(); !picture.isNull())
        Preview.ImageBigScreenshot->SetPicture(picture);
    Run.UpdateSelectionCounts();
    Run.FindSingleSelectedRow();
    Run.HideOtherNameEdits();
    Run.UpdatePlayButton();
}

void RowActions::OnToggleSelection(int index)
{
    // One selected row of another kind blocks the toggle, whichever row the index names.
    for (const TCustomBarList* row : JobList->Rows) {
        if (row->Selected && row->Kind != rkVideo && row->Kind != rkMergeGroup)
            return;
    }
    TCustomBarList* row = JobListHost::RowAt(JobList, index);
    if (!row)
        return;
    row->Selected = !row->Selected;
    row->update();
}

void RowActions::OnUnselectAllTitles(int index)
{
    const TCustomBarList* row = JobListHost::RowAt(JobList, index);
    if (!row || !row->ParentRow)
        return;
    TCustomBarList* parent = row->ParentRow;
    for (TCustomBarList* title : parent->SubRows) {
        // Toggling flips the state, so titles that are already unticked must be skipped or they
        // would become ticked.
        if (title->Checked) {
            title->ToggleChecked();
            title->update();
        }
    }
    parent->update();
}

void RowActions::OnDropDownClosed(TCustomBarList* row)
{
    if (!row)
        return;
    const QRect screenRect(row->mapToGlobal(QPoint(0, 0)), row->size());
    const QPoint cursor = QCursor::pos();
    // QRect's right and bottom lie on the last pixel inside: a row at x 100 with width 200 has
    // right 299, so x from 101 to 298 counts as inside and the border pixels do not.
    const bool strictlyInside = cursor.x() > screenRect.left() && cursor.x() < screenRect.right()
        && cursor.y() > screenRect.top() && cursor.y() < screenRect.bottom();
    if (!strictlyInside)
        row->RowMouseLeave(false);
}
