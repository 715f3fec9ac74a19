#pragma once

#include "ui/editors/StripGeometry.h"

#include <QRect>
#include <QSize>

#include <array>
#include <optional>

// The arithmetic of the crop page of the video edit window, apart from its controls: the crop rectangle in
// picture pixels, its presets, its picture over the preview box, and what dragging a handle does to it.
namespace CropGeometry {

// The four numbers of the crop edits, in picture pixels.
struct TCropValues {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TCropValues&) const = default;
};

// Crop presets in the order of the preset list.
enum class CropPreset { Free = 0, LetterBox = 1, Wide = 2, Standard = 3, Square = 4 };

// 1 / 2.21 to 16 significant digits, spelled with the digits the letterbox preset has always used, so
// that the truncated height comes out the same.
constexpr double LetterBoxFactor = 0.45248868778280543714;

// Tags of the crop handles, in the order of TCropOverlay::Handles; the preview area carries MoveTag, for
// moving the whole rectangle.
enum CropTag { TopLeftTag, TopTag, TopRightTag, LeftTag, RightTag, BottomLeftTag, BottomTag, BottomRightTag, MoveTag };

// What one press of an up-down arrow adds or takes.
constexpr int CropStep = 2;

constexpr int HandleSize = 8;
constexpr int LineThickness = 4;

// A number rounded toward zero to a multiple of 2 (7 gives 6, -3 gives -2).
int EvenValue(int value);

// Whether a picture size is one the crop page can work against: below 2 pixels there is no rectangle of
// the smallest width, and 0 means the size is not known yet.
bool IsKnownSize(QSize picture);

// The rectangle fitted into the picture: left and top into the picture less 2 pixels, negative sizes raised
// to 2, sizes cut at the picture's right and bottom. What is being typed is held to this only, so that a
// number can be typed digit by digit.
TCropValues FitCrop(const TCropValues& typed, QSize picture);

// One pass of the clamping of the crop edits: FitCrop, then every value made even. The result is settled:
// a second pass leaves it as it is.
TCropValues ClampCrop(const TCropValues& typed, QSize picture);

// The edit values of a rectangle given by its edges in picture pixels: each made even on its own.
TCropValues CropFromEdges(const TEdgeRect& edges);

// The rectangle of a preset for a picture, by its edges in picture pixels; none for "Free" and for an
// index outside the list.
std::optional<TEdgeRect> PresetRect(int index, QSize picture);

// Where the crop rectangle lies over the preview area (area in preview box coordinates); the picture size
// must be a known one.
TEdgeRect PreviewEdges(const TCropValues& crop, QSize picture, const QRect& area);

// What the preview box shows around a crop rectangle whose preview edges are given, in box coordinates:
// the four black boundaries over the cut-away parts, the eight handles in tag order (top-left, top,
// top-right, left, right, bottom-left, bottom, bottom-right) and the four lines (left, top, right, bottom).
// Handles and lines lie in the boundaries, against the rectangle's edges, so they never hide the picture
// that is kept.
struct TCropOverlay {
    QRect LeftBoundary;
    QRect TopBoundary;
    QRect RightBoundary;
    QRect BottomBoundary;
    std::array<QRect, 8> Handles;
    QRect LeftLine;
    QRect TopLine;
    QRect RightLine;
    QRect BottomLine;
};
TCropOverlay LayoutOverlay(QSize box, const TEdgeRect& edges);

// The preview box as a drag sees it: its size, the preview area in it, the crop rectangle's preview edges
// (which are also the boundaries' inner sides) and the picture size.
struct TCropFrame {
    QSize Box;
    QRect Area;
    TEdgeRect Edges;
    QSize Picture;
};

// The crop values after the left edge's handle is dragged to the mouse x (box coordinates); the right edge
// stays where it is.
TCropValues DragLeftEdge(const TCropFrame& frame, int x, const TCropValues& crop);
// The same for the top edge and the mouse y.
TCropValues DragTopEdge(const TCropFrame& frame, int y, const TCropValues& crop);
// The crop values after the right edge's handle is dragged to the mouse x; only the width changes.
TCropValues DragRightEdge(const TCropFrame& frame, int x, const TCropValues& crop);
// The same for the bottom edge and the mouse y.
TCropValues DragBottomEdge(const TCropFrame& frame, int y, const TCropValues& crop);
// The crop values after the whole rectangle is moved by the mouse's travel (box pixels); the size stays,
// and the rectangle stops at the picture's sides.
TCropValues MoveHorizontally(const TCropFrame& frame, int dx, const TCropValues& crop);
TCropValues MoveVertically(const TCropFrame& frame, int dy, const TCropValues& crop);

} // namespace CropGeometry
