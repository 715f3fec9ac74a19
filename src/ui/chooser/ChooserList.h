#pragma once

#include "controls/CustomControl.h"
#include "ui/chooser/ChooserMessages.h"

#include <functional>
#include <vector>

class TChooserRow;

// The mechanics the three chooser lists share: an owned, ordered list of child rows stacked from the top,
// a scroll offset applied by moving the rows, wheel scrolling by one hundredth of the content height per
// notch with a callback to the owner, and deselecting the other rows after a press.
class TChooserList : public TCustomControl {
    Q_OBJECT

public:
    using ScrollCallback = std::function<void(int)>;

    explicit TChooserList(QWidget* owner = nullptr);
    ~TChooserList() override;

    // Deletes every row; the offset becomes 0.
    void Clear();
    // 0 for an empty list, else the height of all rows whatever the offset.
    int GetContentHeight() const;
    // Moves the rows so that `offset` is in force, with the parent's repainting held until all have moved.
    void ScrollTo(int offset);
    int ScrollOffset() const { return m_offset; }
    // Writes the offset without moving anything (the window does so when the content fits the list).
    void SetScrollOffset(int offset) { m_offset = offset; }
    // One wheel turn of `delta` (120 a notch, positive away from the user).
    void MouseWheel(int delta);
    void SetScrollCallback(ScrollCallback callback) { m_scrollCallback = std::move(callback); }
    // Deselects every row but `row`.
    void RowSelected(TChooserRow* row);
    void ClearSelection() { RowSelected(nullptr); }

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    TChooserRow* RowAt(int index) const { return m_rows.at(static_cast<size_t>(index)); }
    // The row with the identity, or null when it is gone.
    TChooserRow* RowById(ChooserRowId id) const;

protected:
    ChooserRowId NextRowId() { return ++m_lastId; }
    // Places a new row at (left, top) with the width of the list's parent and the given height, makes it a
    // child of the list and appends it.
    void Append(TChooserRow* row, int left, int top, int height);
    // Top of the next row: 0 for an empty list, else the last row's bottom.
    int NextTop() const;

    void Paint(QPainter& canvas) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::vector<TChooserRow*> m_rows;
    int m_offset = 0;
    ChooserRowId m_lastId = 0;
    ScrollCallback m_scrollCallback;
};
