/*
 * Paints a music row's file name, duration and remove icon, and asks the owner window to remove
 * the row when the icon is pressed. Paint records where the icon lies and AfterMouseDown tests the
 * press against that record, so the hit area follows the last painting.
 */
#include "ui/editors/MusicListBar.h"

#include "controls/Publicunit.h"
#include "items/MediaFileInfo.h"
#include "platform/WindowMessage.h"
#include "ui/editors/SlideshowTiming.h"

#include <QFileInfo>
#include <QPainter>

namespace {

constexpr int TextHeight = 15;
constexpr int NameLeft = 5;
constexpr int NameRight = 155;
constexpr int DurationLeft = 165;
constexpr int DurationRight = 215;
constexpr int RemoveRightMargin = 5;

void drawClipped(QPainter& canvas, const TEdgeRect& rect, const QString& text)
{
    canvas.drawText(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace

TMusicListBar::TMusicListBar(QWidget* parent, uint64_t id)
    : TListRow(parent, id)
{
}

// Defined here, where MediaFileInfo is a complete type, as the unique_ptr needs it to delete the
// object.
TMusicListBar::~TMusicListBar() = default;

void TMusicListBar::Paint(QPainter& canvas)
{
    // A row without file details shows just its parent's background and leaves the recorded
    // rectangles as they were.
    if (!Info) {
        DrawParentBackground(canvas, this);
        return;
    }
    PaintBackground(canvas);
    const int textTop = (height() - TextHeight) / 2;
    NameRect = { NameLeft, textTop, NameRight, textTop + TextHeight };
    DurationRect = { DurationLeft, textTop, DurationRight, textTop + TextHeight };
    // Measured from the right side: a 16-pixel icon in a row 256 wide starts at 235.
    const int iconLeft = width() - RemoveIcon.width() - RemoveRightMargin;
    const int iconTop = (height() - RemoveIcon.height()) / 2;
    RemoveRect = { iconLeft, iconTop, iconLeft + RemoveIcon.width(), iconTop + RemoveIcon.height() };
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    drawClipped(canvas, NameRect, QFileInfo(Info->m_FilePath).fileName());
    drawClipped(canvas, DurationRect, SlideshowTiming::FormatDuration(Info->m_Duration));
    canvas.drawImage(QRect(iconLeft, iconTop, RemoveIcon.width(), RemoveIcon.height()), RemoveIcon);
}

void TMusicListBar::AfterMouseDown(int x, int y)
{
    // Posted by Id, so the row is not removed while it is still handling its own press.
    if (RemoveRect.Contains(x, y))
        postWindowMessage(OwnerWindow.data(), WM_REMOVE_MUSIC_ROW, QVariant::fromValue(Id()));
}
