#pragma once

#include "controls/CustomControl.h"
#include "controls/SkinProperty.h"

#include <QImage>
#include <QRect>

// Horizontal seek and volume bar: a three-part track, a three-part fill up to Position, an optional buffer
// picture up to Position2 and a knob that the user drags or that jumps to a click on the track. A pixel is
// Width / Max units. User changes fire OnVolumeChange; changes made by code are silent.
class TMyMusicProgressBar : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Position2 READ Position2 WRITE SetPosition2)
    Q_PROPERTY(QImage BlockLeft READ BlockLeft WRITE SetBlockLeft)
    Q_PROPERTY(QImage BlockMid READ BlockMid WRITE SetBlockMid)
    Q_PROPERTY(QImage BlockRight READ BlockRight WRITE SetBlockRight)
    Q_PROPERTY(QImage BarLeft READ BarLeft WRITE SetBarLeft)
    Q_PROPERTY(QImage BarMid READ BarMid WRITE SetBarMid)
    Q_PROPERTY(QImage BarRight READ BarRight WRITE SetBarRight)
    Q_PROPERTY(QImage Buffer READ Buffer WRITE SetBuffer)
    Q_PROPERTY(QImage CirclePicture READ CirclePicture WRITE SetCirclePicture)

public:
    explicit TMyMusicProgressBar(QWidget* parent = nullptr);

    int Max() const { return m_max; }
    int Min() const { return m_min; }
    int Position() const { return m_position; }
    int Position2() const { return m_position2; }
    // Neither re-clamps the positions.
    void SetMax(int value);
    void SetMin(int value);
    // Clamps to [Min, Max]; an unchanged value does nothing.
    void SetPosition(int value);
    // Clamps to [Min, Max] and never below Position.
    void SetPosition2(int value);

    // Null pictures are ignored.
    VELT_SKIN_PROPERTY(QImage, BlockLeft, m_blockLeft)
    VELT_SKIN_PROPERTY(QImage, BlockMid, m_blockMid)
    VELT_SKIN_PROPERTY(QImage, BlockRight, m_blockRight)
    VELT_SKIN_PROPERTY(QImage, BarLeft, m_barLeft)
    VELT_SKIN_PROPERTY(QImage, BarMid, m_barMid)
    VELT_SKIN_PROPERTY(QImage, BarRight, m_barRight)
    VELT_SKIN_PROPERTY(QImage, Buffer, m_buffer)
    QImage CirclePicture() const { return m_circlePicture; }
    // The knob also gives the control its height.
    void SetCirclePicture(const QImage& value);

signals:
    void OnVolumeChange(QWidget* Sender);

protected:
    void Paint(QPainter& canvas) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void storeProperty(QImage& target, const QImage& value);
    // Units per pixel divisor (Width / Max); 0 when the bar has no width or no range.
    double pixelsPerUnit() const;

    int m_max = 100;
    int m_min = 0;
    int m_position = 0;
    int m_position2 = 0;
    bool m_dragging = false;
    QRect m_trackRect;
    QRect m_knobRect;
    QImage m_blockLeft;
    QImage m_blockMid;
    QImage m_blockRight;
    QImage m_barLeft;
    QImage m_barMid;
    QImage m_barRight;
    QImage m_buffer;
    QImage m_circlePicture;
};
