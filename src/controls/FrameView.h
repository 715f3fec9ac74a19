#pragma once

#include "controls/CustomControl.h"
#include "controls/ScrollBarPictures.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>

// A stand-alone skinned scroll bar beside a panel: it stacks the frames it lists on the panel and scrolls
// them by a drag of its block. The panel owns the frames; the view only lists them and never deletes one.
class TFrameView : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage VScrollBarTop READ VScrollBarTop WRITE SetVScrollBarTop)
    Q_PROPERTY(QImage VScrollBar READ VScrollBar WRITE SetVScrollBar)
    Q_PROPERTY(QImage VScrollBarBottom READ VScrollBarBottom WRITE SetVScrollBarBottom)
    Q_PROPERTY(QImage VScrollBlock READ VScrollBlock WRITE SetVScrollBlock)
    Q_PROPERTY(QImage VScrollBlockMouseDown READ VScrollBlockMouseDown WRITE SetVScrollBlockMouseDown)
    Q_PROPERTY(QImage VScrollBlockMouseOn READ VScrollBlockMouseOn WRITE SetVScrollBlockMouseOn)

public:
    explicit TFrameView(QWidget* parent = nullptr);

    QImage VScrollBarTop() const { return m_pictures.start; }
    QImage VScrollBar() const { return m_pictures.middle; }
    QImage VScrollBarBottom() const { return m_pictures.end; }
    QImage VScrollBlock() const { return m_pictures.block; }
    QImage VScrollBlockMouseDown() const { return m_pictures.blockDown; }
    QImage VScrollBlockMouseOn() const { return m_pictures.blockOn; }
    void SetVScrollBarTop(const QImage& value);
    void SetVScrollBar(const QImage& value);
    void SetVScrollBarBottom(const QImage& value);
    void SetVScrollBlock(const QImage& value);
    void SetVScrollBlockMouseDown(const QImage& value);
    void SetVScrollBlockMouseOn(const QImage& value);

    QWidget* Panel() const { return m_panel; }
    // Remembers the panel and stands the view to its right, as tall as the panel; null forgets it.
    void SetPanel(QWidget* panel);

    // Puts the frame on the panel below the listed frames, as wide as the panel, and lists it; without a
    // panel it is only listed. A null frame is ignored.
    void AddFrame(QWidget* frame);
    // Takes the frame out of the list; nothing is moved or destroyed.
    void Remove(QWidget* frame);
    void Remove(unsigned index);
    // Replaces a listed frame and returns the one replaced (null when none was).
    QWidget* ChangeFrame(QWidget* oldFrame, QWidget* newFrame);
    QWidget* ChangeFrame(unsigned index, QWidget* newFrame);
    int GetCount() const { return int(m_frames.size()); }
    int GetFrameTotleHeight() const;
    // Stacks the listed frames from the given top.
    void MoveFrame(int top);
    // The bar column at the right edge, and the block at the size of its picture.
    void GetVScrollBarRect();

    QRect ScrollBarRect() const { return m_barRect; }
    QRect ScrollBlockRect() const { return m_blockRect; }

protected:
    void Paint(QPainter& canvas) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetPicture(QImage& picture, const QImage& value);

    QList<QWidget*> m_frames;
    ScrollBarPictures m_pictures;
    QRect m_blockRect;
    QRect m_barRect;
    bool m_dragging = false;
    bool m_mouseOn = false;
    QPoint m_lastPoint;
    QPointer<QWidget> m_panel;
};
