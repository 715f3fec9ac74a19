#pragma once

#include <QWidget>

#include <vector>

class TCustomBarList;

// Where the job list's rows stand. A row's Top (its place in the list's client area) is kept here whether or
// not its window is placed.
//
// Only the rows in view have their windows placed and shown: a scroll places the rows that enter the view
// and takes away those that leave it, so its cost follows the view, not the length of the list. The others
// wait, hidden, outside the list's own children, since the widget library walks every child of a window
// on each move and paint.
//
// A row decodes a file's thumbnail when it is drawn and lets it go when it leaves the view: a row out of view
// holds only the engine's JPEG bytes.
class TJobRowView {
public:
    // `list` shows `rows`, which it keeps in order; both outlive the view.
    TJobRowView(QWidget& list, const std::vector<TCustomBarList*>& rows);

    // The hidden parent of the rows out of view, where a new row waits until it is placed.
    QWidget* Shelf();

    // The row's Top: its place in the list's client area, in view or not.
    int TopOf(const TCustomBarList* row) const;
    void SetTop(TCustomBarList* row, int top);

    // After a change of the rows: places every row in view and takes the others' windows away.
    void PlaceRows();
    // After an append: places the new last row if it is in view.
    void PlaceLastRow();
    // Every row but a DVD row moves up by `distance`; the rows now in view are placed.
    void Scroll(int distance);
    // Closes the open list of a row in view; a list can be open only there.
    void CloseOpenLists() const;
    // Forgets the placed rows, when every row has gone.
    void Clear();

private:
    bool InView(const TCustomBarList* row) const;
    void PlaceRow(TCustomBarList* row);
    // Takes a row's window out of the view, onto the shelf; the row lets its decoded picture go, and so do
    // the members it draws that are not placed.
    void ShelveRow(TCustomBarList* row);
    // A DVD row stays in front of the title rows that scroll beneath it.
    void RaiseDiscRows();
    // After a scroll: the shown rows keep their order and stacking, so the rows now in view are found by
    // walking from those placed before.
    void PlaceScrolledRows();

    QWidget& m_List;
    const std::vector<TCustomBarList*>& m_Rows;
    QWidget m_Shelf;
    // How far the rows have scrolled since the list was made: a scrolling row's Top is its StackTop less this.
    int m_ScrollShift = 0;
    // The rows whose windows are placed and shown, in no particular order.
    std::vector<TCustomBarList*> m_Placed;
};
