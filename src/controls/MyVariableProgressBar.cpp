/*
 * Turns a content height, a position or the mouse into one thumb rectangle and a content offset.
 * SetOwnerHeight sizes the thumb; SetPosition, track presses and drags move it through MoveThumb,
 * which derives the offset from the new top. Paint and the press and move handlers call PlaceThumb
 * first, so drawing and hit tests use the same rectangle. Position is written only by SetPosition;
 * the user's moves show in OwnerOffset and the signals.
 */
#include "controls/MyVariableProgressBar.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using SkinCanvas::rectLTRB;

namespace {
const int kMinThumbHeight = 16;
const QColor kBarOutline(0, 0, 0);

// Exclusive lower edge. QRect::bottom() is one less: a thumb at top 10 with height 50 gives 60
// here, but 59 there.
int barBottom(const QRect& r)
{
    return r.top() + r.height();
}

bool isEmptyThumb(const QRect& r)
{
    return r.top() == 0 && barBottom(r) == 0;
}
} // namespace

TMyVariableProgressBar::TMyVariableProgressBar(QWidget* parent)
    : TCustomControl(parent)
    , m_ownerHeight(height() + height() / 2)
{
    // Without tracking, Qt sends move events only while a button is held, and the hover pictures
    // would not react to a plain mouse move.
    setMouseTracking(true);
    // Visible from the start like the other controls of a window, also when the window is already shown; a
    // bar without a parent is not shown as a window of its own.
    if (parent)
        show();
}

void TMyVariableProgressBar::storeProperty(QImage& member, const QImage& value)
{
    if (value.isNull())
        return;
    member = value;
    update();
}

void TMyVariableProgressBar::SetTrackPiece(QImage& piece, const QImage& value)
{
    if (value.isNull())
        return;
    // Only the width follows the picture, so the piece set last decides it.
    resize(value.width(), height());
    piece = value;
    update();
}

void TMyVariableProgressBar::SetBlockTop(const QImage& value)
{
    SetTrackPiece(m_BlockTop, value);
}

void TMyVariableProgressBar::SetBlockMid(const QImage& value)
{
    SetTrackPiece(m_BlockMid, value);
}

void TMyVariableProgressBar::SetBlockBottom(const QImage& value)
{
    SetTrackPiece(m_BlockBottom, value);
}

void TMyVariableProgressBar::SetMax(int value)
{
    m_max = value;
    update();
}

void TMyVariableProgressBar::SetMin(int value)
{
    m_min = value;
    update();
}

// The inner max keeps the upper bound from dropping below the lower one, which std::clamp does not
// allow. With height 200 and a thumb of 50, top stays within 0 to 150.
int TMyVariableProgressBar::ClampTop(int top) const
{
    // A thumb taller than the control stays at the top.
    return std::clamp(top, 0, std::max(0, height() - m_thumbHeight));
}

// Expects a top that the caller has already clamped, and emits nothing itself. The offset scales
// top from control to content pixels: top 50 in a height of 200 with 800 pixels of content gives
// 200.
void TMyVariableProgressBar::MoveThumb(int top)
{
    m_thumb = rectLTRB(m_thumb.left(), top, m_thumb.left() + m_thumb.width(), top + m_thumbHeight);
    m_ownerOffset = height() > 0 ? top * m_ownerHeight / height() : 0;
    update();
}

void TMyVariableProgressBar::SetOwnerHeight(int value)
{
    m_ownerHeight = value;
    if (value <= 0) {
        // No content to show: no thumb.
        m_thumbHeight = 0;
        m_thumb = QRect();
        m_ownerOffset = 0;
        update();
        return;
    }
    const int H = height();
    // With H = 200, content of 800 gives a thumb of 50, while content of 4000 would give 10 and is
    // raised to 16. The double keeps H * H from overflowing an int.
    m_thumbHeight = std::max(kMinThumbHeight, int(double(H) * H / value));
    // The top is kept unless the resized thumb would reach past the lower end.
    const int top = m_thumb.top() + m_thumbHeight > H ? ClampTop(H - m_thumbHeight) : m_thumb.top();
    m_thumb = rectLTRB(m_thumb.left(), top, width(), top + m_thumbHeight);
    m_ownerOffset = H > 0 ? top * m_ownerHeight / H : 0;
    update();
}

// The value is stored even when the content fits and no thumb moves. Set OwnerHeight first,
// because the clamp depends on the thumb height. For Min 0, Max 100, height 200 and a thumb of 50,
// position 50 gives top 100, and position 90 gives 180, cut to 150.
void TMyVariableProgressBar::SetPosition(int value)
{
    m_position = value > m_max ? m_max : value < m_min ? m_min : value;
    const int H = height();
    if (H >= m_ownerHeight)
        return;
    // An empty range leaves the thumb at the top.
    const int top = m_max > m_min ? ClampTop(int((m_position - m_min) * (double(H) / (m_max - m_min)))) : 0;
    if (top != m_thumb.top())
        MoveThumb(top);
}

