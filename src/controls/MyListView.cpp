/*
 * Shows rows of cells under resizable column headings, with a scroll bar for each direction.
 * GetRect divides the control into header, bars and data area from the picture sizes; painting and
 * mouse handling work from those rectangles and from m_vOffset and m_hOffset, the pixels scrolled.
 * Mouse moves track the hovered row, cell and split line, a press starts a drag from that state,
 * and a release ends the drag or goes to the cell and selects the hovered row. AddItem only stores
 * a row, so FinishAddItem must follow a batch to get it painted.
 */
#include "controls/MyListView.h"

#include "controls/Publicunit.h"
#include "controls/ScrollBlockDrag.h"
#include "controls/SkinCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

using SkinCanvas::rectLTRB;

namespace {
// Qt reports 120 units of angleDelta for one notch of an ordinary wheel.
const int kListWheelNotch = 120;
// A dragged split line stops before its column becomes narrower than this plus one.
const int kNarrowestColumn = 20;
const QColor kGridLine(200, 200, 200);
const QColor kSelectedRow(214, 221, 227);
const QColor kHoveredRow(200, 200, 200);
const QColor kNormalRow(238, 242, 245);
const QColor kRowTopEdge(251, 252, 252);
const QColor kRowBottomEdge(190, 194, 196);

// Gives the first x past the rectangle. QRect::right() is one less (left + width - 1), so the two
// must not be mixed.
int rightOf(const QRect& r)
{
    return r.left() + r.width();
}

int bottomOf(const QRect& r)
{
    return r.top() + r.height();
}

// A one-pixel line from (x1, y1) up to, not including, (x2, y2), as the canvas draws lines.
void line(QPainter& canvas, const QColor& colour, int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2)
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(colour, 0));
    // QPainter::drawLine paints both end points, so the end is pulled back by one towards the
    // start: from x 0 to 10 it paints 0 to 9.
    canvas.drawLine(x1, y1, x2 - (x2 > x1 ? 1 : x2 < x1 ? -1 : 0), y2 - (y2 > y1 ? 1 : y2 < y1 ? -1 : 0));
    canvas.restore();
}
} // namespace

TMyListView::TMyListView(QWidget* parent)
    : TCustomControl(parent)
{
    setMouseTracking(true);
}

TMyListView::~TMyListView() = default;

void TMyListView::storeProperty(QImage& member, const QImage& value)
{
    // The layout is derived from picture sizes, so any new picture means measuring again before
    // the repaint.
    member = value;
    GetRect();
    update();
}

void TMyListView::SetItemHeight(int value)
{
    // Row counts and hit tests divide by this height, so it must never reach 0.
    m_itemHeight = std::max(1, value);
    update();
}

void TMyListView::AddTitle(std::unique_ptr<TMyTitle> title)
{
    if (!title)
        return;
    // Read before the move below empties the pointer. m_totalWidth is a running sum: code that
    // changes a ColumnWidth later must change it by the same amount, as the split line drag does.
    m_totalWidth += title->ColumnWidth;
    m_titles.push_back(std::move(title));
    update();
}

TMyTitle* TMyListView::GetTitle(unsigned index) const
{
    return index < m_titles.size() ? m_titles[index].get() : nullptr;
}

void TMyListView::AddItem(TMyRow row)
{
    m_rows.push_back(std::move(row));
}

void TMyListView::FinishAddItem()
{
    // Rows that overflow bring the scroll blocks in: the whole view changes.
    if (m_dataRect.height() < GetItemCount() * m_itemHeight)
        update();
    else
        update(m_dataRect);
}

TMyCell* TMyListView::GetCell(int row, int column) const
{
    // Callers rely on this check to pass the hover indices unchecked, since those are -1 when no
    // cell is hovered. A row may also hold fewer cells than there are titles, which gives null as
    // well.
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetTitleCount())
        return nullptr;
    const TMyRow& cells = m_rows[size_t(row)];
    return size_t(column) < cells.size() ? cells[size_t(column)].get() : nullptr;
}

