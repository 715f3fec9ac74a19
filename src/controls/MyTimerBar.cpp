/*
 * Shows a time track with a marker for the current time and two handles for a begin and an end
 * time, all of which can be dragged. Setters go from a time to a rectangle through timeToX; a drag
 * shifts the rectangles first, and the Send methods then derive the time from them through
 * xToTime. The rectangles build on each other, so they are computed in the order slot, handles,
 * fill ends, fill middle and marker. Hovering decides which part a later press will drag.
 */
#include "controls/MyTimerBar.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

TMyTimerBar::TMyTimerBar(QWidget* parent)
    : TCustomControl(parent)
{
    // Without tracking, moves arrive only while a button is held, and the hover flags that choose
    // the dragged part would not be set before the press.
    setMouseTracking(true);
}

void TMyTimerBar::storeProperty(QImage& target, const QImage& value)
{
    target = value;
    // The margin and the rectangles depend on the picture sizes, so a new picture means a new
    // layout.
    CalcRect();
    update();
}

// With a margin of 10, a track end of 210 and a total of 1000, time 250 gives 250 * 200 / 1000 +
// 10 = 60. The offset moves the result left, which lets the marker be centred on its time.
int TMyTimerBar::timeToX(uint32_t time, int offset) const
{
    // A bar without a total shows every time at the start of the track.
    const double position = m_totalTime != 0 ? double(time) * (trackRight() - m_margin) / m_totalTime : 0.0;
    return int(position + m_margin - offset);
}

uint32_t TMyTimerBar::xToTime(int x) const
{
    const int length = trackRight() - m_margin;
    if (length == 0)
        return 0;
    const double time = double(m_totalTime) * (x - m_margin) / length;
    // The reverse of timeToX: in the same example x 60 gives 1000 * 50 / 200 = 250. Going through
    // int64_t matters for an x left of the margin, because converting a negative double straight
    // to an unsigned type is undefined.
    return static_cast<uint32_t>(static_cast<int64_t>(time));
}

void TMyTimerBar::SetTotalTime(uint32_t value)
{
    // An end time that sits at the total moves along with it: 1000 of 1000 becomes 2000 of 2000,
    // while an end of 600 stays.
    if (m_endTime == m_totalTime)
        m_endTime = value;
    m_totalTime = value;
    CalcRect();
    update();
}

void TMyTimerBar::SetBeginTime(uint32_t value)
{
    m_beginTime = value;
    // The left fill piece starts at the handle's right edge and the middle starts where that piece
    // ends, so these three calls must keep their order.
    CalcBeginPicRect();
    CalcTimerLeftPicRect();
    CalcTimerMiddlePicRect();
    update();
}

void TMyTimerBar::SetEndTime(uint32_t value)
{
    m_endTime = value;
    CalcEndPicRect();
    CalcTimerRightPicRect();
    CalcTimerMiddlePicRect();
    update();
}

void TMyTimerBar::SetCurTime(uint32_t value)
{
    // While the user drags the marker, times set from outside are dropped, or it would jump away
    // from the mouse. During a handle drag the time is stored but the marker is not moved.
    if (m_pressed && m_overMarker)
        return;
    m_curTime = value;
    if (m_pressed && (m_overBegin || m_overEnd))
        return;
    CalcCurPicRect();
    update();
}

void TMyTimerBar::ShowTimerCtrlPoint(bool value)
{
    m_handlesShown = value;
    // Moves refresh these flags only while the handles are shown, so a flag left set would let a
    // hidden handle still be dragged.
    m_overBegin = false;
    m_overEnd = false;
    // Hiding the handles also gives up the selection: the range returns to the full length, and no
    // signal is sent.
    if (!value) {
        SetBeginTime(0);
        SetEndTime(m_totalTime);
        CalcBeginPicRect();
        CalcEndPicRect();
    }
    update();
}

bool TMyTimerBar::CalcRect()
{
    // The chain stops at the first step that fails, for instance on a null picture, and the
    // vertical edges below are then left alone too. Each call of storeProperty tries again, so the
    // layout completes once the last picture is in place.
    if (!CalcSlotRect() || !CalcBeginPicRect() || !CalcEndPicRect() || !CalcTimerLeftPicRect()
        || !CalcTimerRightPicRect() || !CalcTimerMiddlePicRect() || !CalcCurPicRect())
        return false;
    const int H = height();
    m_slotLeft.top = m_slotMiddle.top = m_slotRight.top = 0;
    m_slotLeft.bottom = m_SlotLeftPic.height();
    m_slotMiddle.bottom = m_SlotMiddlePic.height();
    m_slotRight.bottom = m_SlotRightPic.height();
    m_begin.top = H - m_BeginPic.height();
    m_begin.bottom = H;
    m_end.top = H - m_EndPic.height();
    m_end.bottom = H;
    m_timerLeft.top = m_timerMiddle.top = m_timerRight.top = 0;
    m_timerLeft.bottom = m_TimerLeftPic.height();
    m_timerMiddle.bottom = m_TimerMiddlePic.height();
    m_timerRight.bottom = m_TimerRightPic.height();
    m_marker.top = 0;
    m_marker.bottom = m_CurPic.height();
    return true;
}

