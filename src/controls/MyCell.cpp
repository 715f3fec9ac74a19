/*
 * Draws the grid's cells with pictures, font and colour read from the view at each draw, so a cell
 * keeps no copy that could go stale. The mouse handlers do nothing by default, and a cell type
 * overrides those it needs.
 */
#include "controls/MyCell.h"

#include "controls/MyListView.h"
#include "controls/SkinCanvas.h"

#include <QPainter>

namespace {
const int kTextPadding = 4;
} // namespace

void TMyCell::MouseMove(int, int) { }

void TMyCell::MouseUp(int, int) { }

void TMyCell::MouseLeave() { }

void TMyCell::DblClick() { }

void TMyCheckBoxCell::Draw(QPainter& bitmap, const QRect& rect)
{
    const QImage picture = Checked ? Control->Checked() : Control->Check();
    if (picture.isNull())
        return;
    // A 16 pixel picture in a 40 pixel column starts 12 from its left; one larger than the cell
    // overhangs and is clipped.
    const QRect place(rect.left() + (rect.width() - picture.width()) / 2,
        rect.top() + (rect.height() - picture.height()) / 2, picture.width(), picture.height());
    bitmap.save();
    bitmap.setClipRect(rect, Qt::IntersectClip);
    SkinCanvas::stretchDraw(bitmap, place, picture);
    bitmap.restore();
}

void TMyCheckBoxCell::MouseUp(int, int)
{
    Checked = !Checked;
    Control->update();
}

TMyTextCell::TMyTextCell(TMyListView* control, const QString& text)
    : TMyCell(control)
    , Text(text)
{
}

void TMyTextCell::Draw(QPainter& bitmap, const QRect& rect)
{
    const QFont font = Control->font();
    const int y = rect.top() + (rect.height() - SkinCanvas::textHeight(font)) / 2;
    bitmap.save();
    bitmap.setClipRect(rect, Qt::IntersectClip);
    SkinCanvas::drawText(
        bitmap, rect.left() + kTextPadding, y, font, Control->palette().color(QPalette::WindowText), Text);
    bitmap.restore();
}
