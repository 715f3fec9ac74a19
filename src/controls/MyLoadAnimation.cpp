/*
 * Steps a child label through the pictures of an image list on a timer. Each tick makes the
 * control visible, puts the current frame into the label, takes over the frame's size and moves
 * the index on. Paint fills in what lies behind the label.
 */
#include "controls/MyLoadAnimation.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

TMyLoadAnimation::TMyLoadAnimation(QWidget* parent)
    : TCustomControl(parent)
    , m_frameView(new QLabel(this))
    , m_timer(new QTimer(this))
{
    m_frameView->move(0, 0);
    m_frameView->setAttribute(Qt::WA_TranslucentBackground);
    m_timer->setInterval(m_interval);
    connect(m_timer, &QTimer::timeout, this, &TMyLoadAnimation::MyOnTimer);
    setVisible(false);
}

void TMyLoadAnimation::SetInterval(int value)
{
    m_interval = value;
    m_timer->setInterval(value);
}

void TMyLoadAnimation::SetBackBroundPicture(const QImage& value)
{
    if (!value.isNull())
        resize(value.size());
    m_backGroundPicture = value;
    update();
}

void TMyLoadAnimation::Start()
{
    if (m_animationList && m_animationList->Count() > 0)
        m_timer->start();
}

void TMyLoadAnimation::Stop()
{
    m_timer->stop();
    setVisible(false);
}

void TMyLoadAnimation::MyOnTimer()
{
    setVisible(true);
    // The list can be replaced or dropped while the timer runs, so it is tested again here.
    // Without one the frame is null and the control shrinks to an empty size.
    const QImage frame = m_animationList ? m_animationList->Image(m_frameIndex) : QImage();
    m_frameView->setPixmap(QPixmap::fromImage(frame));
    m_frameView->resize(frame.size());
    m_frameView->repaint();
    resize(frame.size());
    ++m_frameIndex;
    // Three frames give the indexes 0, 1, 2, 0.
    if (!m_animationList || m_frameIndex >= m_animationList->Count())
        m_frameIndex = 0;
}

void TMyLoadAnimation::Paint(QPainter& canvas)
{
    DrawParentBackground(canvas, this);
    SkinCanvas::stretchDraw(canvas, rect(), m_backGroundPicture);
}
