#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

class QPainter;

// The left, middle and right piece of a row or tile background in one state.
struct TPieceSet {
    QImage Left;
    QImage Middle;
    QImage Right;
};

// A row or tile background in its normal, hover and pressed state.
struct TRowPictures {
    TPieceSet Normal;
    TPieceSet Hover;
    TPieceSet Pressed;
};

// A rectangle given by its left, top, right and bottom edges, right and bottom exclusive.
inline QRect RectLTRB(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// Skin images by name; a missing image is an empty picture.
QImage LoadSkinPicture(const char* name);
// A language image by name ("<code>_<name>") in the program's current language, else in English.
QImage LoadLanguagePicture(const char* name);
TPieceSet LoadPieceSet(const char* left, const char* middle, const char* right);
// The same image as all three pieces of every state: normal, hover and pressed.
TRowPictures LoadRowPictures(const char* normal, const char* hover, const char* pressed);

// The icon of a category, group or profile record as the lists show it: the skin image its icon name
// names, in its small rendition (the name + "_SMALL") where the skin has one; "DEFAULT_ICON_NOR" in the
// current language when the name is empty or names no image (empty when that is missing too).
QImage LoadChooserIcon(const QByteArray& iconId);

// Stretches an image into a rectangle; an empty image or rectangle draws nothing.
void StretchDraw(QPainter& canvas, const QRect& rect, const QImage& image);
// Draws one line of text from the rectangle's left-top corner, clipped to the rectangle.
void DrawClippedText(QPainter& canvas, const QRect& rect, const QString& text);
