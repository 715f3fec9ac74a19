#pragma once

#include "controls/VScrollControl.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>

// A stand-alone skinned scroll bar beside a panel: it stacks the frames it lists on the panel and scrolls
// them by a drag of its block. The panel owns the frames; the view only lists them and never deletes one.
class TFrameView : public VScrollControl {
    Q_OBJECT

public:
    explicit TFrameView(QWidget* parent = nullptr);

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
    void VScrollPictureChanged(const QImage& picture, VScrollPart part) override;
    void Paint(QPainter& canvas) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> m_frames;
    QRect m_blockRect;
    QRect m_barRect;
    bool m_dragging = false;
    bool m_mouseOn = false;
    QPoint m_lastPoint;
    QPointer<QWidget> m_panel;
};
