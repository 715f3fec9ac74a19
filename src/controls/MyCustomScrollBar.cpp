/*
 * Draws a vertical slider and converts between its position and the block's place on the bar.
 * Paint computes m_blockRect from the position, and the mouse handlers test against that
 * rectangle, so hits refer to the block as last painted. A drag applies the reverse conversion and
 * goes through SetPosition, which clamps, signals and repaints just as for a call from outside.
 */
#include "controls/MyCustomScrollBar.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QMouseEvent>
#include <QPainter>

TMyCustomScrollBar::TMyCustomScrollBar(QWidget* parent)
    : TCustomControl(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and the block would not light
    // up under the mouse.
    setMouseTracking(true);
}

void TMyCustomScrollBar::SetBar(const QImage& value)
{
    // An equal cache key means the same image contents, so the control keeps its current size.
    if (!value.isNull() && value.cacheKey() == m_bar.cacheKey())
        return;
    m_bar = value;
    resize(m_bar.width(), m_bar.height());
    update();
}

void TMyCustomScrollBar::SetBlockNormal(const QImage& value)
{
    m_blockNormal = value;
    update();
}

void TMyCustomScrollBar::SetBlockMouseOn(const QImage& value)
{
    m_blockMouseOn = value;
    update();
}

void TMyCustomScrollBar::SetTransparent(bool value)
{
    m_transparent = value;
    update();
}

void TMyCustomScrollBar::SetPosition(int value)
{
    if (value >= m_maximum)
        m_position = m_maximum;
    else if (value <= m_minimum)
        m_position = m_minimum;
    else
        m_position = value;
    // A slot that calls SetPosition on this same bar without a condition would recurse endlessly,
    // as the signal also fires for an unchanged value.
    emit OnCurValueChange(this);
    update();
}

void TMyCustomScrollBar::Paint(QPainter& canvas)
{
    if (m_transparent)
        DrawParentBackground(canvas, this);
    if (!m_bar.isNull())
        SkinCanvas::stretchDraw(canvas, rect(), m_bar, m_transparent);
    else
        SkinCanvas::drawDefaultRectangle(canvas, rect());

    const int range = m_maximum - m_minimum;
    if (!m_blockNormal.isNull() && !m_blockMouseOn.isNull()) {
        // A 220 pixel bar with a 20 pixel block leaves 200 to travel, so position 25 puts the
        // block at 50.
        const int travel = m_bar.height() - m_blockNormal.height();
        const double scale = double(travel) / range;
        const int left = (m_bar.width() - m_blockNormal.width()) / 2;
        const int top = int(double(m_position) * scale);
        m_blockRect = QRect(left, top, m_blockNormal.width(), m_blockNormal.height());
        SkinCanvas::stretchDraw(
            canvas, m_blockRect, m_mouseOverBlock || m_dragging ? m_blockMouseOn : m_blockNormal, m_transparent);
        return;
    }
    // Without both block pictures the block is a tenth of the height: at height 200 it travels
    // 180, and position 50 puts it at 90.
    const float travel = static_cast<float>(height() * 0.1 * 9);
    const double scale = double(travel) / range;
    const int top = int(double(m_position) * scale);
    m_blockRect = SkinCanvas::rectLTRB(0, top, width(), top + height() / 10);
    SkinCanvas::drawDefaultRectangle(canvas, m_blockRect);
}

void TMyCustomScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    m_lastPoint = point;
    m_dragging = m_blockRect.contains(point);
    // Remembering where the block was gripped keeps it from jumping to the mouse on the first
    // move.
    if (m_dragging)
        m_grabOffset = point.y() - m_blockRect.top();
    update();
}

void TMyCustomScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    m_mouseOverBlock = m_blockRect.contains(point);
    if (m_dragging) {
        if (point.y() == m_lastPoint.y())
            return;
        const int travel = !m_bar.isNull() || !m_blockNormal.isNull() ? m_bar.height() - m_blockNormal.height()
                                                                      : (height() / 10) * 9;
        // A block as tall as the bar (or taller) cannot travel: the drag leaves the position alone.
        if (travel > 0) {
            // The reverse of Paint: with 200 to travel, a mouse at 65 gripping the block at 15
            // gives 50 * 0.5 = 25. SetPosition clamps results beyond either end.
            const double scale = double(m_maximum - m_minimum) / travel;
            SetPosition(int(double(point.y() - m_grabOffset) * scale));
        }
        m_lastPoint = point;
    }
    update();
}

void TMyCustomScrollBar::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
    update();
}

void TMyCustomScrollBar::leaveEvent(QEvent*)
{
    m_mouseOverBlock = false;
    update();
}
