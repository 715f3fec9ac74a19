#pragma once

#include "controls/CustomControl.h"
#include "controls/SkinProperty.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>

// Trim bar: a track over TotalTime, a highlighted range from BeginTime to EndTime with a draggable handle at
// each end (shown only on request) and a draggable marker at CurTime. The times are plain unsigned values in
// the caller's unit. The change signals fire only for the user's drags, and only while connected: a report
// nobody listens to does not even update its time.
class TMyTimerBar : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage TimerLeftPic READ TimerLeftPic WRITE SetTimerLeftPic)
    Q_PROPERTY(QImage TimerMiddlePic READ TimerMiddlePic WRITE SetTimerMiddlePic)
    Q_PROPERTY(QImage TimerRightPic READ TimerRightPic WRITE SetTimerRightPic)
    Q_PROPERTY(QImage SlotLeftPic READ SlotLeftPic WRITE SetSlotLeftPic)
    Q_PROPERTY(QImage SlotMiddlePic READ SlotMiddlePic WRITE SetSlotMiddlePic)
    Q_PROPERTY(QImage SlotRightPic READ SlotRightPic WRITE SetSlotRightPic)
    Q_PROPERTY(QImage BeginPic READ BeginPic WRITE SetBeginPic)
    Q_PROPERTY(QImage EndPic READ EndPic WRITE SetEndPic)
    Q_PROPERTY(QImage CurPic READ CurPic WRITE SetCurPic)
    Q_PROPERTY(uint TotalTime READ TotalTime WRITE SetTotalTime)
    Q_PROPERTY(uint BeginTime READ BeginTime WRITE SetBeginTime)
    Q_PROPERTY(uint EndTime READ EndTime WRITE SetEndTime)
    Q_PROPERTY(uint CurTime READ CurTime WRITE SetCurTime)

public:
    explicit TMyTimerBar(QWidget* parent = nullptr);

    VELT_SKIN_PROPERTY(QImage, TimerLeftPic, m_TimerLeftPic)
    VELT_SKIN_PROPERTY(QImage, TimerMiddlePic, m_TimerMiddlePic)
    VELT_SKIN_PROPERTY(QImage, TimerRightPic, m_TimerRightPic)
    VELT_SKIN_PROPERTY(QImage, SlotLeftPic, m_SlotLeftPic)
    VELT_SKIN_PROPERTY(QImage, SlotMiddlePic, m_SlotMiddlePic)
    VELT_SKIN_PROPERTY(QImage, SlotRightPic, m_SlotRightPic)
    VELT_SKIN_PROPERTY(QImage, BeginPic, m_BeginPic)
    VELT_SKIN_PROPERTY(QImage, EndPic, m_EndPic)
    VELT_SKIN_PROPERTY(QImage, CurPic, m_CurPic)

    uint32_t TotalTime() const { return m_totalTime; }
    uint32_t BeginTime() const { return m_beginTime; }
    uint32_t EndTime() const { return m_endTime; }
    uint32_t CurTime() const { return m_curTime; }
    // A range that reached the old total keeps reaching the new one.
    void SetTotalTime(uint32_t value);
    // Neither clamps nor fires a signal.
    void SetBeginTime(uint32_t value);
    void SetEndTime(uint32_t value);
    // Ignored while the user drags the marker; stored but not shown while a handle is dragged.
    void SetCurTime(uint32_t value);
    // Shows or hides the two handles; hiding resets the range to the whole track.
    void ShowTimerCtrlPoint(bool value);

signals:
    void OnBeginTimerChange(QWidget* Sender);
    void OnEndTimerChange(QWidget* Sender);
    void OnCurTimerChange(QWidget* Sender);

protected:
    void Paint(QPainter& canvas) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Horizontal and vertical extents of one part, right and bottom exclusive.
    struct Extent {
        int left = 0, top = 0, right = 0, bottom = 0;
        int width() const { return right - left; }
        bool contains(const QPoint& p) const
        {
            return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
        }
        QRect rect() const { return QRect(left, top, right - left, bottom - top); }
        void shift(int d)
        {
            left += d;
            right += d;
        }
    };

    void storeProperty(QImage& target, const QImage& value);
    int trackRight() const { return width() - m_margin; }
    int timeToX(uint32_t time, int offset = 0) const;
    uint32_t xToTime(int x) const;

    bool CalcRect();
    bool CalcSlotRect();
    bool CalcBeginPicRect();
    bool CalcEndPicRect();
    bool CalcTimerLeftPicRect();
    bool CalcTimerRightPicRect();
    bool CalcTimerMiddlePicRect();
    bool CalcCurPicRect();
    void MyResize();

    void DrawSlot(QPainter& canvas);
    void DrawTimer(QPainter& canvas);
    void DrawBeginEnd(QPainter& canvas);

    void SendBeginTimeChange();
    void SendEndTimeChange();
    void SendCurTimeChange();
    bool isConnected(void (TMyTimerBar::*signal)(QWidget*)) const;

    QImage m_TimerLeftPic, m_TimerMiddlePic, m_TimerRightPic;
    QImage m_SlotLeftPic, m_SlotMiddlePic, m_SlotRightPic;
    QImage m_BeginPic, m_EndPic, m_CurPic;
    int m_margin = 0;
    uint32_t m_totalTime = 100;
    uint32_t m_beginTime = 0;
    uint32_t m_endTime = 100;
    uint32_t m_curTime = 0;
    bool m_handlesShown = false;
    Extent m_timerLeft, m_timerMiddle, m_timerRight;
    Extent m_slotLeft, m_slotMiddle, m_slotRight;
    Extent m_begin, m_end, m_marker;
    bool m_pressed = false;
    bool m_overBegin = false;
    bool m_overEnd = false;
    bool m_overMarker = false;
    QPoint m_lastPoint;
};
