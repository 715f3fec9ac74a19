#pragma once

#include <QObject>

class TCustomBarList;
class TFreeMain;

// The job-list row actions of the main window that change the list itself: moving, removing, expanding,
// selecting and activating rows. Each keeps the window's item list in step with its job list, so that both
// name the same items in the same order; a removed item is deleted once nothing names it any more.
class RowActions : public QObject {
    Q_OBJECT

public:
    explicit RowActions(TFreeMain& window);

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

private:
    // Moves the row's item one place (step -1 up, +1 down) in its merge group or the item list, then the row.
    void MoveRow(TCustomBarList* row, int step);

    TFreeMain& Window;
};
