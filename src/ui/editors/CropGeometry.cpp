/*
 * Converts between crop values in picture pixels and positions in the preview box. The drag and
 * move functions copy the crop, reduce the frame to one Axis through horizontal or vertical, and
 * let dragStart, dragEnd or move work on it, so both directions share one calculation. Typed
 * values go through FitCrop and ClampCrop, presets through PresetRect, and a crop reaches the
 * screen through PreviewEdges and then LayoutOverlay. Nothing is kept between calls, so a frame's
 * edges must belong to the crop passed with it.
 */
#include "ui/editors/CropGeometry.h"

#include <algorithm>

namespace CropGeometry {

namespace {

// Sums of edit values are taken in 64 bits: pasted text can hold any int.
using Wide = long long;

// One axis of a drag: the box, the preview area and the rectangle's preview edges along it, and the
// crop values and picture length in picture pixels.
struct Axis {
    int Box;
    int AreaStart;
    int AreaLength;
    int NearEdge; // the rectangle's left or top edge: the near boundary's length
    int FarEdge; // its right or bottom edge: where the far boundary starts
    int Picture;
    int Start;
    int Length;
};

Axis horizontal(const TCropFrame& f, const TCropValues& crop)
{
    return { f.Box.width(), f.Area.left(), f.Area.width(), f.Edges.Left, f.Edges.Right, f.Picture.width(), crop.Left,
        crop.Width };
}

Axis vertical(const TCropFrame& f, const TCropValues& crop)
{
    return { f.Box.height(), f.Area.top(), f.Area.height(), f.Edges.Top, f.Edges.Bottom, f.Picture.height(), crop.Top,
        crop.Height };
}

// The near edge follows the mouse; the far edge stays, so the length takes up what the start gives.
void dragStart(const Axis& a, int mouse, int& start, int& length)
{
    // An area without length would make the scaling below divide by zero; the values then stay as
    // they are.
    if (a.AreaLength <= 0)
        return;
    // The handle lies just before the edge, so a mouse at its middle is half a handle short: for
    // an edge at 100 the handle starts at 92, and a mouse at 96 gives 100.
    const int edge = mouse + HandleSize / 2;
    int moved = 0;
    if (edge < a.AreaStart)
        moved = 0;
    else if (edge > a.FarEdge - 2)
        moved = a.Length + a.Start - 2;
    else
        moved = static_cast<int>(Wide(a.Picture) * (edge - a.AreaStart) / a.AreaLength);
    // The start is made even before the length is taken from it, so start plus length keeps its
    // sum: 100 + 200 dragged to 151 gives 150 + 150.
    moved = EvenValue(moved);
    length = a.Length + a.Start - moved;
    start = moved;
}

int dragEnd(const Axis& a, int mouse)
{
    if (a.AreaLength <= 0)
        return a.Length;
    const int fromFarSide = a.Box - mouse - HandleSize / 2;
    // The strip between the preview area's far side and the box's; a mouse inside it means the
    // length runs to the picture's end.
    const int margin = a.Box - a.AreaStart - a.AreaLength;
    const int limit = a.Box - a.NearEdge - 2;
    if (fromFarSide < margin)
        return a.Picture - a.Start;
    if (fromFarSide > limit)
        return 2;
    // The distance from the near edge, scaled to picture pixels: 100 box pixels on an area of 400
    // for a picture of 1920 give 480. The result is not made even here.
    return static_cast<int>(Wide(a.Box - fromFarSide - a.NearEdge) * a.Picture / a.AreaLength);
}

int move(const Axis& a, int delta)
{
    if (a.AreaLength <= 0)
        return a.Start;
    const int farBoundary = a.Box - a.FarEdge;
    int start = 0;
    // Reaching a side of the area gives the exact end position, which scaling and rounding the
    // travel might miss by a few pixels.
    if (a.AreaStart >= a.NearEdge + delta)
        start = 0;
    else if (a.Box - a.AreaStart - a.AreaLength >= farBoundary - delta)
        start = a.Picture - a.Length;
    else
        start = a.Start + EvenValue(static_cast<int>(Wide(delta) * a.Picture / a.AreaLength));
    // A move keeps the size: the rectangle stops at the picture's sides instead of shrinking there.
    return std::clamp(start, 0, std::max(0, a.Picture - a.Length));
}

int clampStart(int start, int picture)
{
    if (start < 0)
        return 0;
    return start > picture - 2 ? picture - 2 : start;
}

int clampLength(int length, int start, int picture)
{
    if (length < 0)
        length = 2;
    // The sum is widened first, since a typed length near the int limit plus a start would
    // overflow. For a picture of 1920, a start of 1900 cuts a length of 100 to 20.
    return Wide(length) + start > picture ? picture - start : length;
}

int scaled(int value, int areaLength, int picture)
{
    // The product is taken in double, so large values do not overflow, and the cast drops the
    // fraction. The picture length must not be 0.
    return static_cast<int>(double(value) * areaLength / picture);
}

// The 16:9 and 4:3 presets: the widest rectangle of that shape, centred; a picture narrower than the
// shape keeps its height's full shape width, one wider keeps its full width.
TEdgeRect shaped(QSize picture, int across, int down)
{
    const int w0 = picture.width();
    const int h0 = picture.height();
    // Each side is worked out from the other, and at most one of them comes out too large. For 4:3
    // in 1920x1080, h is 1440 and is cut to 1080 while w is 1440, giving edges 240, 0, 1680, 1080.
    int h = w0 * down / across;
    int w = h0 * across / down;
    if (h > h0)
        h = h0;
    else if (w > w0)
        w = w0;
    const int left = (w0 - w) / 2;
    const int top = (h0 - h) / 2;
    return { left, top, left + w, top + h };
}

} // namespace

int EvenValue(int value)
{
    // The remainder has the sign of the value, which is why negative numbers also move toward
    // zero.
    return value - value % 2;
}

bool IsKnownSize(QSize picture)
{
    return picture.width() >= 2 && picture.height() >= 2;
}

TCropValues FitCrop(const TCropValues& typed, QSize picture)
{
    // The starts are fitted first because the lengths are cut against the corrected start, not the
    // typed one: in a picture 640 wide, left 700 and width 100 become 638 and 2.
    const int left = clampStart(typed.Left, picture.width());
    const int top = clampStart(typed.Top, picture.height());
    return { left, top, clampLength(typed.Width, left, picture.width()),
        clampLength(typed.Height, top, picture.height()) };
}

TCropValues ClampCrop(const TCropValues& typed, QSize picture)
{
    const TCropValues fitted = FitCrop(typed, picture);
    // Rounding comes after fitting and can only lower these values, so the rectangle still ends
    // inside the picture.
    return { EvenValue(fitted.Left), EvenValue(fitted.Top), EvenValue(fitted.Width), EvenValue(fitted.Height) };
}

TCropValues CropFromEdges(const TEdgeRect& edges)
{
    // The sizes come from the unrounded edges and are rounded separately, not recomputed from the
    // rounded left and top.
    return { EvenValue(edges.Left), EvenValue(edges.Top), EvenValue(edges.Width()), EvenValue(edges.Height()) };
}

std::optional<TEdgeRect> PresetRect(int index, QSize picture)
{
    const int w0 = picture.width();
    const int h0 = picture.height();
    switch (static_cast<CropPreset>(index)) {
    case CropPreset::LetterBox: {
        // For 1920x1080 the height is 868 after truncation, the top 106 and the bottom 974.
        const int h = static_cast<int>(w0 * LetterBoxFactor);
        const int top = (h0 - h) / 2;
        return TEdgeRect { 0, top, w0, top + h };
    }
    case CropPreset::Wide:
        return shaped(picture, 16, 9);
    case CropPreset::Standard:
        return shaped(picture, 4, 3);
    case CropPreset::Square: {
        const int side = std::min(w0, h0);
        const int left = (w0 - side) / 2;
        const int top = (h0 - side) / 2;
        return TEdgeRect { left, top, left + side, top + side };
    }
    case CropPreset::Free:
        break;
    }
    return std::nullopt;
}

TEdgeRect PreviewEdges(const TCropValues& crop, QSize picture, const QRect& area)
{
    const int left = scaled(crop.Left, area.width(), picture.width()) + area.left();
    const int top = scaled(crop.Top, area.height(), picture.height()) + area.top();
    // The far edges build on the near edges already placed, so the size on screen does not change
    // with the position. A left of 100 and width of 960 in a picture of 1920, on an area 640 wide
    // starting at 10, give 43 and 363.
    const int right = scaled(crop.Width, area.width(), picture.width()) + left;
    const int bottom = scaled(crop.Height, area.height(), picture.height()) + top;
    return { left, top, right, bottom };
}

TCropOverlay LayoutOverlay(QSize box, const TEdgeRect& e)
{
    // Edges that have crossed would give negative sizes; these are held at 0.
    const int sideHeight = std::max(0, e.Height());
    const int between = std::max(0, e.Width());
    TCropOverlay o;
    // The side boundaries span just the rectangle's height, since the top and bottom ones take the
    // box's full width, corners included.
    o.LeftBoundary = QRect(0, e.Top, e.Left, sideHeight);
    o.TopBoundary = QRect(0, 0, box.width(), e.Top);
    o.RightBoundary = QRect(e.Right, e.Top, box.width() - e.Right, sideHeight);
    o.BottomBoundary = QRect(0, e.Bottom, box.width(), box.height() - e.Bottom);

    const int leftX = e.Left - HandleSize;
    const int rightX = e.Right;
    const int middleX = (leftX + rightX) / 2;
    const int topY = e.Top - HandleSize;
    const int bottomY = e.Bottom;
    // A rectangle lower than a handle gets an offset below zero, which keeps the handle centred: a
    // height of 2 puts it 3 pixels above the top edge.
    const int middleY = e.Top + (sideHeight - HandleSize) / 2;
    const QSize handle(HandleSize, HandleSize);
    // The order must match CropTag, so that a tag's value is the index of its handle.
    o.Handles = { QRect(QPoint(leftX, topY), handle), QRect(QPoint(middleX, topY), handle),
        QRect(QPoint(rightX, topY), handle), QRect(QPoint(leftX, middleY), handle),
        QRect(QPoint(rightX, middleY), handle), QRect(QPoint(leftX, bottomY), handle),
        QRect(QPoint(middleX, bottomY), handle), QRect(QPoint(rightX, bottomY), handle) };

    o.LeftLine = QRect(e.Left - LineThickness, e.Top, LineThickness, sideHeight);
    o.TopLine = QRect(e.Left, e.Top - LineThickness, between, LineThickness);
    o.RightLine = QRect(e.Right, e.Top, LineThickness, sideHeight);
    o.BottomLine = QRect(e.Left, e.Bottom, between, LineThickness);
    return o;
}

TCropValues DragLeftEdge(const TCropFrame& frame, int x, const TCropValues& crop)
{
    TCropValues result = crop;
    // Start and length change together to hold the right edge. The axis carries its own copy of
    // the old values, so writing into the result does not disturb the calculation.
    dragStart(horizontal(frame, crop), x, result.Left, result.Width);
    return result;
}

TCropValues DragTopEdge(const TCropFrame& frame, int y, const TCropValues& crop)
{
    TCropValues result = crop;
    dragStart(vertical(frame, crop), y, result.Top, result.Height);
    return result;
}

TCropValues DragRightEdge(const TCropFrame& frame, int x, const TCropValues& crop)
{
    TCropValues result = crop;
    result.Width = dragEnd(horizontal(frame, crop), x);
    return result;
}

TCropValues DragBottomEdge(const TCropFrame& frame, int y, const TCropValues& crop)
{
    TCropValues result = crop;
    result.Height = dragEnd(vertical(frame, crop), y);
    return result;
}

TCropValues MoveHorizontally(const TCropFrame& frame, int dx, const TCropValues& crop)
{
    TCropValues result = crop;
    // The travel is added to the frame's edges and to the crop's start alike, so both must date
    // from the point the travel is measured from.
    result.Left = move(horizontal(frame, crop), dx);
    return result;
}

TCropValues MoveVertically(const TCropFrame& frame, int dy, const TCropValues& crop)
{
    TCropValues result = crop;
    result.Top = move(vertical(frame, crop), dy);
    return result;
}

} // namespace CropGeometry
