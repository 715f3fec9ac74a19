#pragma once

#include "controls/VScrollControl.h"

#include <QList>
#include <QPoint>
#include <QRect>

// Stacks frames (any widgets) one below the other as its own children and scrolls them with a skinned
// bar in a column at its right edge: by dragging the block or by the wheel, 100 pixels per notch. The list
// owns its frames: removing one destroys it. Area that no frame covers shows the parent.
class TFrameList : public VScrollControl {
    Q_OBJECT

public:
    // Which block picture shows: plain after a release on the block, down while dragged, hover otherwise.
    enum BlockState { BlockNormal = 0, BlockMouseDown = 1, BlockMouseOn = 2 };

    explicit TFrameList(QWidget* parent = nullptr);

    // Appends the frame below the last one as currently shown and makes it a child of the list.
    void Add(QWidget* frame);
    // Destroys the frame and moves the frames after it up; a frame not in the list changes nothing.
    void Remove(QWidget* frame);
    void Remove(unsigned index);
    QWidget* Get(unsigned index) const;
    int Count() const { return int(m_frames.size()); }

    int ScrollOffset() const { return m_offset; }
    int TotalHeight() const { return m_total; }
    QRect ScrollBarRect() const { return m_barRect; }
    QRect ScrollBlockRect() const { return m_blockRect; }
    BlockState GetBlockState() const { return m_blockState; }

protected:
    // A given bar picture puts the bar column at the right edge, as wide as the picture; a given block
    // picture sizes the block and puts it at the right edge.
    void VScrollPictureChanged(const QImage& picture, VScrollPart part) override;
    void Paint(QPainter& canvas) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutFrames();
    void RemoveAt(int index);

    QList<QWidget*> m_frames;
    QRect m_blockRect;
    QRect m_barRect;
    BlockState m_blockState = BlockMouseOn;
    int m_offset = 0;
    int m_total = 0;
    QPoint m_lastPoint;
};