bool TMyTimerBar::CalcSlotRect()
{
    if (m_SlotLeftPic.isNull() || m_SlotMiddlePic.isNull() || m_SlotRightPic.isNull() || m_CurPic.isNull()
        || m_BeginPic.isNull())
        return false;
    // The margin leaves room at time 0 for the whole begin handle and for the left half of the
    // marker. A marker 16 wide and a handle 10 wide give 10: the handle then covers 0 to 10 and
    // the marker starts at 2.
    m_margin = m_CurPic.width() / 2 > m_BeginPic.width() ? m_CurPic.width() / 2 : m_BeginPic.width();
    const int R = trackRight();
    m_slotLeft.left = m_margin;
    m_slotLeft.right = m_margin + m_SlotLeftPic.width();
    m_slotRight.left = R - m_SlotRightPic.width();
    m_slotRight.right = R;
    m_slotMiddle.left = m_slotLeft.right;
    m_slotMiddle.right = m_slotRight.left;
    return true;
}

bool TMyTimerBar::CalcBeginPicRect()
{
    if (m_BeginPic.isNull() || m_slotLeft.width() == 0)
        return false;
    // The begin handle lies left of its time and the end handle right of it, so their facing edges
    // bound the selection.
    m_begin.right = timeToX(m_beginTime);
    m_begin.left = m_begin.right - m_BeginPic.width();
    return true;
}

bool TMyTimerBar::CalcEndPicRect()
{
    if (m_EndPic.isNull() || m_slotLeft.width() == 0)
        return false;
    m_end.left = timeToX(m_endTime);
    m_end.right = m_end.left + m_EndPic.width();
    return true;
}

bool TMyTimerBar::CalcTimerLeftPicRect()
{
    if (m_TimerLeftPic.isNull() || m_begin.width() == 0)
        return false;
    m_timerLeft.left = m_begin.right;
    m_timerLeft.right = m_timerLeft.left + m_TimerLeftPic.width();
    return true;
}

bool TMyTimerBar::CalcTimerRightPicRect()
{
    if (m_TimerRightPic.isNull() || m_end.width() == 0)
        return false;
    m_timerRight.right = m_end.left;
    m_timerRight.left = m_timerRight.right - m_TimerRightPic.width();
    return true;
}

bool TMyTimerBar::CalcTimerMiddlePicRect()
{
    if (m_TimerMiddlePic.isNull() || m_timerLeft.width() == 0 || m_timerRight.width() == 0)
        return false;
    m_timerMiddle.left = m_timerLeft.right;
    m_timerMiddle.right = m_timerRight.left;
    return true;
}

bool TMyTimerBar::CalcCurPicRect()
{
    if (m_CurPic.isNull() || m_slotLeft.width() == 0)
        return false;
    m_marker.left = timeToX(m_curTime, m_CurPic.width() / 2);
    m_marker.right = m_marker.left + m_CurPic.width();
    return true;
}

void TMyTimerBar::MyResize()
{
    CalcRect();
    update();
}

void TMyTimerBar::resizeEvent(QResizeEvent* event)
{
    MyResize();
    TCustomControl::resizeEvent(event);
}

void TMyTimerBar::Paint(QPainter& canvas)
{
    DrawParentBackground(canvas, this);
    // Painted from back to front: the marker comes last and stays visible over the handles.
    DrawSlot(canvas);
    DrawTimer(canvas);
    DrawBeginEnd(canvas);
}

void TMyTimerBar::DrawSlot(QPainter& canvas)
{
    if (m_SlotLeftPic.isNull() || m_SlotMiddlePic.isNull() || m_SlotRightPic.isNull())
        return;
    SkinCanvas::stretchDraw(canvas, m_slotLeft.rect(), m_SlotLeftPic);
    SkinCanvas::stretchDraw(canvas, m_slotMiddle.rect(), m_SlotMiddlePic);
    SkinCanvas::stretchDraw(canvas, m_slotRight.rect(), m_SlotRightPic);
}

void TMyTimerBar::DrawTimer(QPainter& canvas)
{
    if (m_TimerLeftPic.isNull() || m_TimerMiddlePic.isNull() || m_TimerRightPic.isNull())
        return;
    SkinCanvas::stretchDraw(canvas, m_timerLeft.rect(), m_TimerLeftPic);
    SkinCanvas::stretchDraw(canvas, m_timerMiddle.rect(), m_TimerMiddlePic);
    SkinCanvas::stretchDraw(canvas, m_timerRight.rect(), m_TimerRightPic);
}

