#pragma once

#include "controls/CustomControl.h"
#include "controls/SkinProperty.h"

#include <QImage>
#include <QPoint>
#include <QRect>

// Vertical scroll bar for content OwnerHeight pixels tall: a three-part track and a three-part thumb whose
// height is the share of the content that the control's height shows. The thumb is dragged, the track
// pages by one thumb height, and Position (Min to Max) places the thumb from code. OwnerOffset is the
// content's scroll offset that the thumb stands for.
class TMyVariableProgressBar : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage BlockTop READ BlockTop WRITE SetBlockTop)
    Q_PROPERTY(QImage BlockMid READ BlockMid WRITE SetBlockMid)
    Q_PROPERTY(QImage BlockBottom READ BlockBottom WRITE SetBlockBottom)
    Q_PROPERTY(QImage BarTop READ BarTop WRITE SetBarTop)
    Q_PROPERTY(QImage BarMid READ BarMid WRITE SetBarMid)
    Q_PROPERTY(QImage BarBottom READ BarBottom WRITE SetBarBottom)
    Q_PROPERTY(QImage BarTopSel READ BarTopSel WRITE SetBarTopSel)
    Q_PROPERTY(QImage BarMidSel READ BarMidSel WRITE SetBarMidSel)
    Q_PROPERTY(QImage BarBottomSel READ BarBottomSel WRITE SetBarBottomSel)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int OwnerHeight READ OwnerHeight WRITE SetOwnerHeight)

public:
    explicit TMyVariableProgressBar(QWidget* parent = nullptr);

    QImage BlockTop() const { return m_BlockTop; }
    QImage BlockMid() const { return m_BlockMid; }
    QImage BlockBottom() const { return m_BlockBottom; }
    // The track pieces also give the control their width; a null picture is ignored.
    void SetBlockTop(const QImage& value);
    void SetBlockMid(const QImage& value);
    void SetBlockBottom(const QImage& value);

    VELT_SKIN_PROPERTY(QImage, BarTop, m_BarTop)
    VELT_SKIN_PROPERTY(QImage, BarMid, m_BarMid)
    VELT_SKIN_PROPERTY(QImage, BarBottom, m_BarBottom)
    VELT_SKIN_PROPERTY(QImage, BarTopSel, m_BarTopSel)
    VELT_SKIN_PROPERTY(QImage, BarMidSel, m_BarMidSel)
    VELT_SKIN_PROPERTY(QImage, BarBottomSel, m_BarBottomSel)

    int Max() const { return m_max; }
    int Min() const { return m_min; }
    void SetMax(int value);
    void SetMin(int value);
    int Position() const { return m_position; }
    // Clamps to Min..Max and moves the thumb to the matching place; fires nothing.
    void SetPosition(int value);
    int OwnerHeight() const { return m_ownerHeight; }
    // Sizes the thumb (never below 16 pixels) and keeps it inside the control.
    void SetOwnerHeight(int value);

    int OwnerOffset() const { return m_ownerOffset; }
    QRect ThumbRect() const { return m_thumb; }

signals:
    // The thumb moved after a press on the track.
    void MyOnBlockMouseDown(QObject* Sender);
    // The left button was released.
    void MyOnBlockMouseUp(QObject* Sender);
    // The thumb moved while dragged.
    void MyOnBlockMouseMove(QObject* Sender);

protected:
    void Paint(QPainter& canvas) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // A null picture is ignored.
    void storeProperty(QImage& member, const QImage& value);
    void SetTrackPiece(QImage& piece, const QImage& value);
    bool HasTrack() const;
    bool ShowsThumb() const;
    // The thumb as painting finds it: the whole client area when it is still empty, nothing while the
    // content fits or the thumb pictures are missing.
    void PlaceThumb();
    int ClampTop(int top) const;
    void MoveThumb(int top);

    bool m_dragging = false;
    bool m_mouseOn = false;
    QRect m_thumb;
    QPoint m_lastPoint;
    int m_thumbHeight = 0;
    int m_ownerOffset = 0;
    QImage m_BlockTop, m_BlockMid, m_BlockBottom;
    QImage m_BarTop, m_BarMid, m_BarBottom, m_BarTopSel, m_BarMidSel, m_BarBottomSel;
    int m_max = 100;
    int m_min = 0;
    int m_position = 0;
    int m_ownerHeight = 0;
};
