#include "ui/main/RowActions.h"

#include "controls/MyCheckBox.h"
#include "itemlist/DataManager.h"
#include "items/MergeData.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/FreeMain.h"
#include "ui/main/ItemListLog.h"
#include "ui/main/PictureBox.h"

#include <QCursor>
#include <QWidget>

using TVideoConverter::TDataBase;
using TVideoConverter::TMergeData;

RowActions::RowActions(TFreeMain& window)
    : Window(window)
{
}

void RowActions::MoveRow(TCustomBarList* row, int step)
{
    if (!row)
        return;
    if (row->ParentRow) {
        // Only merge members move; DVD titles keep their disc's order.
        auto* merge = dynamic_cast<TMergeData*>(row->ParentRow->Item.get());
        if (!merge)
            return;
        const qsizetype p = std::max<qsizetype>(merge->MergeList.IndexOf(row->Item.get()), 0);
        merge->MergeList.Swap(uint32_t(p), uint32_t(p + step));
    } else {
        qsizetype p = Window.ItemList->IndexOf(row->Item.get());
        if (p < 0)
            p = Window.ItemList->Count();
        // A position before the first or after the last is outside the list, and Swap then does nothing.
        Window.ItemList->Swap(uint32_t(p), uint32_t(p + step));
    }
    if (step < 0)
        Window.JobList->MoveUp(row->Index);
    else
        Window.JobList->MoveDown(row->Index);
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
    if (!Window.RowAt(index))
        return;
    Window.JobList->ToggleExpand(index);
    Window.ListHost->ScrollListToBar();
}

void RowActions::OnRemoveItem(TCustomBarList* row)
{
    if (!row)
        return;
    LogItemList(*Window.ItemList);
    if (row->ParentRow) {
        auto* merge = dynamic_cast<TMergeData*>(row->ParentRow->Item.get());
        if (!merge)
            return;
        merge->MergeList.Remove(row->Item.get());
        const qsizetype pos = Window.ItemList->IndexOf(merge);
        // A merge left with one member dissolves: the member takes the group's place in the list.
        if (merge->MergeList.Count() == 1 && pos >= 0) {
            Window.ItemList->Insert(pos, merge->MergeList.At(0));
            Window.ItemList->Remove(merge);
        }
    } else if (row->Kind == rkMergeGroup) {
        auto* merge = dynamic_cast<TMergeData*>(row->Item.get());
        if (merge)
            Window.ItemList->MoveOutOfMerge(merge);
        Window.MergeCheckBox->SetChecked(false);
    } else {
        Window.ItemList->Remove(row->Item.get());
    }
    Window.JobList->RemoveAt(row->Index);
    if (!Window.JobList->Rows.empty()) {
        const TCustomBarList* last = Window.JobList->Rows.back();
        if (Window.JobList->TopOf(last) + last->height() + 2 < Window.ListHost->BarPanel->height())
            Window.ListHost->ScrollListToBar();
    }
    Window.ResetView();
    LogItemList(*Window.ItemList);
    Window.Preview->StopPreviewOfRemovedItems();
}

void RowActions::OnRowActivated(TCustomBarList* row)
{
    Window.CurrentRow = row;
    if (!row)
        return;
    if (const QImage picture = row->PreviewPicture(); !picture.isNull())
        Window.Preview->ImageBigScreenshot->SetPicture(picture);
    Window.Run->UpdateSelectionCounts();
    Window.Run->FindSingleSelectedRow();
    Window.Run->HideOtherNameEdits();
    Window.Run->UpdatePlayButton();
}

void RowActions::OnToggleSelection(int index)
{
    for (const TCustomBarList* row : Window.JobList->Rows) {
        if (row->Selected && row->Kind != rkVideo && row->Kind != rkMergeGroup)
            return;
    }
    TCustomBarList* row = Window.RowAt(index);
    if (!row)
        return;
    row->Selected = !row->Selected;
    row->update();
}

void RowActions::OnUnselectAllTitles(int index)
{
    const TCustomBarList* row = Window.RowAt(index);
    if (!row || !row->ParentRow)
        return;
    TCustomBarList* parent = row->ParentRow;
    for (TCustomBarList* title : parent->SubRows) {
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
    const bool strictlyInside = cursor.x() > screenRect.left() && cursor.x() < screenRect.right()
        && cursor.y() > screenRect.top() && cursor.y() < screenRect.bottom();
    if (!strictlyInside)
        row->RowMouseLeave(false);
}