void TMyListView::Clear()
{
    m_rows.clear();
    // These indices refer to rows that are now gone or to a drag in progress, so they are dropped
    // together with the rows. The titles and m_totalWidth stay.
    m_resizingColumn = m_splitUnderMouse = m_itemIndex = m_hoverRow = -1;
    m_hoverCellRow = m_hoverCellColumn = -1;
    m_vOffset = m_hOffset = 0;
    m_hBlockRect.moveLeft(m_hBarRect.left());
    m_vBlockRect.moveTop(m_vBarRect.top());
    update();
}

void TMyListView::CheckItem(unsigned index, bool checked)
{
    if (index >= m_rows.size() || m_rows[index].empty())
        return;
    // Only the first cell of a row can be the check box; a cell of another type makes the cast
    // null and the call does nothing.
    auto* cell = dynamic_cast<TMyCheckBoxCell*>(m_rows[index].front().get());
    if (!cell || cell->Checked == checked)
        return;
    cell->Checked = checked;
    cell->Control->update();
}

int TMyListView::VOverflow() const
{
    // Ten rows of 30 in a data area of 200 give 100. The result is negative when the rows leave
    // room to spare, so callers test or clamp it before using it as a scroll range.
    return GetItemCount() * m_itemHeight - m_dataRect.height();
}

int TMyListView::HOverflow() const
{
    return m_totalWidth - m_dataRect.width();
}

void TMyListView::GetRect()
{
    const int W = width();
    const int H = height();
    if (!m_titleBG.isNull())
        m_titleRect = QRect(0, 0, W, m_titleBG.height());
    if (!m_v.middle.isNull()) {
        // The two bars depend on each other's size, and either picture may be set first, so each
        // step also shortens the other bar if that still reaches the corner. In 300 x 200 with a
        // header of 20 and both bars 16 thick, the vertical bar first runs from 20 to 200 and is
        // then cut to end at 184.
        m_vBarRect = rectLTRB(W - m_v.middle.width(), bottomOf(m_titleRect), W, H - m_hBarRect.height());
        if (rightOf(m_hBarRect) == W)
            m_hBarRect.setRight(W - m_v.middle.width() - 1);
    }
    if (!m_h.middle.isNull()) {
        m_hBarRect = rectLTRB(0, H - m_h.middle.height(), W - m_vBarRect.width(), H);
        // setBottom takes the last row of pixels inside the rectangle, hence the extra 1.
        if (bottomOf(m_vBarRect) == H)
            m_vBarRect.setBottom(H - m_h.middle.height() - 1);
    }
    // Both blocks go to the start of their bars, whatever the scroll offset. PlaceVBlock and
    // PlaceHBlock move them along from there, so in resizeEvent they must run after GetRect.
    if (!m_v.block.isNull())
        m_vBlockRect = QRect(m_vBarRect.left() + (m_vBarRect.width() - m_v.block.width()) / 2, m_vBarRect.top(),
            m_v.block.width(), m_v.block.height());
    if (!m_h.block.isNull())
        m_hBlockRect = QRect(m_hBarRect.left(), m_hBarRect.top() + (m_hBarRect.height() - m_h.block.height()) / 2,
            m_h.block.width(), m_h.block.height());
    m_dataRect = rectLTRB(0, m_titleRect.height(), W - m_vBarRect.width(), H - m_hBarRect.height());
}

void TMyListView::PlaceVBlock()
{
    const int overflow = VOverflow();
    int top = m_vBarRect.top();
    // The block's free travel is shared out in proportion to the offset: bar 164, block 40, offset
    // 50 of 100 gives 124 * 50 / 100 = 62 below the bar's top. Multiplying first keeps the integer
    // division from cutting the ratio to 0, and the overflow test prevents division by zero.
    if (m_vOffset != 0 && overflow > 0)
        top += (m_vBarRect.height() - m_vBlockRect.height()) * m_vOffset / overflow;
    m_vBlockRect.moveTop(top);
}

void TMyListView::PlaceHBlock()
{
    const int overflow = HOverflow();
    int left = m_hBarRect.left();
    if (m_hOffset != 0 && overflow > 0)
        left += m_hOffset * (m_hBarRect.width() - m_hBlockRect.width()) / overflow;
    m_hBlockRect.moveLeft(left);
}

QRect TMyListView::RowRect(int row) const
{
    // Not clipped to the data area: row 3 of height 30 with data top 20 and offset 50 starts at
    // 60, while row 0 starts at -30.
    const int top = row * m_itemHeight + m_dataRect.top() - m_vOffset;
    return rectLTRB(m_dataRect.left(), top, rightOf(m_dataRect), top + m_itemHeight);
}

