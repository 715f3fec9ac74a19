/*
 * Gives list rows their shared press handling and background. A press runs through RowMouseDown,
 * which selects, reports to OnSelect and then calls AfterMouseDown for the derived row's own
 * action.
 */
#include "ui/editors/ListRow.h"

#include "controls/Publicunit.h"

#include <QMouseEvent>
#include <QPainter>

TListRow::TListRow(QWidget* parent, uint64_t id)
    : TCustomControl(parent)
    , m_id(id)
{
}

void TListRow::RowMouseDown(int x, int y)
{
    if (parentWidget())
        parentWidget()->setFocus();
    // Set before the report, so that the handler already sees this row as selected.
    Selected = true;
    update();
    if (OnSelect)
        OnSelect(this);
    AfterMouseDown(x, y);
}

void TListRow::AfterMouseDown(int, int) { }

void TListRow::PaintBackground(QPainter& canvas)
{
    DrawParentBackground(canvas, this);
    // The offset picks pictures 0 to 2 or 3 to 5.
    const size_t set = Selected ? 3 : 0;
    const QImage& left = RowPictures[set];
    const QImage& middle = RowPictures[set + 1];
    const QImage& right = RowPictures[set + 2];
    canvas.drawImage(0, 0, left);
    canvas.drawImage(width() - right.width(), 0, right);
    // In a row narrower than its two end pictures nothing is left for the middle one.
    const int middleWidth = width() - right.width() - left.width();
    if (middleWidth > 0 && !middle.isNull())
        canvas.drawImage(QRect(left.width(), 0, middleWidth, right.height()), middle);
}

void TListRow::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    RowMouseDown(point.x(), point.y());
}
