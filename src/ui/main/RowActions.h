#pragma once

#include <QObject>
#include <QPointer>

class JobListHost;
class MainPreview;
class MainRun;
class TBarListManage;
class TCustomBarList;
class TMyCheckBox;
namespace TVideoConverter {
class TDataManager;
} // namespace TVideoConverter

// The job-list row actions of the main window that change the list itself: moving, removing, expanding,
// selecting and activating rows. Each keeps the window's item list in step with its job list, so that both
// name the same items in the same order; a removed item is deleted once nothing names it any more.
//
// Owns: nothing.
// Given: the window's item list, its job list (read through the window's own pointer) and its current row,
// which activating a row sets; the list panel, the preview and the run control that follow the list; and
// Merge, which a merge group's removal turns off.
// Emits: the view reset the window does after a removal.
class RowActions : public QObject {
    Q_OBJECT

public:
    RowActions(TVideoConverter::TDataManager& items, TBarListManage* const& jobList,
        QPointer<TCustomBarList>& currentRow, JobListHost& listHost, MainPreview& preview, MainRun& run,
        TMyCheckBox& merge);

    // Moves the row's item one place in its merge group or the item list, then the row; a disc's titles
    // keep their order.
    void OnMoveUp(TCustomBarList* row);
    void OnMoveDown(TCustomBarList* row);
    void OnToggleExpand(int index);
    // Removes the row and its item; a merge left with one member dissolves into that member.
    void OnRemoveItem(TCustomBarList* row);
    // The row becomes the current one: its picture in the preview, the selection counts and the Play
    // button follow.
    void OnRowActivated(TCustomBarList* row);
    // Only videos and merge groups can be selected together.
    void OnToggleSelection(int index);
    void OnUnselectAllTitles(int index);
    // A row's drop-down closed: the row leaves its hover look unless the pointer is still strictly inside.
    void OnDropDownClosed(TCustomBarList* row);

signals:
    // A row went: the window resets its view before the preview lets go of the removed items.
    void ViewResetNeeded();

private:
    // Moves the row's item one place (step -1 up, +1 down) in its merge group or the item list, then the row.
    void MoveRow(TCustomBarList* row, int step);

    TVideoConverter::TDataManager& ItemList;
    TBarListManage* const& JobList;
    QPointer<TCustomBarList>& CurrentRow;
    JobListHost& ListHost;
    MainPreview& Preview;
    MainRun& Run;
    TMyCheckBox& MergeCheckBox;
};