void TMyListView::Paint(QPainter& canvas)
{
    DrawParentBackground(canvas, this);
    canvas.setBrush(Qt::NoBrush);
    // Rows go first because scrolled ones can reach up into the header; the bars and the title are
    // then painted over them.
    DrawData(canvas);
    DrawVScroll(canvas);
    DrawHScroll(canvas);
    DrawTitle(canvas);
    if (!m_patch.isNull())
        SkinCanvas::stretchDraw(
            canvas, rectLTRB(width() - m_patch.width(), height() - m_patch.height(), width(), height()), m_patch);
}

void TMyListView::DrawData(QPainter& canvas)
{
    const int N = GetItemCount();
    // Short lists are filled up with empty rows: a data area of 164 with rows of 30 gets at least
    // 164 / 30 + 1 = 6, the last one partly visible.
    const int count = std::max(N, m_dataRect.height() / m_itemHeight + 1);
    // The picture style needs all three row pictures; if one is missing, every row falls back to
    // plain colours.
    const bool graphic = !m_itemMouseOn.isNull() && !m_itemNormal.isNull() && !m_itemSelected.isNull();
    for (int row = 0; row < count; ++row) {
        if (graphic)
            DrawGraphicItem(row, canvas);
        else
            DrawItem(row, canvas);
    }
    int x = -m_hOffset;
    line(canvas, kGridLine, x, m_dataRect.top(), x, bottomOf(m_dataRect));
    const int titleBottom = bottomOf(m_titleRect);
    for (const auto& title : m_titles) {
        x += title->ColumnWidth;
        line(canvas, kGridLine, x, titleBottom, x, titleBottom + std::max(N * m_itemHeight, m_dataRect.height()));
    }
}

void TMyListView::DrawCells(int row, const QRect& rowRect, QPainter& canvas)
{
    // Filler rows below the last item have a background but no cells.
    if (row >= GetItemCount())
        return;
    // Cells shift with the horizontal offset, whereas the row background keeps the full width of
    // the data area.
    int x = -m_hOffset;
    for (int column = 0; column < GetTitleCount(); ++column) {
        const int w = m_titles[size_t(column)]->ColumnWidth;
        if (TMyCell* cell = GetCell(row, column))
            cell->Draw(canvas, rectLTRB(x, rowRect.top(), x + w, bottomOf(rowRect)));
        x += w;
    }
}

void TMyListView::DrawGraphicItem(int row, QPainter& canvas)
{
    const QRect rowRect = RowRect(row);
    const QImage* background = &m_itemNormal;
    // Selected beats hovered, and hovered beats striping; m_itemNormal2, when set, goes to rows 0,
    // 2, 4 and so on.
    if (row == m_itemIndex)
        background = &m_itemSelected;
    else if (row == m_hoverRow)
        background = &m_itemMouseOn;
    else if (!m_itemNormal2.isNull() && row % 2 == 0)
        background = &m_itemNormal2;
    SkinCanvas::stretchDraw(canvas, rowRect, *background);
    DrawCells(row, rowRect, canvas);
}

void TMyListView::DrawItem(int row, QPainter& canvas)
{
    const QRect rowRect = RowRect(row);
    const QColor fill = row == m_itemIndex ? kSelectedRow : row == m_hoverRow ? kHoveredRow : kNormalRow;
    canvas.save();
    canvas.fillRect(rowRect, fill);
    line(canvas, kRowTopEdge, rowRect.left(), rowRect.top(), rightOf(rowRect), rowRect.top());
    line(canvas, kRowBottomEdge, rowRect.left(), bottomOf(rowRect) - 1, rightOf(rowRect), bottomOf(rowRect) - 1);
    canvas.restore();
    DrawCells(row, rowRect, canvas);
}

