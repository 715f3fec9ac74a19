/*
 * Draws a horizontal bar from skin pictures and turns presses and drags on it into a position.
 * Painting also records where the track and the knob lie, and the mouse handlers test against
 * those rectangles, so hits follow the last painted state. Pixels and values are converted with
 * one scale in both directions. User input goes through SetPosition, which clamps it, before the
 * signal is sent.
 */
#include "controls/MyMusicProgressBar.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TMyMusicProgressBar::TMyMusicProgressBar(QWidget* parent)
    : TCustomControl(parent)
{
}

void TMyMusicProgressBar::SetMax(int value)
{
    m_max = value;
    update();
}

void TMyMusicProgressBar::SetMin(int value)
{
    m_min = value;
    update();
}

void TMyMusicProgressBar::SetPosition(int value)
{
    const int clamped = value > m_max ? m_max : value < m_min ? m_min : value;
    if (clamped == m_position)
        return;
    m_position = clamped;
    update();
}

void TMyMusicProgressBar::SetPosition2(int value)
{
    int clamped = value > m_max ? m_max : value < m_min ? m_min : value;
    // With a range of 0 to 100 and Position 40, a value of 20 is raised to 40 and 130 is cut to
    // 100.
    if (clamped < m_position)
        clamped = m_position;
    m_position2 = clamped;
    update();
}

void TMyMusicProgressBar::storeProperty(QImage& target, const QImage& value)
{
    if (value.isNull())
        return;
    target = value;
    update();
}

void TMyMusicProgressBar::SetCirclePicture(const QImage& value)
{
    if (value.isNull())
        return;
    resize(width(), value.height());
    storeProperty(m_circlePicture, value);
}

double TMyMusicProgressBar::pixelsPerUnit() const
{
    // A width of 300 and a Max of 100 give 3.0 pixels per unit, so position 40 ends at x 120. Min
    // plays no part in the scale.
    return m_max != 0 ? double(width()) / m_max : 0.0;
}

void TMyMusicProgressBar::Paint(QPainter& canvas)
{
    DrawParentBackground(canvas, this);
    const int W = width();
    const int H = height();
    // This return leaves the track and knob rectangles as they were. On a bar that has never been
    // painted with its track pictures both are empty, so no click hits them.
    if (m_blockLeft.isNull() || m_blockMid.isNull() || m_blockRight.isNull()) {
        SkinCanvas::drawDefaultRectangle(canvas, rect());
        return;
    }
    int top = (H - m_blockLeft.height()) / 2;
    int bottom = H - top;
    m_trackRect = SkinCanvas::rectLTRB(0, top, W, bottom);
    SkinCanvas::stretchDraw(canvas, SkinCanvas::rectLTRB(0, top, m_blockLeft.width(), bottom), m_blockLeft);
    SkinCanvas::stretchDraw(
        canvas, SkinCanvas::rectLTRB(m_blockLeft.width(), top, W - m_blockRight.width(), bottom), m_blockMid);
    SkinCanvas::stretchDraw(canvas, SkinCanvas::rectLTRB(W - m_blockRight.width(), top, W, bottom), m_blockRight);

    // Without a range or a width the bar shows its empty state: no fill, knob at the left.
    const double scale = pixelsPerUnit();
    const int fillX = int(double(m_position) * scale);

    if (!m_buffer.isNull())
        SkinCanvas::stretchDraw(canvas, SkinCanvas::rectLTRB(0, 0, int(double(m_position2) * scale), H), m_buffer);

    // The fill needs more room than its three pieces take at their own widths, which keeps the
    // stretched middle from getting a zero or negative width. Pieces of 4, 10 and 4 pixels appear
    // from a fill end of 19.
    if (!m_barLeft.isNull() && !m_barMid.isNull() && !m_barRight.isNull()
        && m_barLeft.width() + m_barMid.width() + m_barRight.width() < fillX) {
        top = (H - m_barLeft.height()) / 2;
        bottom = H - top;
        SkinCanvas::stretchDraw(canvas, SkinCanvas::rectLTRB(0, top, m_barLeft.width(), bottom), m_barLeft);
        SkinCanvas::stretchDraw(
            canvas, SkinCanvas::rectLTRB(m_barLeft.width(), top, fillX - m_barRight.width(), bottom), m_barMid);
        SkinCanvas::stretchDraw(
            canvas, SkinCanvas::rectLTRB(fillX - m_barRight.width(), top, fillX, bottom), m_barRight);
    }

    if (!m_circlePicture.isNull()) {
        // The knob is centred on the fill's end but kept inside the bar: with a width of 300, a
        // knob of 20 and a fill end of 295, x would be 285 and is limited to 280.
        int x = fillX - m_circlePicture.width() / 2;
        x = x <= 0 ? 0 : std::min(x, W - m_circlePicture.width());
        m_knobRect = SkinCanvas::rectLTRB(x, 0, x + m_circlePicture.width(), H);
        SkinCanvas::stretchDraw(canvas, m_knobRect, m_circlePicture);
    }
}

void TMyMusicProgressBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    // Grabbing the knob changes nothing yet; the value follows with the first move.
    if (m_knobRect.contains(point)) {
        m_dragging = true;
        return;
    }
    const double scale = pixelsPerUnit();
    if (!m_trackRect.contains(point) || scale == 0.0)
        return;
    SetPosition(int(point.x() / scale));
    emit OnVolumeChange(this);
}

void TMyMusicProgressBar::mouseMoveEvent(QMouseEvent* event)
{
    const double scale = pixelsPerUnit();
    if (!m_dragging || scale == 0.0)
        return;
    const int value = int(event->position().toPoint().x() / scale);
    // Neighbouring pixels can give the same value. At 3 pixels per unit x 120 to 122 all mean 40,
    // and only the first of them sends the signal.
    if (value == m_position)
        return;
    SetPosition(value);
    emit OnVolumeChange(this);
}

void TMyMusicProgressBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}