bool TMyVariableProgressBar::HasTrack() const
{
    return !m_BlockTop.isNull() && !m_BlockMid.isNull() && !m_BlockBottom.isNull();
}

bool TMyVariableProgressBar::ShowsThumb() const
{
    return height() < m_ownerHeight && !m_BarTop.isNull() && !m_BarMid.isNull() && !m_BarBottom.isNull();
}

void TMyVariableProgressBar::PlaceThumb()
{
    if (!HasTrack())
        return;
    if (!ShowsThumb()) {
        m_thumb = QRect();
        m_ownerOffset = 0;
    } else if (isEmptyThumb(m_thumb)) {
        m_thumb = rect();
    }
}

void TMyVariableProgressBar::Paint(QPainter& canvas)
{
    PlaceThumb();
    DrawParentBackground(canvas, this);
    canvas.setBrush(Qt::NoBrush);
    const QRect client = rect();
    const int H = height();
    if (!HasTrack()) {
        SkinCanvas::drawRectangle(canvas, client, kBarOutline, QColor());
        return;
    }
    SkinCanvas::stretchDraw(canvas, rectLTRB(0, 0, client.width(), m_BlockTop.height()), m_BlockTop);
    SkinCanvas::stretchDraw(
        canvas, rectLTRB(0, m_BlockTop.height(), client.width(), H - m_BlockBottom.height()), m_BlockMid);
    SkinCanvas::stretchDraw(canvas, rectLTRB(0, H - m_BlockBottom.height(), client.width(), H), m_BlockBottom);
    if (!ShowsThumb())
        return;
    // Hovering swaps only the pictures; the part heights below still come from the normal set, so
    // the layout does not jump.
    const QImage& top = m_mouseOn ? m_BarTopSel : m_BarTop;
    const QImage& mid = m_mouseOn ? m_BarMidSel : m_BarMid;
    const QImage& bottom = m_mouseOn ? m_BarBottomSel : m_BarBottom;
    const int left = m_thumb.left();
    const int right = m_thumb.left() + m_thumb.width();
    const int thumbTop = m_thumb.top();
    SkinCanvas::stretchDraw(canvas, rectLTRB(left, thumbTop, right, thumbTop + m_BarTop.height()), top);
    SkinCanvas::stretchDraw(canvas,
        rectLTRB(left, thumbTop + m_BarTop.height(), right, thumbTop + m_thumbHeight - m_BarBottom.height()), mid);
    SkinCanvas::stretchDraw(
        canvas, rectLTRB(left, barBottom(m_thumb) - m_BarBottom.height(), right, barBottom(m_thumb)), bottom);
}

void TMyVariableProgressBar::mousePressEvent(QMouseEvent* event)
{
    PlaceThumb();
    if (event->button() != Qt::LeftButton || isEmptyThumb(m_thumb))
        return;
    setFocus();
    const QPoint point = event->position().toPoint();
    if (m_thumb.contains(point)) {
        m_lastPoint = point;
        m_dragging = true;
        return;
    }
    if (!rect().contains(point))
        return;
    // A press beside the thumb at its own height leaves target unchanged and so does nothing. With
    // top 30 and a thumb of 50, a press above gives -20, clamped to 0.
    int target = m_thumb.top();
    if (point.y() < m_thumb.top())
        target = m_thumb.top() - m_thumbHeight;
    else if (point.y() >= barBottom(m_thumb))
        target = m_thumb.top() + m_thumbHeight;
    target = ClampTop(target);
    if (target == m_thumb.top())
        return;
    MoveThumb(target);
    emit MyOnBlockMouseDown(this);
}

void TMyVariableProgressBar::mouseMoveEvent(QMouseEvent* event)
{
    PlaceThumb();
    const QPoint point = event->position().toPoint();
    const bool over = m_thumb.contains(point);
    if (over != m_mouseOn) {
        m_mouseOn = over;
        update();
    }
    if (!m_dragging || point.y() == m_lastPoint.y())
        return;
    // Moves the thumb by the pointer's travel since the last recorded point. When the thumb
    // already rests against an end, that point is not advanced, so the thumb stays until the
    // pointer comes back past it.
    const int target = ClampTop(point.y() + m_thumb.top() - m_lastPoint.y());
    if (target == m_thumb.top())
        return;
    MoveThumb(target);
    m_lastPoint = point;
    emit MyOnBlockMouseMove(this);
}

void TMyVariableProgressBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The signal below follows a left release even when no drag was under way.
    m_dragging = false;
    emit MyOnBlockMouseUp(this);
}

void TMyVariableProgressBar::leaveEvent(QEvent*)
{
    // No move event reports the pointer once it is outside, so the highlight is cleared here.
    m_mouseOn = false;
    update();
}
