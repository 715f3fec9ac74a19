/*
 * Gives the skinned controls one way to place pictures, boxes and text on a QPainter. Functions
 * that change the painter's state save and restore it, so callers find it as they left it.
 */
#include "controls/SkinCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace SkinCanvas {

// QRect's own right() is one less than the edge passed in: left 10 and right 30 give a width of 20
// and right() 29.
QRect rectLTRB(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

void stretchDraw(QPainter& canvas, const QRect& rect, const QImage& picture, bool transparent)
{
    if (picture.isNull() || rect.width() <= 0 || rect.height() <= 0)
        return;
    // RGB32 has no alpha, so every pixel then covers what lies beneath it.
    const QImage shown = transparent ? picture : picture.convertToFormat(QImage::Format_RGB32);
    if (rect.size() == shown.size()) {
        canvas.drawImage(rect.topLeft(), shown);
        return;
    }
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
    canvas.drawImage(rect, shown);
    canvas.restore();
}

void drawRectangle(QPainter& canvas, const QRect& rect, const QColor& pen, const QColor& brush)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    if (brush.isValid())
        canvas.fillRect(rect, brush);
    if (!pen.isValid())
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(pen, 0));
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one column and row more than the size given; a width of
    // 10 is passed as 9 to cover columns 0 to 9.
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    canvas.restore();
}

void drawDefaultRectangle(QPainter& canvas, const QRect& rect)
{
    drawRectangle(canvas, rect, Qt::black, Qt::white);
}

int textWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

int textHeight(const QFont& font)
{
    return QFontMetrics(font).height();
}

void drawText(QPainter& canvas, int x, int y, const QFont& font, const QColor& color, const QString& text)
{
    if (text.isEmpty())
        return;
    canvas.save();
    canvas.setFont(font);
    canvas.setPen(color);
    // QPainter places text by its baseline, so the ascent moves it down from the top edge.
    canvas.drawText(x, y + QFontMetrics(font).ascent(), text);
    canvas.restore();
}

void drawText(QPainter& canvas, const SkinText& text, const QColor& color)
{
    drawText(canvas, text.room.left(), text.room.top(), text.font, color, text.text);
}

} // namespace SkinCanvas
