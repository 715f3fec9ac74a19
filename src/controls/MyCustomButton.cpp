/*
 * Draws a picture button and turns mouse events into states, clicks and enter/leave signals.
 * Setters and mouse handlers change members such as m_state and request a repaint; Paint then
 * picks the picture, animation frame and caption from them. One timer serves both animation
 * phases: Stepping advances the frame on each tick, Waiting is a single pause tick after the mouse
 * leaves. The animation list has to be assigned before StartAnimation, because that assignment
 * creates the timer.
 */
#include "controls/MyCustomButton.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// The smallest caption size the fitting goes down to; a caption still too wide is drawn at this size.
constexpr int kSmallestCaptionSize = 1;

// A QFont sized in pixels reports a point size of -1, so the pixel size is used then. setFontSize
// tests the same condition, which puts a size read here back in the same unit.
int fontSize(const QFont& font)
{
    return font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
}

void setFontSize(QFont& font, int size)
{
    if (font.pointSize() > 0)
        font.setPointSize(size);
    else
        font.setPixelSize(size);
}

} // namespace

TMyCustomButton::TMyCustomButton(QWidget* parent)
    : TCustomControl(parent)
{
}

TMyCustomButton::~TMyCustomButton()
{
    // The timer is a child object that Qt deletes after this body has run, so it is stopped here
    // but not deleted.
    if (m_timer)
        m_timer->stop();
}

void TMyCustomButton::SetPicMouseOn(const QImage& value)
{
    SetPicture(m_picMouseOn, value);
}

void TMyCustomButton::SetPicMouseDown(const QImage& value)
{
    SetPicture(m_picMouseDown, value);
}

void TMyCustomButton::SetPicMouseNormal(const QImage& value)
{
    SetPicture(m_picMouseNormal, value);
}

void TMyCustomButton::SetPicDisablePic(const QImage& value)
{
    SetPicture(m_picDisablePic, value);
}

void TMyCustomButton::SetPicture(QImage& target, const QImage& value)
{
    // target is one of the four picture members and must be stored before FitToPictures measures
    // them.
    target = value;
    FitToPictures();
    update();
}

void TMyCustomButton::FitToPictures()
{
    // Width and height are maximised separately: pictures of 80x20 and 60x30 give an 80x30 button.
    // Null pictures measure 0, and with no picture set the button keeps its size.
    int w = 0;
    int h = 0;
    for (const QImage* picture : { &m_picMouseOn, &m_picMouseNormal, &m_picMouseDown, &m_picDisablePic }) {
        w = std::max(w, picture->width());
        h = std::max(h, picture->height());
    }
    if (w != 0 && h != 0)
        resize(w, h);
}

void TMyCustomButton::SetTransparent(bool value)
{
    m_transparent = value;
    update();
}

void TMyCustomButton::SetEnable(bool value)
{
    // The mouse handlers test m_state while Qt acts on setEnabled, so both change together.
    // Enabling gives Normal whatever the state was before.
    m_state = value ? Normal : Disabled;
    m_enable = value;
    setEnabled(value);
    update();
}

void TMyCustomButton::SetCaptionX(int value)
{
    m_captionX = value;
    update();
}

void TMyCustomButton::SetCaptionY(int value)
{
    m_captionY = value;
    update();
}

void TMyCustomButton::SetMyCaption(const QString& value)
{
    m_myCaption = value;
    update();
}

void TMyCustomButton::SetAnimationList(std::shared_ptr<const TImageList> list)
{
    m_animationList = std::move(list);
    // The old index could lie past the end of the new list. With the timer stopped below, the new
    // frames stay hidden until StartAnimation or until the mouse leaves the button.
    m_frameIndex = 0;
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &TMyCustomButton::AnimationTimer);
    }
    m_timer->stop();
    placeFrame();
}

void TMyCustomButton::placeFrame()
{
    if (!m_animationList)
        return;
    // A 40 pixel wide frame on a 100 pixel wide button starts at 30; a frame wider than the button
    // gets a negative offset and is cut on both sides. Paint calls this again so that the frame
    // follows a resize.
    m_frameX = (width() - m_animationList->Width()) / 2;
    m_frameY = (height() - m_animationList->Height()) / 2;
}

void TMyCustomButton::SetTimerInterval(int value)
{
    m_timerInterval = value;
}

void TMyCustomButton::SetAnimateInterval(int value)
{
    m_animateInterval = value;
}

