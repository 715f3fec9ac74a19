/*
 * Paints a bar filled by the share of the range from Min to Max that the position covers, with
 * that share written over it as a percentage. The setters store a value and ask for a repaint, and
 * Paint works out the geometry afresh from the current fields. The order of calls matters for
 * SetPosition, which clamps against the limits in force at that moment.
 */
#include "controls/MyProgressBar.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QPainter>

TMyProgressBar::TMyProgressBar(QWidget* parent)
    : TCustomControl(parent)
{
}

void TMyProgressBar::SetBarBackground(const QImage& value)
{
    if (!value.isNull())
        resize(value.width(), value.height());
    m_barBackground = value;
    update();
}

void TMyProgressBar::SetBar(const QImage& value)
{
    m_bar = value;
    update();
}

void TMyProgressBar::SetMax(int value)
{
    m_max = value;
    update();
}

void TMyProgressBar::SetMin(int value)
{
    m_min = value;
    update();
}

void TMyProgressBar::SetPosition(int value)
{
    m_position = value > m_max ? m_max : value < m_min ? m_min : value;
    update();
}

void TMyProgressBar::SetBarX(int value)
{
    m_barX = value;
    update();
}

void TMyProgressBar::SetBarY(int value)
{
    m_barY = value;
    update();
}

void TMyProgressBar::SetPenColor(const QColor& value)
{
    m_penColor = value;
    update();
}

void TMyProgressBar::SetBrushColor(const QColor& value)
{
    m_burshColor = value;
    update();
}

void TMyProgressBar::Paint(QPainter& canvas)
{
    DrawParentBackground(canvas, this);
    // Black outlines the plain fill when a background picture is present; without one, frame and
    // fill share the pen colour.
    QColor outline = Qt::black;
    if (!m_barBackground.isNull()) {
        SkinCanvas::stretchDraw(canvas, rect(), m_barBackground);
    } else {
        outline = m_penColor;
        SkinCanvas::drawRectangle(canvas, rect(), outline, QColor());
    }

    // An empty range shows the empty bar instead of dividing by zero.
    const double fraction = m_max != m_min ? double(m_position - m_min) / double(m_max - m_min) : 0.0;
    if (!m_bar.isNull()) {
        // A picture 200 wide at a fraction of 0.25 with BarX 10 ends at 60.
        const int right = int(m_bar.width() * fraction + m_barX);
        SkinCanvas::stretchDraw(canvas, SkinCanvas::rectLTRB(m_barX, m_barY, right, m_barY + m_bar.height()), m_bar);
    } else {
        const int right = int(m_barX + width() * fraction);
        SkinCanvas::drawRectangle(
            canvas, SkinCanvas::rectLTRB(m_barX, m_barY, right, m_barY + height()), outline, m_burshColor);
    }

    // The percentage is cut, not rounded: position 2 in a range of 0 to 3 shows 66%.
    const QString text = QStringLiteral("%1%").arg(int(fraction * 100));
    const QFont textFont = font();
    const int x = (width() - SkinCanvas::textWidth(textFont, text)) / 2;
    const int y = (height() - SkinCanvas::textHeight(textFont)) / 2;
    SkinCanvas::drawText(canvas, x, y, textFont, m_penColor, text);
}
