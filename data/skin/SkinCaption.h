#pragma once

#include "skin/SkinManifest.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The captions drawn into skin images: the fonts they are drawn with and the room each captioned look
// gives them. The generator draws with it and the tests measure with it, so a caption that a test finds
// fitting is drawn whole.
namespace SkinCaption {

// Makes the program's shipped font files known to this process. False when one of them cannot be read.
bool addFonts(const QStringList& fontFiles);

// The caption font: the shipped Latin font, and the shipped CJK font for the characters it lacks, so
// that a picture looks the same whatever fonts the building machine has besides.
QFont font(int pixelSize, bool bold);

// Where a captioned look draws its caption and between which font sizes it may shrink it to fit.
struct Room {
    QRect area;
    int largest = 0;
    int smallest = 0;
    bool bold = false;
    // Kept free of text across the width, so that a caption never touches the picture's edges.
    int margin = 0;
};

// The rooms of the captioned looks: a text button's caption fills the button; a source button's stands
// below its glyph; a profile icon's word fills the tile; a chooser badge's word stands in a pill that keeps
// to the right end of the badge, clear of the section caption that the header draws on its left.
Room textButtonRoom(const QSize& size);
Room sourceButtonRoom(const QSize& size);
Room profileIconRoom(const QSize& size);
Room chooserBadgeRoom(const QSize& size);

// The room a row's style gives its caption, or none for a style that draws no caption.
std::optional<Room> roomOf(const SkinImageRow& row);

// The largest font in the room's range at which the text fits its area; none when it does not fit even
// at the smallest size (the text must then be shortened, never cut).
std::optional<QFont> fittingFont(const Room& room, const QString& text);

} // namespace SkinCaption
