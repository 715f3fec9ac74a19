#pragma once

class QPainter;
class TCustomBarList;

// Lays out and paints one job-list row. Each row kind has its own list of steps, taken from a table by the
// row's kind; every step is a function of the row that computes its part rectangles and, given a canvas,
// draws at them. Laying out and painting run the same steps, so a paint always draws at the rectangles of the
// last layout and never moves a child. The row owns its painter and outlives it.
class TJobRowPainter {
public:
    explicit TJobRowPainter(TCustomBarList& row);

    // Computes every part rectangle and places the row's child controls for its current size and state.
    void Layout();
    void Draw(QPainter& canvas);

private:
    TCustomBarList& Row;
};
