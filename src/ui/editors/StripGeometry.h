#pragma once

#include <QSize>

// A rectangle given by its edges, right and bottom exclusive: the strip's cells and miniatures are placed by
// their edges (each an inset of a cell's edge, a gap after the one before), so keeping the edges keeps those
// sums exact and avoids the off-by-one of width-based rectangles.
struct TEdgeRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    bool operator==(const TEdgeRect&) const = default;
};

namespace StripGeometry {

constexpr int HoleSize = 10;
constexpr int CellGap = 5;
constexpr int CellCount = 5;

// The width of one cell in a strip of the given width.
int CellWidth(int stripWidth);
// The grey cell k (0 to CellCount - 1) of a strip of the given size.
TEdgeRect GreyCell(int k, int stripWidth, int stripHeight);
// Where the miniature of strip entry k lies: 2 pixels inside its grey cell at the sides, 2 below the cell's
// top and above its bottom.
TEdgeRect MiniatureCell(int k, int stripWidth, int stripHeight);

// The place of a picture of `image` size inside `rect` (h is the rectangle's height): a picture that fits
// keeps its size and is centred; a larger one is shrunk to the rectangle's width, or to its height less a
// margin when it is the taller of the two.
TEdgeRect FitRect(const TEdgeRect& rect, QSize image, int h);

} // namespace StripGeometry
