/*
 * Keeps child frames stacked by two numbers, the summed height and the scroll offset: a frame's
 * top is the heights above it minus the offset. A drag turns the block's place into an offset, the
 * wheel turns a new offset into the block's place, and both then restack the frames. Bar and block
 * rectangles come from the pictures and the control's size, so a picture change or a resize
 * computes them again while the block keeps its top.
 */
#include "controls/FrameList.h"

#include "controls/SkinCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

using SkinCanvas::rectLTRB;

namespace {
const int kFrameWheelNotch = 120;
const int kPixelsPerNotch = 100;
} // namespace

TFrameList::TFrameList(QWidget* parent)
    : VScrollControl(parent)
{
}

// A null picture leaves both rectangles as they are and only repaints.
void TFrameList::VScrollPictureChanged(const QImage& picture, VScrollPart part)
{
    if (!picture.isNull() && part == VScrollPart::Bar)
        m_barRect = rectLTRB(width() - picture.width(), 0, width(), height());
    else if (!picture.isNull())
        m_blockRect
            = rectLTRB(width() - picture.width(), m_blockRect.top(), width(), m_blockRect.top() + picture.height());
    update();
}

void TFrameList::Add(QWidget* frame)
{
    if (!frame)
        return;
    m_frames.append(frame);
    // Qt hides a widget when it gets a new parent, hence the show() at the end.
    frame->setParent(this);
    frame->move(0, m_total - m_offset);
    m_total += frame->height();
    frame->show();
}

void TFrameList::RemoveAt(int index)
{
    QWidget* frame = m_frames.takeAt(index);
    // The height is read before the frame is destroyed, since both the shift and the total need
    // it.
    const int gone = frame->height();
    for (int i = index; i < m_frames.size(); ++i)
        m_frames[i]->move(m_frames[i]->x(), m_frames[i]->y() - gone);
    m_total -= gone;
    delete frame;
}

void TFrameList::Remove(QWidget* frame)
{
    const int index = int(m_frames.indexOf(frame));
    if (frame && index >= 0)
        RemoveAt(index);
}

void TFrameList::Remove(unsigned index)
{
    if (index < unsigned(m_frames.size()))
        RemoveAt(int(index));
}

QWidget* TFrameList::Get(unsigned index) const
{
    return index < unsigned(m_frames.size()) ? m_frames[int(index)] : nullptr;
}

void TFrameList::LayoutFrames()
{
    int top = -m_offset;
    for (QWidget* frame : m_frames) {
        frame->move(frame->x(), top);
        top += frame->height();
    }
}

void TFrameList::resizeEvent(QResizeEvent*)
{
    const int W = width();
    const int H = height();
    m_barRect = rectLTRB(
        !m_pictures.middle.isNull() ? W - m_pictures.middle.width() : m_barRect.left(), m_barRect.top(), W, H);
    if (!m_pictures.block.isNull())
        m_blockRect = rectLTRB(
            W - m_pictures.block.width(), m_blockRect.top(), W, m_blockRect.top() + m_pictures.block.height());
    else
        m_blockRect = rectLTRB(m_blockRect.left(), m_blockRect.top(), W, m_blockRect.bottom() + 1);
    update();
}

void TFrameList::Paint(QPainter& canvas)
{
    // The order must match BlockState, whose value is the index.
    const QImage* blocks[] = { &m_pictures.block, &m_pictures.blockDown, &m_pictures.blockOn };
    const QImage& block = *blocks[m_blockState];
    if (!m_pictures.hasBar() || block.isNull())
        return;
    canvas.setBrush(Qt::NoBrush);
    drawScrollBar(canvas, m_barRect, m_pictures, Qt::Vertical);
    SkinCanvas::stretchDraw(canvas, m_blockRect, block);
}

void TFrameList::mousePressEvent(QMouseEvent* event)
{
    m_lastPoint = event->position().toPoint();
    if (m_blockRect.contains(m_lastPoint)) {
        m_blockState = BlockMouseDown;
        update();
    }
    setFocus();
}

void TFrameList::mouseMoveEvent(QMouseEvent* event)
{
    if (m_blockState != BlockMouseDown)
        return;
    const QPoint point = event->position().toPoint();
    const int dy = point.y() - m_lastPoint.y();
    const int barTop = m_barRect.top();
    const int barBottom = m_barRect.bottom() + 1;
    const int blockH = m_blockRect.height();
    const int travel = height() - blockH;
    // A block as tall as the control has nowhere to go.
    if (dy == 0 || travel <= 0)
        return;
    const int overflow = std::max(0, m_total - height());
    bool changed = false;
    if (m_blockRect.top() + dy < barTop) {
        if (m_blockRect.top() != barTop) {
            m_blockRect.moveTop(barTop);
            // The reference point is set to the bar's edge, not to the pointer, so that on the way
            // back the block moves only once the pointer has come inside that edge again.
            m_lastPoint.setY(barTop);
            m_offset = 0;
            changed = true;
        }
    } else if (m_blockRect.bottom() + 1 + dy > barBottom) {
        if (m_blockRect.bottom() + 1 != barBottom) {
            m_blockRect.moveBottom(barBottom - 1);
            m_lastPoint.setY(barBottom);
            m_offset = overflow;
            changed = true;
        }
    } else {
        m_blockRect.translate(0, dy);
        m_lastPoint = point;
        // With a height of 200, a block of 50 and 500 of frames, a block top of 75 gives 75 / 150
        // * 300 = 150; frames shorter than the control clamp to 0.
        m_offset = std::clamp(int(double(m_blockRect.top()) / travel * (m_total - height())), 0, overflow);
        changed = true;
    }
    if (!changed)
        return;
    update();
    LayoutFrames();
}

void TFrameList::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_blockState != BlockMouseDown)
        return;
    m_lastPoint = event->position().toPoint();
    m_blockState = m_blockRect.contains(m_lastPoint) ? BlockNormal : BlockMouseOn;
    update();
}

void TFrameList::wheelEvent(QWheelEvent* event)
{
    const int H = height();
    if (m_total < H)
        return;
    const int overflow = m_total - H;
    m_offset = std::clamp(m_offset + (-event->angleDelta().y() / kFrameWheelNotch) * kPixelsPerNotch, 0, overflow);
    const int barTop = m_barRect.top();
    const int blockH = m_blockRect.height();
    // An offset of 0 also covers frames exactly as tall as the control, where the overflow of 0
    // would be the divisor. Otherwise, with a bar of 200, a block of 50 and an overflow of 300,
    // offset 100 puts the block 100 * 150 / 300 = 50 below the bar's top.
    const int top = m_offset == 0 ? barTop : m_offset * (m_barRect.height() - blockH) / overflow + barTop;
    m_blockRect.moveTop(top);
    LayoutFrames();
    update();
}
