#pragma once

#include "controls/CustomControl.h"
#include "controls/ScrollBarPictures.h"

#include <QList>
#include <QPoint>
#include <QRect>

// Stacks frames (any widgets) one below the other as its own children and scrolls them with a skinned
// bar in a column at its right edge: by dragging the block or by the wheel, 100 pixels per notch. The list
// owns its frames: removing one destroys it. Area that no frame covers shows the parent.
class TFrameList : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage VScrollBarTop READ VScrollBarTop WRITE SetVScrollBarTop)
    Q_PROPERTY(QImage VScrollBar READ VScrollBar WRITE SetVScrollBar)
    Q_PROPERTY(QImage VScrollBarBottom READ VScrollBarBottom WRITE SetVScrollBarBottom)
    Q_PROPERTY(QImage VScrollBlock READ VScrollBlock WRITE SetVScrollBlock)
    Q_PROPERTY(QImage VScrollBlockMouseDown READ VScrollBlockMouseDown WRITE SetVScrollBlockMouseDown)
    Q_PROPERTY(QImage VScrollBlockMouseOn READ VScrollBlockMouseOn WRITE SetVScrollBlockMouseOn)

public:
    // Which block picture shows: plain after a release on the block, down while dragged, hover otherwise.
    enum BlockState { BlockNormal = 0, BlockMouseDown = 1, BlockMouseOn = 2 };

    explicit TFrameList(QWidget* parent = nullptr);

    QImage VScrollBarTop() const { return m_pictures.start; }
    QImage VScrollBar() const { return m_pictures.middle; }
    QImage VScrollBarBottom() const { return m_pictures.end; }
    QImage VScrollBlock() const { return m_pictures.block; }
    QImage VScrollBlockMouseDown() const { return m_pictures.blockDown; }
    QImage VScrollBlockMouseOn() const { return m_pictures.blockOn; }
    // A given bar picture puts the bar column at the right edge, as wide as the picture.
    void SetVScrollBarTop(const QImage& value);
    void SetVScrollBar(const QImage& value);
    void SetVScrollBarBottom(const QImage& value);
    // A given block picture sizes the block and puts it at the right edge.
    void SetVScrollBlock(const QImage& value);
    void SetVScrollBlockMouseDown(const QImage& value);
    void SetVScrollBlockMouseOn(const QImage& value);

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
    void Paint(QPainter& canvas) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetBarPicture(QImage& picture, const QImage& value);
    void SetBlockPicture(QImage& picture, const QImage& value);
    void LayoutFrames();
    void RemoveAt(int index);

    QList<QWidget*> m_frames;
    ScrollBarPictures m_pictures;
    QRect m_blockRect;
    QRect m_barRect;
    BlockState m_blockState = BlockMouseOn;
    int m_offset = 0;
    int m_total = 0;
    QPoint m_lastPoint;
};