void TMyListView::DrawTitle(QPainter& canvas)
{
    QRect leftCap = m_titleRect, rightCap = m_titleRect, middle = m_titleRect;
    // The middle gives up room for the caps only when all three pictures exist; otherwise it
    // covers the whole header.
    if (!m_titleBGLeft.isNull() && !m_titleBGRight.isNull() && !m_titleBG.isNull()) {
        const int left = m_titleRect.left(), top = m_titleRect.top();
        const int right = rightOf(m_titleRect), bottom = bottomOf(m_titleRect);
        leftCap = rectLTRB(left, top, left + m_titleBGLeft.width(), bottom);
        rightCap = rectLTRB(right - m_titleBGRight.width(), top, right, bottom);
        middle = rectLTRB(rightOf(leftCap), top, rightCap.left(), bottom);
    }
    SkinCanvas::stretchDraw(canvas, middle, m_titleBG);
    if (!m_splitLine.isNull()) {
        canvas.setBrush(Qt::NoBrush);
        int x = -m_hOffset;
        for (const auto& title : m_titles) {
            const int colLeft = x;
            // The split picture starts at the column's right edge, the same place TrackSplitLine
            // tests for the mouse.
            x += title->ColumnWidth;
            SkinCanvas::stretchDraw(
                canvas, rectLTRB(x, m_titleRect.top(), x + m_splitLine.width(), bottomOf(m_titleRect)), m_splitLine);
            DrawHeader(canvas, *title, colLeft, x);
        }
    }
    // The caps come last so that they cover headings scrolled beneath them.
    if (!m_titleBGLeft.isNull() && !m_titleBGRight.isNull()) {
        SkinCanvas::stretchDraw(canvas, leftCap, m_titleBGLeft);
        SkinCanvas::stretchDraw(canvas, rightCap, m_titleBGRight);
    }
}

void TMyListView::DrawHeader(QPainter& canvas, const TMyTitle& title, int colLeft, int colRight)
{
    const QFont captionFont = font();
    const int textW = SkinCanvas::textWidth(captionFont, title.Caption);
    const int textH = SkinCanvas::textHeight(captionFont);
    const int titleTop = m_titleRect.top();
    const int titleH = m_titleRect.height();
    const QRect column = rectLTRB(colLeft, titleTop, colRight, bottomOf(m_titleRect));
    int textLeft = colLeft + (title.ColumnWidth - textW) / 2;
    if (!title.Icon.isNull()) {
        const QImage& icon = title.Icon;
        // Icon, a gap of 2 and caption are centred as one group: in a column of 100, an icon of 16
        // and a text of 40 start at 21 and 39, leaving 21 free on the right.
        const QRect iconRect(colLeft + (title.ColumnWidth - icon.width() - textW - 2) / 2,
            titleTop + (titleH - icon.height()) / 2, icon.width(), icon.height());
        SkinCanvas::stretchDraw(canvas, iconRect.intersected(column), icon);
        textLeft = rightOf(iconRect) + 2;
    }
    // The text is drawn from the left of the cut rectangle, so a caption wider than its column
    // shows its beginning and loses its end.
    const QRect textRect = QRect(textLeft, titleTop + (titleH - textH) / 2, textW, textH).intersected(column);
    if (textRect.isEmpty())
        return;
    canvas.save();
    canvas.setClipRect(textRect, Qt::IntersectClip);
    SkinCanvas::drawText(
        canvas, textRect.left(), textRect.top(), captionFont, palette().color(QPalette::WindowText), title.Caption);
    canvas.restore();
}

void TMyListView::DrawVScroll(QPainter& canvas)
{
    drawScrollBar(canvas, m_vBarRect, m_v, Qt::Vertical);
    // The block is shown under the same condition that lets mousePressEvent start dragging it.
    if (m_dataRect.height() < GetItemCount() * m_itemHeight)
        SkinCanvas::stretchDraw(canvas, m_vBlockRect, m_v.blockFor(m_vDragging, m_vBlockMouseOn));
}

void TMyListView::DrawHScroll(QPainter& canvas)
{
    drawScrollBar(canvas, m_hBarRect, m_h, Qt::Horizontal);
    if (width() < m_totalWidth)
        SkinCanvas::stretchDraw(canvas, m_hBlockRect, m_h.blockFor(m_hDragging, m_hBlockMouseOn));
}

