#pragma once

#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class TMyListView;

// A cell of the grid list view: it draws itself into its rectangle and handles the mouse while it is under
// it. Each cell knows the view that shows it.
class TMyCell {
public:
    explicit TMyCell(TMyListView* control)
        : Control(control)
    {
    }
    virtual ~TMyCell() = default;

    // rect: column left to right and row top to bottom, in the canvas's coordinates.
    virtual void Draw(QPainter& bitmap, const QRect& rect) = 0;
    // Mouse positions are in the view's client coordinates.
    virtual void MouseMove(int X, int Y);
    virtual void MouseUp(int X, int Y);
    virtual void MouseLeave();
    virtual void DblClick();

    TMyListView* Control;
};

// One row of the grid: a cell per column in column order; a null cell (or a missing one at the end) is
// skipped.
using TMyRow = std::vector<std::unique_ptr<TMyCell>>;

// A check box drawn centred from the view's Check and Checked pictures; a release over it toggles it.
class TMyCheckBoxCell : public TMyCell {
public:
    using TMyCell::TMyCell;

    void Draw(QPainter& bitmap, const QRect& rect) override;
    void MouseUp(int X, int Y) override;

    bool Checked = false;
};

// A line of text, left-aligned and vertically centred in the cell, cut off at the cell's edges.
class TMyTextCell : public TMyCell {
public:
    TMyTextCell(TMyListView* control, const QString& text);

    void Draw(QPainter& bitmap, const QRect& rect) override;

    QString Text;
};
