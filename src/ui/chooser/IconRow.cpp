/*
 * Adds an icon, a title and an arrow to the row background, placing them in LayOut and drawing
 * them from the stored rectangles.
 */
#include "ui/chooser/IconRow.h"

#include "ui/chooser/ChooserPictures.h"

#include <QPainter>

namespace {
constexpr int IconLeft = 15;
constexpr int IconSize = 20;
constexpr int TitleWidth = 150;
constexpr int TitleHeight = 20;
} // namespace

TIconRow::TIconRow(ChooserRowId id, const TRowPictures* pictures, const QImage* arrow, const QImage* selectedArrow)
    : TChooserRow(id, pictures)
    , m_arrow(arrow)
    , m_selectedArrow(selectedArrow)
{
}

void TIconRow::LayOut(int leftWidth, int arrowMargin, int titleGap)
{
    LayOutPieces(leftWidth);
    const int w = width();
    const int h = height();
    // Centres the icon vertically: in a row 40 high it spans 10 to 30.
    const int iconTop = (h - IconSize) / 2;
    m_iconRect = RectLTRB(IconLeft, iconTop, IconLeft + IconSize, iconTop + IconSize);
    const int arrowLeft = w - m_arrow->width() - arrowMargin;
    const int arrowTop = (h - m_arrow->height()) / 2;
    // Sized from the normal arrow only; the selected arrow is stretched into the same rectangle.
    m_arrowRect = RectLTRB(arrowLeft, arrowTop, arrowLeft + m_arrow->width(), arrowTop + m_arrow->height());
    const int titleLeft = IconLeft + IconSize + titleGap;
    // The title shares the arrow's top, so a change of arrow height also moves the text. With a
    // gap of 8 it spans 43 to 193.
    m_titleRect = RectLTRB(titleLeft, arrowTop, titleLeft + TitleWidth, arrowTop + TitleHeight);
}

void TIconRow::PaintIconTitleArrow(QPainter& canvas, const QByteArray& title)
{
    StretchDraw(canvas, m_iconRect, m_icon);
    StretchDraw(canvas, m_arrowRect, Selected() ? *m_selectedArrow : *m_arrow);
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    DrawClippedText(canvas, m_titleRect, QString::fromUtf8(title));
}
