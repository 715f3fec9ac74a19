/*
 * Computes in whole pixels where the strip's cells and the pictures inside them lie, each cell
 * placed from its index and one common width.
 */
#include "ui/editors/StripGeometry.h"

#include <cstdint>

namespace StripGeometry {

int CellWidth(int stripWidth)
{
    // A strip 485 wide gives (485 - 20) / 5 = 93; the division rounds down, so up to four pixels
    // can stay free at the right.
    return (stripWidth - (CellCount - 1) * CellGap) / CellCount;
}

TEdgeRect GreyCell(int k, int stripWidth, int stripHeight)
{
    const int left = k * (CellWidth(stripWidth) + CellGap);
    return { left, HoleSize + 3, left + CellWidth(stripWidth), stripHeight - HoleSize - 3 };
}

TEdgeRect MiniatureCell(int k, int stripWidth, int stripHeight)
{
    const int left = k * (CellWidth(stripWidth) + CellGap) + 2;
    return { left, HoleSize + 5, left + CellWidth(stripWidth) - 4, stripHeight - HoleSize - 5 };
}

TEdgeRect FitRect(const TEdgeRect& rect, QSize image, int h)
{
    const int w = rect.Width();
    const int iw = image.width();
    const int ih = image.height();
    TEdgeRect fitted = rect;
    if (iw <= w && ih <= h) {
        fitted.Left += (w - iw) / 2;
        fitted.Right = fitted.Left + iw;
        fitted.Top += (h - ih) / 2;
        fitted.Bottom = fitted.Top + ih;
        return fitted;
    }
    // The comparison is made in single precision, which decides the borderline shapes.
    const float imageRatio = float(ih) / float(iw);
    const float rectRatio = float(h - 4) / float(w);
    if (imageRatio > rectRatio) {
        // For 4000 x 3000 in 485 x 278 this is 4000 * 274 / 3000 = 365. The product is 64-bit
        // because large pictures could overflow int. A picture so narrow that the result is 0
        // keeps its own width.
        int width = int(int64_t(iw) * (h - 4) / ih);
        if (width <= 0)
            width = iw;
        fitted.Top += 3;
        fitted.Bottom = fitted.Top + h - 6;
        fitted.Left += (w - width) / 2;
        fitted.Right = fitted.Left + width;
    } else {
        int height = int(int64_t(ih) * w / iw);
        if (height <= 0)
            height = ih;
        fitted.Top += (h - 6 - height) / 2 + 2;
        fitted.Bottom = fitted.Top + height;
    }
    return fitted;
}

} // namespace StripGeometry
