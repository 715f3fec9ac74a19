/*
 * Toggles the check on a mouse release over the control and reports it by a signal; setting it
 * from code only repaints. Hover is a flag kept by the enter, leave and move events, and it
 * decides both the box picture and whether a release counts. Painting and the text report share
 * one caption placement.
 */
#include "controls/MyCheckBox.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kCaptionColor(0, 0, 0);
const QColor kDisabledCaptionColor(0x80, 0x80, 0x80);
} // namespace

TMyCheckBox::TMyCheckBox(QWidget* parent)
    : TCustomControl(parent)
{
    setMouseTracking(true);
}

void TMyCheckBox::SetCheckBoxPicture(const QImage& value)
{
    m_checkBox = value;
    update();
}

void TMyCheckBox::SetCheckBoxMouseOn(const QImage& value)
{
    m_checkBoxMouseOn = value;
    update();
}

void TMyCheckBox::SetCheckedBoxPicture(const QImage& value)
{
    m_checkedBox = value;
    update();
}

void TMyCheckBox::SetChecked(bool value)
{
    if (value == m_checked)
        return;
    m_checked = value;
    update();
}

void TMyCheckBox::SetEnalbed(bool value)
{
    if (value == m_cEnabled)
        return;
    // This flag is apart from the widget's own enabled state: the control still gets mouse events
    // and shows hover, while a release does nothing.
    m_cEnabled = value;
    update();
}

void TMyCheckBox::SetCaption(const QString& value)
{
    m_caption = value;
    update();
}

void TMyCheckBox::enterEvent(QEnterEvent*)
{
    if (m_mouseOver)
        return;
    m_mouseOver = true;
    update();
}

void TMyCheckBox::leaveEvent(QEvent*)
{
    if (!m_mouseOver)
        return;
    m_mouseOver = false;
    update();
}

void TMyCheckBox::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held Qt sends the moves here even outside the control, so a drag out
    // clears the flag and its release does not toggle.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside == m_mouseOver)
        return;
    m_mouseOver = inside;
    update();
}

void TMyCheckBox::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_mouseOver || !m_cEnabled)
        return;
    m_checked = !m_checked;
    update();
    emit OnChecked(m_checked);
}

const QImage& TMyCheckBox::shownBox() const
{
    // A checked box looks the same under the mouse; an unchecked one without a hover picture keeps
    // its plain one.
    return m_checked ? m_checkedBox : m_mouseOver && !m_checkBoxMouseOn.isNull() ? m_checkBoxMouseOn : m_checkBox;
}

// The caption follows the box picture, 5 pixels in, centred on the height.
SkinText TMyCheckBox::caption() const
{
    const QImage& picture = shownBox();
    // A 16 pixel box puts the caption at 21.
    const int x = picture.isNull() ? 5 : 5 + picture.width();
    const QFont captionFont = font();
    const int textHeight = SkinCanvas::textHeight(captionFont);
    return { m_caption, captionFont, QRect(x, (height() - textHeight) / 2, width() - x, textHeight) };
}

QList<SkinText> TMyCheckBox::DrawnTexts() const
{
    if (m_caption.isEmpty())
        return {};
    return { caption() };
}

void TMyCheckBox::Paint(QPainter& canvas)
{
    DrawParentBackground(canvas, this);
    const QImage& picture = shownBox();
    if (!picture.isNull())
        SkinCanvas::stretchDraw(
            canvas, QRect(0, (height() - picture.height()) / 2, picture.width(), picture.height()), picture);
    SkinCanvas::drawText(canvas, caption(), m_cEnabled ? kCaptionColor : kDisabledCaptionColor);
}
