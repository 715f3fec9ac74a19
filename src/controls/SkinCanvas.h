#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

#include <QString>

class QPainter;
class QWidget;

// A text as a skinned control draws it: from the top-left corner of its room, in its font. The room is the
// part of the control the text may fill; a text that fits is no wider or taller than its room.
struct SkinText {
    QString text;
    QFont font;
    QRect room;
};

// Drawing conventions shared by the skinned controls: rectangles given as (left, top, right, bottom) with
// right and bottom exclusive, pictures stretched into their rectangle, text placed by its top-left corner.
namespace SkinCanvas {

QRect rectLTRB(int left, int top, int right, int bottom);

// Stretches the picture into the rectangle; a rectangle of the picture's own size shows it at natural size.
// A null picture or an empty rectangle draws nothing. An opaque drawing (transparent false) ignores the
// picture's alpha channel.
void stretchDraw(QPainter& canvas, const QRect& rect, const QImage& picture, bool transparent = true);

// The stand-in shown where pictures are missing: a black one-pixel outline filled in white.
void drawDefaultRectangle(QPainter& canvas, const QRect& rect);

// A rectangle outlined with the pen colour (none when invalid) and filled with the brush colour (none when
// invalid); the outline lies on the rectangle's outermost pixels.
void drawRectangle(QPainter& canvas, const QRect& rect, const QColor& pen, const QColor& brush);

// Width and height of the text in the font, as the controls measure captions.
int textWidth(const QFont& font, const QString& text);
int textHeight(const QFont& font);

// Draws the text with its top-left corner at (x, y), without a background.
void drawText(QPainter& canvas, int x, int y, const QFont& font, const QColor& color, const QString& text);
// Draws the text at its room's top-left corner in its font.
void drawText(QPainter& canvas, const SkinText& text, const QColor& color);

} // namespace SkinCanvas

// A caption font with its colour, one per state of the three-part caption button.
struct SkinFont {
    QFont font;
    QColor color = Qt::black;

    bool operator==(const SkinFont&) const = default;
};