void TMyTimerBar::DrawBeginEnd(QPainter& canvas)
{
    if (m_BeginPic.isNull() || m_EndPic.isNull())
        return;
    if (m_handlesShown) {
        SkinCanvas::stretchDraw(canvas, m_begin.rect(), m_BeginPic);
        SkinCanvas::stretchDraw(canvas, m_end.rect(), m_EndPic);
    }
    SkinCanvas::stretchDraw(canvas, m_marker.rect(), m_CurPic);
}

void TMyTimerBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void TMyTimerBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // The flags change only while no button is held, so a drag keeps its part even when the
    // pointer leaves it.
    if (!m_pressed) {
        if (m_handlesShown) {
            m_overBegin = m_begin.contains(point);
            m_overEnd = m_end.contains(point);
        }
        m_overMarker = m_marker.contains(point);
        if (m_overBegin || m_overEnd || m_overMarker)
            setCursor(Qt::SizeHorCursor);
        else
            unsetCursor();
        m_lastPoint = point;
        return;
    }

    const int dx = point.x() - m_lastPoint.x();
    if (dx == 0)
        return;
    const int R = trackRight();
    if (m_overBegin) {
        // The begin handle stops at the end handle and at the margin. With its edge at 100 and the
        // end at 105, a move of 8 is cut to 5.
        int d = m_begin.right + dx < m_end.left ? dx : m_end.left - m_begin.right;
        if (m_begin.right + dx < m_margin)
            d = m_margin - m_begin.right;
        // At a limit m_lastPoint stays unchanged, so the handle moves back only after the pointer
        // has returned past that point.
        if (d == 0)
            return;
        m_begin.shift(d);
        m_timerLeft.shift(d);
        // Only one edge of the middle moves, stretching it between the two fill ends.
        m_timerMiddle.left += d;
        update();
        SendBeginTimeChange();
    } else if (m_overEnd) {
        int d = m_begin.right < m_end.left + dx ? dx : m_begin.right - m_end.left;
        if (m_end.left + dx > R)
            d = R - m_end.left;
        if (d == 0)
            return;
        m_end.shift(d);
        m_timerRight.shift(d);
        m_timerMiddle.right += d;
        update();
        SendEndTimeChange();
    } else if (m_overMarker) {
        // The marker is limited by its centre, so it may stick out half its width beyond either
        // end of the track.
        const int h = m_marker.width() / 2;
        int d = dx;
        if (m_marker.left + dx < m_margin - h)
            d = m_margin - h - m_marker.left;
        if (m_marker.right + dx > R + h)
            d = R + h - m_marker.right;
        if (d == 0)
            return;
        m_marker.shift(d);
        update();
        SendCurTimeChange();
    }
    m_lastPoint = point;
}

void TMyTimerBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    if (m_overBegin)
        SendBeginTimeChange();
    else if (m_overEnd)
        SendEndTimeChange();
    else if (m_overMarker)
        SendCurTimeChange();
}

bool TMyTimerBar::isConnected(void (TMyTimerBar::*signal)(QWidget*)) const
{
    // The Send methods stop here when the signal has no receiver, and the stored time then keeps
    // its value.
    return isSignalConnected(QMetaMethod::fromSignal(signal));
}

void TMyTimerBar::SendBeginTimeChange()
{
    if (!isConnected(&TMyTimerBar::OnBeginTimerChange))
        return;
    // At the very start the time is set to exactly 0, and pushing on against the margin sends no
    // repeated signals.
    if (m_begin.right == m_margin) {
        if (m_beginTime == 0)
            return;
        m_beginTime = 0;
    } else {
        m_beginTime = xToTime(m_begin.right);
    }
    emit OnBeginTimerChange(this);
}

void TMyTimerBar::SendEndTimeChange()
{
    if (!isConnected(&TMyTimerBar::OnEndTimerChange))
        return;
    if (m_end.left == trackRight()) {
        if (m_endTime == m_totalTime)
            return;
        m_endTime = m_totalTime;
    } else {
        m_endTime = xToTime(m_end.left);
    }
    emit OnEndTimerChange(this);
}

void TMyTimerBar::SendCurTimeChange()
{
    if (!isConnected(&TMyTimerBar::OnCurTimerChange))
        return;
    // Both ends use the same limits as the drag in mouseMoveEvent, so a marker stopped there gives
    // exactly 0 or the total.
    const int h = m_marker.width() / 2;
    if (m_marker.left == m_margin - h)
        m_curTime = 0;
    else if (m_marker.right == trackRight() + h)
        m_curTime = m_totalTime;
    else
        m_curTime = xToTime(m_marker.left + h);
    emit OnCurTimerChange(this);
}