void TMyCustomButton::StartAnimation()
{
    if (!m_timer)
        return;
    // Ends a pause begun by leaveEvent; otherwise the first tick would be spent on leaving
    // Waiting.
    m_phase = Stepping;
    m_timer->setInterval(m_timerInterval);
    m_timer->start();
}

void TMyCustomButton::AnimationTimer()
{
    if (m_phase == Stepping) {
        if (!m_animationList)
            return;
        ++m_frameIndex;
        if (m_frameIndex == m_animationList->Count())
            m_frameIndex = 0;
        update();
        return;
    }
    // The pause is over, but the frame does not move yet: with the default 1000 and 200 ms, frame
    // 1 appears about 1200 ms after the mouse left.
    m_phase = Stepping;
    m_timer->setInterval(m_timerInterval);
    update();
}

void TMyCustomButton::mousePressEvent(QMouseEvent* event)
{
    if (m_state == Disabled)
        return;
    // Any mouse button shows the pressed picture, but only the left one arms a click.
    m_clickArmed = event->button() == Qt::LeftButton;
    setFocus();
    m_state = Down;
    update();
}

void TMyCustomButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_state == Disabled)
        return;
    m_state = m_state == Down ? MouseOn : Normal;
    update();
    // Qt sends the release to the pressed widget even when the mouse is outside it, so the
    // position test lets the user cancel by dragging off.
    const bool click
        = m_clickArmed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_clickArmed = false;
    if (click)
        emit OnClick(this);
}

void TMyCustomButton::enterEvent(QEnterEvent*)
{
    if (m_state == Disabled)
        return;
    // Paint draws frames only while the timer is active, so stopping it also hides them.
    if (m_timer)
        m_timer->stop();
    m_state = MouseOn;
    update();
    emit OnMyMouseEnter(this);
}

void TMyCustomButton::leaveEvent(QEvent*)
{
    if (m_state == Disabled)
        return;
    if (m_timer) {
        m_frameIndex = 0;
        m_phase = Waiting;
        m_timer->setInterval(m_animateInterval);
        m_timer->start();
    }
    m_state = Normal;
    update();
    emit OnMyMouseLeave(this);
}

void TMyCustomButton::Paint(QPainter& canvas)
{
    const QImage* picture = &m_picMouseNormal;
    switch (m_state) {
    case MouseOn:
        picture = &m_picMouseOn;
        break;
    case Down:
        picture = &m_picMouseDown;
        break;
    case Disabled:
        picture = &m_picDisablePic;
        break;
    default:
        break;
    }
    if (m_transparent)
        DrawParentBackground(canvas, this);

    // A state without its own picture falls back to the normal one, and without that to a plain
    // rectangle.
    if (!picture->isNull())
        SkinCanvas::stretchDraw(canvas, rect(), *picture, m_transparent);
    else if (!m_picMouseNormal.isNull())
        SkinCanvas::stretchDraw(canvas, rect(), m_picMouseNormal, m_transparent);
    else
        SkinCanvas::drawDefaultRectangle(canvas, rect());

    if (m_animationList) {
        placeFrame();
        if (m_timer && m_timer->isActive())
            canvas.drawImage(m_frameX, m_frameY, m_animationList->Image(m_frameIndex));
    }
    if (!m_myCaption.isEmpty())
        drawCaption(canvas);
}

SkinText TMyCustomButton::caption() const
{
    QFont captionFont = font();
    int w = SkinCanvas::textWidth(captionFont, m_myCaption);
    // On a 100 pixel wide button, a caption 95 wide loses one size per pass until it measures 80
    // or less.
    while (width() * 0.8 < w && fontSize(captionFont) > kSmallestCaptionSize) {
        setFontSize(captionFont, fontSize(captionFont) - 1);
        w = SkinCanvas::textWidth(captionFont, m_myCaption);
    }
    const int textHeight = SkinCanvas::textHeight(captionFont);
    const int x = m_captionX >= 0 ? m_captionX : (width() - w) / 2;
    const int y = m_captionY >= 0 ? m_captionY : (height() - textHeight) / 2;
    return { m_myCaption, captionFont, QRect(x, y, width() - x, textHeight) };
}

QList<SkinText> TMyCustomButton::DrawnTexts() const
{
    if (m_myCaption.isEmpty())
        return {};
    return { caption() };
}

void TMyCustomButton::drawCaption(QPainter& canvas)
{
    // The caption keeps its one colour in every state: the disabled picture alone shows that the button
    // is off, so Qt's greyed disabled text colour is not taken.
    SkinCanvas::drawText(canvas, caption(), palette().color(QPalette::Active, QPalette::WindowText));
}
