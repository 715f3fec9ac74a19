#pragma once

#include "controls/CustomControl.h"

#include <QImage>
#include <QPoint>
#include <QRect>

// Vertical slider over a fixed range 0 to 100: a bar picture with a block that the user drags. Windows map
// the position to their own scroll offset in OnCurValueChange and move the block with SetPosition.
class TMyCustomScrollBar : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage Bar READ Bar WRITE SetBar)
    Q_PROPERTY(QImage BlockNormal READ BlockNormal WRITE SetBlockNormal)
    Q_PROPERTY(QImage BlockMouseOn READ BlockMouseOn WRITE SetBlockMouseOn)
    Q_PROPERTY(int Position READ GetPosition WRITE SetPosition)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    explicit TMyCustomScrollBar(QWidget* parent = nullptr);

    QImage Bar() const { return m_bar; }
    QImage BlockNormal() const { return m_blockNormal; }
    QImage BlockMouseOn() const { return m_blockMouseOn; }
    // The bar also gives the control its size.
    void SetBar(const QImage& value);
    void SetBlockNormal(const QImage& value);
    void SetBlockMouseOn(const QImage& value);

    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);

    int GetPosition() const { return m_position; }
    int GetMax() const { return m_maximum; }
    int GetMin() const { return m_minimum; }
    // Clamps to the range, stores, fires OnCurValueChange (also when nothing changed) and repaints.
    void SetPosition(int value);

signals:
    void OnCurValueChange(QWidget* Sender);

protected:
    void Paint(QPainter& canvas) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect m_blockRect;
    QPoint m_lastPoint;
    bool m_dragging = false;
    bool m_mouseOverBlock = false;
    int m_grabOffset = 0;
    bool m_transparent = true;
    const int m_maximum = 100;
    const int m_minimum = 0;
    int m_position = 0;
    QImage m_bar;
    QImage m_blockNormal;
    QImage m_blockMouseOn;
};
