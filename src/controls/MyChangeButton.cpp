/*
 * Keeps one state number, moved by the mouse and enable events, and picks the pictures, icon and
 * caption font of that state at each paint. The mouse handlers return early while the widget is
 * disabled, so the disabled state ends only through the enable path. A press arms the click and a
 * release fires it. The caption's place is computed by one method that both painting and the text
 * report use.
 */
#include "controls/MyChangeButton.h"

#include "controls/Publicunit.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TChangeButton::TChangeButton(QWidget* parent)
    : TCustomControl(parent)
{
    // All four fonts start as the widget's font at construction; a later setFont() does not reach
    // them.
    const SkinFont initial { font(), palette().color(QPalette::WindowText) };
    m_normalFont = initial;
    m_mouseOnFont = initial;
    m_mouseDownFont = initial;
    m_disableFont = initial;
}

void TChangeButton::storeProperty(QImage& target, const QImage& value)
{
    target = value;
    update();
}

void TChangeButton::storeFont(SkinFont& target, const SkinFont& value)
{
    target = value;
    update();
}

void TChangeButton::SetCaption(const QString& value)
{
    m_myCaption = value;
    update();
}

void TChangeButton::SetIconX(int value)
{
    m_iconX = value;
    update();
}

void TChangeButton::SetIconY(int value)
{
    m_iconY = value;
    update();
}

void TChangeButton::SetCaptionX(int value)
{
    m_captionX = value;
    update();
}

void TChangeButton::SetNormalFont(const SkinFont& value)
{
    storeFont(m_normalFont, value);
}

void TChangeButton::SetMouseOnFont(const SkinFont& value)
{
    storeFont(m_mouseOnFont, value);
}

void TChangeButton::SetMouseDownFont(const SkinFont& value)
{
    storeFont(m_mouseDownFont, value);
}

void TChangeButton::SetDisableFont(const SkinFont& value)
{
    storeFont(m_disableFont, value);
}

void TChangeButton::SetEnabled(bool value)
{
    // Qt sends no change event when the flag stays the same, so only this line returns an already
    // enabled button to normal.
    m_state = value ? Normal : Disabled;
    update();
    setEnabled(value);
}

void TChangeButton::changeEvent(QEvent* event)
{
    // Enabling through the widget's own property goes the same way as SetEnabled.
    if (event->type() == QEvent::EnabledChange) {
        // Disabling a parent also brings this event here, so the button takes its disabled look
        // along with its parent.
        if (!isEnabled())
            m_state = Disabled;
        else if (m_state == Disabled)
            m_state = Normal;
        update();
    }
    TCustomControl::changeEvent(event);
}

void TChangeButton::mousePressEvent(QMouseEvent* event)
{
    if (!GetEnabled())
        return;
    // Any button shows the pressed look, but only the left one arms a click.
    m_clickArmed = event->button() == Qt::LeftButton;
    m_state = Down;
    setFocus();
    update();
}

void TChangeButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!GetEnabled())
        return;
    m_state = m_state == Down ? MouseOn : Normal;
    update();
    const bool click
        = m_clickArmed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_clickArmed = false;
    // The signal goes out last, when state and arming are settled, so nothing here overwrites what
    // a receiver changes.
    if (click)
        emit OnClick(this);
}

void TChangeButton::enterEvent(QEnterEvent*)
{
    if (!GetEnabled())
        return;
    m_state = MouseOn;
    update();
}

void TChangeButton::leaveEvent(QEvent*)
{
    if (!GetEnabled())
        return;
    m_state = Normal;
    update();
}

void TChangeButton::Paint(QPainter& canvas)
{
    struct PictureSet {
        const QImage& left;
        const QImage& middle;
        const QImage& right;
        const QImage& icon;
        const SkinFont& font;
    };
    // The order must match State, whose value is the index; DrawnTexts keeps its fonts in the same
    // order.
    const PictureSet sets[] = {
        { m_LMouseOn, m_MMouseOn, m_RMouseOn, m_IconMouseOn, m_mouseOnFont },
        { m_LMouseDown, m_MMouseDown, m_RMouseDown, m_IconMouseDown, m_mouseDownFont },
        { m_LNormal, m_MNormal, m_RNormal, m_IconNormal, m_normalFont },
        { m_LDisable, m_MDisable, m_RDisable, m_IconDisable, m_disableFont },
    };
    if (m_state < MouseOn || m_state > Disabled)
        return;
    const PictureSet& set = sets[m_state];
    const int W = width();
    const int H = height();

    if (set.left.isNull() || set.middle.isNull() || set.right.isNull()) {
        SkinCanvas::drawDefaultRectangle(canvas, rect());
        return;
    }
    DrawParentBackground(canvas, this);

    const int leftWidth = set.left.width();
    const int rightWidth = set.right.width();
    SkinCanvas::stretchDraw(canvas, SkinCanvas::rectLTRB(0, 0, leftWidth, H), set.left);
    // A button narrower than its caps gets an empty middle instead of a negative width: for width
    // 20 and caps of 12, max(8, 12) = 12, and the right cap covers the last 4 pixels of the left.
    const int middleRight = std::max(W - rightWidth, leftWidth);
    SkinCanvas::stretchDraw(canvas, SkinCanvas::rectLTRB(leftWidth, 0, middleRight, H), set.middle);
    SkinCanvas::stretchDraw(canvas, SkinCanvas::rectLTRB(W - rightWidth, 0, W, H), set.right);

    if (!set.icon.isNull()) {
        const int x = leftWidth + m_iconX;
        // Without an offset, a 16 pixel icon at height 30 starts at 7, and at 8 while pressed.
        const int y = (H - set.icon.height()) / 2 + m_iconY + (m_state == Down ? 1 : 0);
        SkinCanvas::stretchDraw(canvas, QRect(x, y, set.icon.width(), set.icon.height()), set.icon);
    }

    SkinCanvas::drawText(canvas, caption(set.font.font), set.font.color);
}

// Centred on the height; across the width centred, or from the caption's own left when it has one.
SkinText TChangeButton::caption(const QFont& font) const
{
    const int textHeight = SkinCanvas::textHeight(font);
    // A centred caption of 40 pixels in a button of 100 starts at 30 and has 70 of room to the
    // right edge.
    const int x = m_captionX == -1 ? (width() - SkinCanvas::textWidth(font, m_myCaption)) / 2 : m_captionX;
    return { m_myCaption, font, QRect(x, (height() - textHeight) / 2, width() - x, textHeight) };
}

QList<SkinText> TChangeButton::DrawnTexts() const
{
    const SkinFont* fonts[] = { &m_mouseOnFont, &m_mouseDownFont, &m_normalFont, &m_disableFont };
    if (m_myCaption.isEmpty() || m_state < MouseOn || m_state > Disabled)
        return {};
    return { caption(fonts[m_state]->font) };
}
