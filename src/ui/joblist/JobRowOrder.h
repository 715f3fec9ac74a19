#pragma once

#include <vector>

class TCustomBarList;
class TJobRowView;

// Keeps the job list's rows in order and stacked: rows and their sub-rows move, open gaps and close them as
// blocks, each row's Top kept by the view.
//
// Order invariant: Rows is sorted by Index, each row's Index is its position, sub-rows follow their parent
// row directly, and SubRows hold only rows that are in Rows.
class TJobRowOrder {
public:
    // `rows` and `view` belong to the list and outlive the order.
    TJobRowOrder(std::vector<TCustomBarList*>& rows, TJobRowView& view);

    // The gap between two stacked rows.
    static constexpr int RowGap = 2;

    // Sorts the rows by Index.
    void Sort();
    // The bottom of the last shown row; -2 for an empty list.
    int ContentBottom() const;
    // Adds a row below the shown rows, `width` wide, as the last one.
    void Append(TCustomBarList* row, int width);
    // Makes room at `position` for a row of `height`: later rows move down and get the next index.
    void OpenGap(int position, int height);
    // Swaps two neighbouring blocks (a row with its sub-rows), `upper` standing first; a merge group whose
    // members were swapped lays itself out again.
    void SwapBlocks(TCustomBarList* upper, TCustomBarList* lower);
    // Deletes the row with its sub-rows; the rows after it close up under `top`.
    void DeleteBlock(TCustomBarList* row, int top);

private:
    // Moves a row's block so that it starts at `top`, changing indices by `shift`; returns the next top.
    int PlaceBlock(TCustomBarList* row, int top, int shift);

    std::vector<TCustomBarList*>& m_Rows;
    TJobRowView& m_View;
};
