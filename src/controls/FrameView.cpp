/*
 * Scrolls frames that lie on another widget, the panel, and holds no offset of its own: the tops
 * of the frames and the block's place are the whole scroll state. A drag of the block yields an
 * offset, and the frames are restacked from its negative. The panel has to be set before frames
 * are added, or they are listed without being placed. A resize with a panel set puts block and
 * frames back to the top.
 */
#include "controls/FrameView.h"

#include "controls/ScrollBlockDrag.h"
#include "controls/SkinCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

using SkinCanvas::rectLTRB;

TFrameView::TFrameView(QWidget* parent)
    : VScrollControl(parent)
{
    // Moves must arrive with no button held, or the hover picture would not follow the pointer.
    setMouseTracking(true);
}

void TFrameView::VScrollPictureChanged(const QImage&, VScrollPart)
{
    GetVScrollBarRect();
    update();
}

void TFrameView::SetPanel(QWidget* panel)
{
    m_panel = panel;
    if (!panel)
        return;
    // The panel's position is in its parent's coordinates, so the view has to share that parent.
    move(panel->x() + panel->width(), panel->y());
    resize(width(), panel->height());
}

void TFrameView::AddFrame(QWidget* frame)
{
    if (!frame)
        return;
    if (m_panel) {
        frame->setParent(m_panel);
        // The total is taken before the frame is listed, so its own height does not push it down.
        frame->setGeometry(frame->x(), GetFrameTotleHeight(), m_panel->width(), frame->height());
        frame->show();
    }
    m_frames.append(frame);
}

void TFrameView::Remove(QWidget* frame)
{
    m_frames.removeOne(frame);
}

void TFrameView::Remove(unsigned index)
{
    if (index < unsigned(m_frames.size()))
        m_frames.removeAt(int(index));
}

QWidget* TFrameView::ChangeFrame(QWidget* oldFrame, QWidget* newFrame)
{
    const qsizetype index = m_frames.indexOf(oldFrame);
    if (index < 0)
        return nullptr;
    // The new frame is neither placed nor given a parent here, and it may be null; the height sum
    // and the stacking skip null entries.
    return std::exchange(m_frames[index], newFrame);
}

QWidget* TFrameView::ChangeFrame(unsigned index, QWidget* newFrame)
{
    if (index >= unsigned(m_frames.size()))
        return nullptr;
    return std::exchange(m_frames[int(index)], newFrame);
}

int TFrameView::GetFrameTotleHeight() const
{
    int total = 0;
    for (const QWidget* frame : m_frames)
        total += frame ? frame->height() : 0;
    return total;
}

void TFrameView::MoveFrame(int top)
{
    for (QWidget* frame : m_frames) {
        if (!frame)
            continue;
        // Heights 30, 50 and 20 from top -40 give tops -40, -10 and 40.
        frame->move(frame->x(), top);
        top += frame->height();
    }
}

void TFrameView::GetVScrollBarRect()
{
    const int W = width();
    if (!m_pictures.middle.isNull())
        m_barRect = rectLTRB(W - m_pictures.middle.width(), 0, W, height());
    if (!m_pictures.block.isNull())
        m_blockRect = rectLTRB(
            W - m_pictures.block.width(), m_blockRect.top(), W, m_blockRect.top() + m_pictures.block.height());
}

void TFrameView::resizeEvent(QResizeEvent*)
{
    GetVScrollBarRect();
    if (!m_panel)
        return;
    m_blockRect.moveTop(m_barRect.top());
    MoveFrame(0);
    update();
}

void TFrameView::Paint(QPainter& canvas)
{
    canvas.setBrush(Qt::NoBrush);
    drawScrollBar(canvas, m_barRect, m_pictures, Qt::Vertical);
    SkinCanvas::stretchDraw(canvas, m_blockRect, m_pictures.blockFor(m_dragging, m_mouseOn));
}

void TFrameView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    m_lastPoint = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !m_panel)
        return;
    // Frames that fit the panel leave nothing to scroll, so the block cannot be dragged then.
    m_dragging = m_blockRect.contains(m_lastPoint) && GetFrameTotleHeight() > m_panel->height();
    update();
}

void TFrameView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const bool over = m_blockRect.contains(point);
    if (over != m_mouseOn) {
        m_mouseOn = over;
        update();
    }
    if (!m_dragging || !m_panel)
        return;
    int offset = 0;
    if (!dragScrollBlock(m_blockRect, m_barRect, m_lastPoint, point,
            std::max(0, GetFrameTotleHeight() - m_panel->height()), offset, Qt::Vertical))
        return;
    MoveFrame(-offset);
    update();
}

void TFrameView::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void TFrameView::leaveEvent(QEvent*)
{
    if (!m_mouseOn)
        return;
    m_mouseOn = false;
    update();
}
