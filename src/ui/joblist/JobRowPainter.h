#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;
class TCustomBarList;

// Lays out and paints one job-list row. Each row kind has its own list of steps, taken from a table by the
// row's kind; every step computes its part rectangles and, given a canvas, draws at them. Laying out and
// painting run the same steps, so a paint always draws at the rectangles of the last layout and never moves
// a child. The row owns its painter and outlives it.
class TJobRowPainter {
public:
    explicit TJobRowPainter(TCustomBarList& row);

    // Computes every part rectangle and places the row's child controls for its current size and state.
    void Layout();
    void Draw(QPainter& canvas);

private:
    // One pass over the kind's steps: with a canvas it draws at the rectangles, without one it lays out.
    void RunSteps(QPainter* canvas);

    void RowResize();
    void DrawBackground(QPainter* canvas);
    void DrawTitleBackground(QPainter* canvas);
    void DrawExpandButton(QPainter* canvas);
    void DrawThumbnail(QPainter* canvas);
    void DrawNameLine(QPainter* canvas);
    void ClearProfileRects(QPainter* canvas);
    void ApplyTitleAudio(QPainter* canvas);
    void DrawStreamLines(QPainter* canvas);
    void DrawStreamLine(
        QPainter* canvas, const QImage& icon, const QRect& above, QRect& iconRect, int slot, QRect& textRect);
    void DrawListFrame(QPainter* canvas, int slot, const QRect& textRect);
    // The place of a list's window at (left, top): `width` wide (0 for a list the row does not offer) and as
    // high as its window.
    QRect ListBox(int slot, int left, int top, int width) const;
    // Layout only: keeps the list's place and moves its window there.
    void PlaceList(int slot, const QRect& box);
    void DrawTarget(QPainter* canvas);
    void DrawMergeTarget(QPainter* canvas);
    void drawTargetLine(QPainter* canvas, const QString& text);
    void DrawOutputLabel(QPainter* canvas);
    void DrawOutputName(QPainter* canvas);
    void DrawProfileFrames(QPainter* canvas);
    void DrawProfileIcon(QPainter* canvas);
    void DrawMoveButtons(QPainter* canvas);
    void DrawRemoveButton(QPainter* canvas);
    void DrawBottomButtons(QPainter* canvas);
    void DrawPhotoSummary(QPainter* canvas);
    void DrawDiscTagButton(QPainter* canvas);
    void DrawMainTitle(QPainter* canvas);
    void DrawReadyTitles(QPainter* canvas);
    void DrawMergeOption(QPainter* canvas);
    void DrawTitleCheck(QPainter* canvas);
    void DrawTitleLabel(QPainter* canvas);
    void DrawTitleTimes(QPainter* canvas);
    void DrawTitleAspect(QPainter* canvas);
    void DrawTitleLists(QPainter* canvas);
    void DrawTitleEditButton(QPainter* canvas);
    void DrawOnlineTitle(QPainter* canvas);
    void DrawOnlineDuration(QPainter* canvas);
    void DrawFormatText(QPainter* canvas);
    void DrawOnlineSize(QPainter* canvas);

    TCustomBarList& Row;
};
