/*
 * Wraps a borderless QLineEdit in a frame of three pictures and keeps a copy of its text. The line
 * edit holds the keyboard focus; its textChanged signal refreshes m_myText, and an event filter
 * turns its focus changes into m_focused, which Paint reads to choose the picture set. Each resize
 * places the inner field again from the control's size.
 */
#include "controls/MyEdit.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace {
constexpr int kInnerHeight = 16;
constexpr int kInnerMargin = 5;
} // namespace

TMyEdit::TMyEdit(QWidget* parent)
    : TCustomControl(parent)
    , m_edit(new QLineEdit(this))
{
    m_edit->setFrame(false);
    m_edit->setFixedHeight(kInnerHeight);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_myText = text; });
    resize(122, 23);
    // A hidden widget gets its resize event only when it is shown, so the inner field is placed
    // here at once: at 122 x 23 it lands at (5, 3), 112 wide and 16 high.
    MyResize();
}

void TMyEdit::setNorPicture(QImage& target, const QImage& value)
{
    if (value.isNull())
        return;
    // The width stays; the height follows whichever normal picture was set last.
    resize(width(), value.height());
    target = value;
    update();
}

void TMyEdit::setOnPicture(QImage& target, const QImage& value)
{
    if (value.isNull())
        return;
    target = value;
    update();
}

void TMyEdit::SetLeftNor(const QImage& value)
{
    setNorPicture(m_leftNor, value);
}

void TMyEdit::SetMidNor(const QImage& value)
{
    setNorPicture(m_midNor, value);
}

void TMyEdit::SetRightNor(const QImage& value)
{
    setNorPicture(m_rightNor, value);
}

void TMyEdit::SetLeftOn(const QImage& value)
{
    setOnPicture(m_leftOn, value);
}

void TMyEdit::SetMidOn(const QImage& value)
{
    setOnPicture(m_midOn, value);
}

void TMyEdit::SetRightOn(const QImage& value)
{
    setOnPicture(m_rightOn, value);
}

void TMyEdit::SetEditText(const QString& text)
{
    m_myText = text;
    m_edit->setText(text);
}

void TMyEdit::SetReadOnly(bool value)
{
    m_readOnly = value;
    m_edit->setReadOnly(value);
}

void TMyEdit::MyResize()
{
    m_edit->setGeometry(kInnerMargin, (height() - m_edit->height()) / 2, width() - 2 * kInnerMargin, m_edit->height());
}

void TMyEdit::resizeEvent(QResizeEvent* event)
{
    MyResize();
    TCustomControl::resizeEvent(event);
}

// The inner field gets the keyboard focus, not this control, so its focus events have to be
// watched from here.
bool TMyEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_focused = true;
            update();
            break;
        case QEvent::FocusOut:
            m_focused = false;
            update();
            break;
        case QEvent::Enter:
            update();
            break;
        default:
            break;
        }
    }
    return TCustomControl::eventFilter(watched, event);
}

void TMyEdit::enterEvent(QEnterEvent*)
{
    update();
}

void TMyEdit::leaveEvent(QEvent*)
{
    update();
}

void TMyEdit::Paint(QPainter& canvas)
{
    DrawParentBackground(canvas, this);
    const int W = width();
    const int H = height();
    // The normal caps set the widths for both picture sets: with caps 4 wide and a width of 122,
    // the middle runs from 4 to 118.
    const QRect left = SkinCanvas::rectLTRB(0, 0, m_leftNor.width(), H);
    const QRect middle = SkinCanvas::rectLTRB(m_leftNor.width(), 0, W - m_rightNor.width(), H);
    const QRect right = SkinCanvas::rectLTRB(W - m_rightNor.width(), 0, W, H);
    SkinCanvas::stretchDraw(canvas, left, m_focused ? m_leftOn : m_leftNor);
    SkinCanvas::stretchDraw(canvas, middle, m_focused ? m_midOn : m_midNor);
    SkinCanvas::stretchDraw(canvas, right, m_focused ? m_rightOn : m_rightNor);
}
