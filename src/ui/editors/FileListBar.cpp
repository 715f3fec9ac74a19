/*
 * Paints a folder list row as background, icon and file name, and turns a double click on a folder
 * row into a message to the owner window.
 */
#include "ui/editors/FileListBar.h"

#include "platform/WindowMessage.h"

#include <QFileInfo>
#include <QPainter>

namespace {

constexpr int IconLeft = 5;
constexpr int IconTextGap = 10;
constexpr int TextRightMargin = 10;
constexpr int IconSize = 16;
constexpr int FileTextHeight = 15;

} // namespace

TFileListBar::TFileListBar(QWidget* parent, uint64_t id)
    : TListRow(parent, id)
{
}

void TFileListBar::RowDblClick()
{
    // Opening a folder clears the rows, this one included, so the request is posted with the Id
    // instead of being carried out inside the row's own event.
    if (File == nullptr)
        postWindowMessage(OwnerWindow.data(), WM_OPEN_FOLDER_ROW, QVariant::fromValue(Id()));
}

void TFileListBar::Paint(QPainter& canvas)
{
    PaintBackground(canvas);
    // The pixmap may be smaller than asked, so its real height centres it; the text starts at 31
    // regardless.
    const QPixmap icon = Icon.pixmap(IconSize, IconSize);
    canvas.drawPixmap(IconLeft, (height() - icon.height()) / 2, icon);
    const QRect text(IconLeft + IconSize + IconTextGap, (height() - FileTextHeight) / 2,
        width() - TextRightMargin - (IconLeft + IconSize + IconTextGap), FileTextHeight);
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    canvas.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QFileInfo(Path).fileName());
}

void TFileListBar::mouseDoubleClickEvent(QMouseEvent*)
{
    RowDblClick();
}