void TMyListView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QPoint point = event->position().toPoint();
    // Must be set before DataRectMouseMove, which tests m_lastPoint, and it is also the starting
    // point for a drag.
    m_lastPoint = point;
    if (event->button() != Qt::LeftButton)
        return;
    DataRectMouseMove(point.x(), point.y());
    // Takes over the split line found by the latest move, or -1 when there was none, which means
    // no column is being resized.
    m_resizingColumn = m_splitUnderMouse;
    m_vDragging = m_vBlockRect.contains(point) && m_dataRect.height() < GetItemCount() * m_itemHeight;
    m_hDragging = m_hBlockRect.contains(point) && m_dataRect.width() < m_totalWidth;
    update();
}

void TMyListView::TrackSplitLine(QPoint point)
{
    if (m_titleRect.contains(point) && !m_splitLine.isNull()) {
        m_splitUnderMouse = -1;
        int x = -m_hOffset;
        for (int column = 0; column < GetTitleCount(); ++column) {
            // With widths 100 and 80 and an offset of 30, the split lines start at x 70 and 150.
            x += m_titles[size_t(column)]->ColumnWidth;
            if (QRect(x, 0, m_splitLine.width(), m_titleRect.height()).contains(point)) {
                m_splitUnderMouse = column;
                break;
            }
        }
        setCursor(m_splitUnderMouse >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    } else if (!m_titleRect.contains(point) && cursor().shape() == Qt::SplitHCursor) {
        setCursor(Qt::ArrowCursor);
        m_splitUnderMouse = -1;
    }
}

void TMyListView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    bool changed = false;
    // One drag runs at a time, and hover tracking rests meanwhile, so the hovered row stays as the
    // press left it.
    if (m_vDragging) {
        changed = dragScrollBlock(
            m_vBlockRect, m_vBarRect, m_lastPoint, point, std::max(0, VOverflow()), m_vOffset, Qt::Vertical);
    } else if (m_hDragging) {
        changed = dragScrollBlock(
            m_hBlockRect, m_hBarRect, m_lastPoint, point, std::max(0, HOverflow()), m_hOffset, Qt::Horizontal);
    } else if (m_resizingColumn == -1) {
        m_lastPoint = point;
        m_vBlockMouseOn = m_vBlockRect.contains(point);
        m_hBlockMouseOn = m_hBlockRect.contains(point);
        TrackSplitLine(point);
        DataRectMouseMove(point.x(), point.y());
    } else {
        TMyTitle& title = *m_titles[size_t(m_resizingColumn)];
        // From a width of 60, a move from x 100 to 130 gives 90 and adds 30 to m_totalWidth. A
        // refused width leaves m_lastPoint as it was, so the edge picks up the mouse again in the
        // right place when it comes back.
        const int newWidth = point.x() + title.ColumnWidth - m_lastPoint.x();
        if (newWidth > kNarrowestColumn) {
            title.ColumnWidth = newWidth;
            m_totalWidth += point.x() - m_lastPoint.x();
            m_lastPoint = point;
            changed = true;
        }
    }
    if (changed)
        update();
}

void TMyListView::LeaveHoveredCell()
{
    if (TMyCell* cell = GetCell(m_hoverCellRow, m_hoverCellColumn))
        cell->MouseLeave();
}

void TMyListView::DataRectMouseMove(int X, int Y)
{
    // Tests m_lastPoint and not X and Y; both callers store the same point there first.
    if (!m_dataRect.contains(m_lastPoint)) {
        if (HasHoveredCell()) {
            LeaveHoveredCell();
            m_hoverCellRow = m_hoverCellColumn = -1;
        }
        m_hoverRow = -1;
        return;
    }
    int column = -1;
    int x = -m_hOffset;
    for (int c = 0; c < GetTitleCount(); ++c) {
        const int w = m_titles[size_t(c)]->ColumnWidth;
        if (x < X && X < x + w) {
            column = c;
            break;
        }
        x += w;
    }
    const int N = GetItemCount();
    // Turns the mouse position into a row by undoing the scroll: Y 100, offset 50, data top 20 and
    // height 30 give 130 / 30 = row 4.
    const int row = (Y + m_vOffset - m_dataRect.top()) / m_itemHeight;
    if (row >= 0 && row < N) {
        if (row != m_hoverRow) {
            m_hoverRow = row;
            update();
        }
    } else {
        m_hoverRow = -1;
    }
    // Worked out before the hover indices change, so that the old cell gets MouseLeave before the
    // new one gets MouseMove.
    const bool otherCell = HasHoveredCell() && (m_hoverCellRow != row || m_hoverCellColumn != column);
    if (column >= 0 && row < N) {
        if (otherCell)
            LeaveHoveredCell();
        if (TMyCell* cell = GetCell(row, column))
            cell->MouseMove(X, Y);
        m_hoverCellRow = row;
        m_hoverCellColumn = column;
    } else if (otherCell) {
        LeaveHoveredCell();
    }
}

void TMyListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    bool ended = true;
    if (m_resizingColumn != -1) {
        m_resizingColumn = -1;
        // Narrower columns may now fit, and a leftover offset would keep them shifted to the left.
        if (width() >= m_totalWidth) {
            m_hOffset = 0;
            m_hBlockRect.moveLeft(m_hBarRect.left());
        }
    } else if (m_vDragging) {
        m_vDragging = false;
    } else if (m_hDragging) {
        m_hDragging = false;
    } else {
        ended = false;
        if (TMyCell* cell = GetCell(m_hoverCellRow, m_hoverCellColumn))
            cell->MouseUp(point.x(), point.y());
    }
    bool selected = false;
    // A drag started on a bar or a split line selects nothing, because its press lay outside the
    // data area and set m_hoverRow to -1.
    if (m_hoverRow != -1 && m_hoverRow != m_itemIndex) {
        m_itemIndex = m_hoverRow;
        update();
        emit OnMyListViewSelect(m_itemIndex);
        selected = true;
    }
    // Comes after the selection, so a slot for the right button finds the row under the mouse
    // already selected.
    if (event->button() == Qt::RightButton)
        emit OnMouseRightUp(this);
    else if (ended && !selected)
        update();
}

void TMyListView::mouseDoubleClickEvent(QMouseEvent*)
{
    if (TMyCell* cell = GetCell(m_hoverCellRow, m_hoverCellColumn))
        cell->DblClick();
}

void TMyListView::leaveEvent(QEvent*)
{
    if (HasHoveredCell()) {
        LeaveHoveredCell();
        m_hoverCellRow = m_hoverCellColumn = -1;
    }
    m_hoverRow = -1;
    update();
}

void TMyListView::wheelEvent(QWheelEvent* event)
{
    const int overflow = VOverflow();
    if (overflow <= 0)
        return;
    // Turning the wheel down gives a negative delta, so -240 moves two rows on, or 60 pixels at a
    // height of 30. The integer division makes less than a full notch count as 0.
    const int step = (-event->angleDelta().y() / kListWheelNotch) * m_itemHeight;
    m_vOffset = std::clamp(m_vOffset + step, 0, overflow);
    PlaceVBlock();
    update();
}

void TMyListView::resizeEvent(QResizeEvent*)
{
    GetRect();
    // A taller data area could leave a gap below the last row, so the offset is pulled back: 300
    // pixels of rows, offset 100 and an area grown from 200 to 250 give 50.
    if (GetItemCount() * m_itemHeight < m_dataRect.height() + m_vOffset)
        m_vOffset = std::max(0, VOverflow());
    if (m_totalWidth - m_hOffset < m_dataRect.width())
        m_hOffset = std::max(0, HOverflow());
    PlaceVBlock();
    PlaceHBlock();
    update();
}

void TMyListView::RevealItem(unsigned index)
{
    const int N = GetItemCount();
    if (index >= unsigned(N))
        return;
    GetRect();
    const int row = int(index);
    // Counts whole rows only: an area of 200 with rows of 30 shows 6. Rows 0 to 5 then scroll to
    // the top, the last five to the end, and others are put near the middle: row 20 of 40 gets (20
    // - 3) * 30 = 510.
    const int visible = m_dataRect.height() / m_itemHeight;
    int offset = 0;
    if (row < visible)
        offset = 0;
    else if (N - row < visible)
        offset = VOverflow();
    else
        offset = (row - visible / 2) * m_itemHeight;
    m_vOffset = std::clamp(offset, 0, std::max(0, VOverflow()));
    PlaceVBlock();
    update();
    // The list scrolls even if the row is already selected, but the signal is sent only for a new
    // selection.
    if (row != m_itemIndex) {
        m_itemIndex = row;
        update();
        emit OnMyListViewSelect(row);
    }
}
