/*
 * Shows a scrolling list of picture rows with a check box, option picture and screenshot, and
 * reports clicks, checks and double clicks with the row's user data. The scroll position lives in
 * the top of m_blockRect: dragging and the wheel move the block, then ResetCoordinates derives
 * m_offset from it and lays out every row. Painting and hit testing use those stored rectangles.
 * Mouse moves record what is under the mouse, and press and release act on those flags, not on
 * their own position.
 */
#include "controls/MyDVDListBox.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>

using SkinCanvas::rectLTRB;

namespace {
// Qt reports wheel rotation in eighths of a degree, and a usual notch of 15 degrees gives 120.
const int kWheelNotch = 120;
const QColor kSelectedCaption(0xFF, 0xFF, 0xFF);
const QColor kCaption(0, 0, 0);
const QColor kOutline(0, 0, 0);

// A part rectangle of a row: the offset from the row's top-left corner, at the picture's size.
QRect partRect(const QRect& item, int offsetX, int offsetY, const QImage& picture)
{
    const int left = item.left() + offsetX;
    const int top = item.top() + offsetY;
    return rectLTRB(left, top, left + picture.width(), top + picture.height());
}
} // namespace

TMyDVDListBox::TMyDVDListBox(QWidget* parent)
    : TCustomControl(parent)
{
    // Press and release rely on the hover flags, which need move events while no button is held.
    setMouseTracking(true);
}

TMyDVDListBox::~TMyDVDListBox() = default;

void TMyDVDListBox::SetBar(const QImage& value)
{
    m_bar = value;
    if (!value.isNull()) {
        // The rectangle still uses the old height here; PlaceScroll corrects it before each paint
        // and mouse action.
        m_barRect = rectLTRB(width() - value.width(), 0, width(), height());
        resize(width(), value.height());
    }
    update();
}

void TMyDVDListBox::SetBlock(const QImage& value)
{
    if (!value.isNull()) {
        const int left = m_barRect.left() + (m_barRect.width() - value.width()) / 2;
        m_blockRect = QRect(left, 0, value.width(), value.height());
    }
    m_block = value;
    update();
}

void TMyDVDListBox::SetpicTitleNormal(const QImage& value)
{
    m_picTitleNormal = value;
    // At least 1, because TooFewToScroll divides by the row height. This replaces a height given
    // earlier to SetItemHeight, so a different height has to be set after the picture.
    m_itemHeight = std::max(1, value.height());
    resize(value.width(), height());
    update();
}

void TMyDVDListBox::SetItemHeight(int value)
{
    // Neither lays out nor repaints: the rows take the new height at the next ResetCoordinates.
    m_itemHeight = std::max(1, value);
}

void TMyDVDListBox::AddItem(void* UserData, bool* CheckFlag)
{
    // Both pointers stay the caller's and must remain valid as long as the row exists; CheckFlag
    // may be null. The row gets its rectangles only at the next ResetCoordinates, so a call that
    // leads there, such as ScrollToTitle, has to follow.
    auto item = std::make_unique<TItemDrawParameter>();
    item->UserData = UserData;
    item->CheckFlag = CheckFlag;
    m_items.push_back(std::move(item));
}

void TMyDVDListBox::ClearItem()
{
    m_items.clear();
    // The block goes up first, since ResetCoordinates reads the scroll offset from its top.
    m_blockRect.moveTop(0);
    ResetCoordinates(false, 0);
    update();
}

// The row really goes: a removal that only laid out again would keep drawing the row, and reporting presses
// on its user data, after the caller has let that data go.
void TMyDVDListBox::RemoveItem(unsigned index)
{
    if (index < m_items.size())
        m_items.erase(m_items.begin() + index);
    // The block stays put and the offset is worked out anew: with the block halfway, going from 12
    // to 11 rows of 50 at height 200 changes it from 200 to 175.
    ResetCoordinates(false, 0);
    update();
}

void TMyDVDListBox::SetScreenShot(unsigned index, const QImage& picture)
{
    if (index >= m_items.size())
        return;
    // The picture is stretched into a rectangle that takes its size from the default screenshot,
    // whatever its own size.
    m_items[index]->ScreenShot = picture;
    update();
}

void TMyDVDListBox::ScrollToTitle(unsigned index)
{
    if (index >= m_items.size())
        return;
    ResetCoordinates(true, index);
    update();
}

int TMyDVDListBox::Overflow() const
{
    // Negative when the rows are shorter than the control, so callers have to allow for that.
    return Count() * m_itemHeight - height();
}

bool TMyDVDListBox::TooFewToScroll() const
{
    // Counts whole rows only: at height 220 with rows of 50, 3 rows are too few but 4 are not,
    // although 4 still fit.
    return Count() < height() / m_itemHeight;
}

// Sets the scroll offset, from the block's top or for a wanted row, then places every row and its
// parts. For 12 rows of 50 at height 200 the overflow is 400; with a track of 160, a block top of
// 80 gives offset 200. Asking for row 9 leaves 150 pixels of rows, less than the height, so block
// and offset go to their ends and the offset is 400.
void TMyDVDListBox::ResetCoordinates(bool toIndex, unsigned index)
{
    const int H = height();
    const int blockH = m_blockRect.height();
    const int track = Track();
    const int overflow = Overflow();
    // index is unsigned; widening both sides to signed 64 bits keeps the subtraction and product
    // from wrapping.
    const std::int64_t rest = (std::int64_t(Count()) - std::int64_t(index)) * m_itemHeight;
    int offset = 0;
    if (track <= 0) {
        // A block as tall as the control has no track: nothing to scroll.
        m_blockRect.moveTop(0);
    } else if (!toIndex) {
        offset = int(double(overflow) * (double(m_blockRect.top()) / double(track)));
    } else if (rest <= H) {
        m_blockRect.moveTop(H - blockH);
        offset = overflow;
    } else {
        m_blockRect.moveTop(int(double(index) / double(Count()) * track));
        offset = int(index) * m_itemHeight;
    }
    // Rows that fit are never pushed down, and never scrolled past their end.
    m_offset = std::clamp(offset, 0, std::max(0, overflow));

    for (size_t i = 0; i < m_items.size(); ++i) {
        TItemDrawParameter& item = *m_items[i];
        // Rectangles are in control coordinates: at offset 150, row 4 of height 50 starts at 50,
        // and rows above the view get negative tops.
        const int top = int(i) * m_itemHeight - m_offset;
        item.ItemRect = rectLTRB(0, top, m_picTitleNormal.width(), top + m_itemHeight);
        if (!m_picCheck.isNull())
            item.CheckRect = partRect(item.ItemRect, m_CheckOffsetX, m_CheckOffsetY, m_picCheck);
        if (!m_picOptionNormal.isNull())
            item.OptionRect = partRect(item.ItemRect, m_OptionOffsetX, m_OptionOffsetY, m_picOptionNormal);
        if (!m_picDefaultScreenShot.isNull())
            item.ScreenShotRect
                = partRect(item.ItemRect, m_ScreenShotOffsetX, m_ScreenShotOffsetY, m_picDefaultScreenShot);
    }
}

void TMyDVDListBox::MyResize()
{
    const int W = width();
    const int H = height();
    // Without a bar picture the bar takes roughly the right tenth: a width of 305 puts its left
    // edge at 270.
    const int barLeft = !m_bar.isNull() ? W - m_bar.width() : (W / 10) * 9;
    m_barRect = rectLTRB(barLeft, 0, W, H);
    // The block returns to the top, so each resize scrolls the list back to its first row.
    m_blockRect = rectLTRB(barLeft, 0, W, !m_block.isNull() ? m_block.height() : H / 10);
    PlaceScroll();
    ResetCoordinates(false, 0);
    update();
}

void TMyDVDListBox::resizeEvent(QResizeEvent*)
{
    MyResize();
}

// Fits bar and block to the current width, height and pictures but keeps the block's top, which
// holds the scroll position. Painting and the mouse handlers call it first so that they work with
// current rectangles.
void TMyDVDListBox::PlaceScroll()
{
    if (!m_bar.isNull())
        m_barRect = rectLTRB(width() - m_bar.width(), m_barRect.top(), width(), height());
    if (!m_block.isNull()) {
        const int left = m_barRect.left() + (m_barRect.width() - m_block.width()) / 2;
        m_blockRect = QRect(left, m_blockRect.top(), m_block.width(), m_block.height());
    }
}

void TMyDVDListBox::Paint(QPainter& canvas)
{
    PlaceScroll();
    DrawParentBackground(canvas, this);
    DrawTitle(canvas);
    // Rows adjoin without gaps, so the first and last tell whether anything sticks out.
    // QRect::bottom() is the last pixel inside, hence the + 1.
    if (!m_items.empty() && (m_items.front()->ItemRect.top() < 0 || m_items.back()->ItemRect.bottom() + 1 > height()))
        DrawScroll(canvas);
}

void TMyDVDListBox::DrawTitle(QPainter& canvas)
{
    canvas.setBrush(Qt::NoBrush);
    for (const auto& entry : m_items) {
        const TItemDrawParameter& item = *entry;
        // Rows are stored from top to bottom, so nothing after this one can be visible.
        if (item.ItemRect.top() > height())
            break;
        if (item.ItemRect.bottom() + 1 < 0)
            continue;
        // Read from the caller's flag at each paint, so a change made outside shows at the next
        // repaint; a null flag counts as unchecked.
        const bool checked = item.CheckFlag && *item.CheckFlag;
        const QImage* row = &m_picTitleNormal;
        // Selected wins over checked, and checked over hover. A selected row without a selected
        // picture gets the normal one, even when it is checked.
        if (item.Selected) {
            if (!m_picTitleSelected.isNull())
                row = &m_picTitleSelected;
        } else if (checked) {
            if (!m_picTitleChecked.isNull())
                row = &m_picTitleChecked;
        } else if (item.MouseOn && !m_picTitleMouseOn.isNull()) {
            row = &m_picTitleMouseOn;
        }
        SkinCanvas::stretchDraw(canvas, item.ItemRect, *row);
        SkinCanvas::stretchDraw(
            canvas, item.ScreenShotRect, !item.ScreenShot.isNull() ? item.ScreenShot : m_picDefaultScreenShot);
        if (!m_picCheck.isNull())
            SkinCanvas::stretchDraw(canvas, item.CheckRect, checked ? m_picChecked : m_picCheck);
        SkinCanvas::stretchDraw(canvas, item.OptionRect, item.OptionMouseOn ? m_picOptionOn : m_picOptionNormal);
        // Set before the signal, so that slots drawing the row's text start with the right pen.
        canvas.setPen(item.Selected ? kSelectedCaption : kCaption);
        emit OwnerDraw(canvas, item.ItemRect, item.UserData);
    }
}

void TMyDVDListBox::DrawScroll(QPainter& canvas)
{
    if (!m_bar.isNull())
        SkinCanvas::stretchDraw(canvas, m_barRect, m_bar);
    else
        SkinCanvas::drawRectangle(canvas, m_barRect, kOutline, QColor());
    if (!m_block.isNull())
        SkinCanvas::stretchDraw(canvas, m_blockRect, m_block);
    else
        SkinCanvas::drawRectangle(canvas, m_blockRect, kOutline, QColor());
}

void TMyDVDListBox::UpdateHover(QPoint point)
{
    for (const auto& item : m_items)
        item->MouseOn = item->ItemRect.contains(point);
}

void TMyDVDListBox::mousePressEvent(QMouseEvent* event)
{
    PlaceScroll();
    const QPoint point = event->position().toPoint();
    setFocus();
    m_lastPoint = point;
    if (event->button() != Qt::LeftButton)
        return;
    // A press anywhere in the bar column starts a drag, not only one on the block; the block then
    // moves by the mouse's distance and does not jump to it.
    m_dragging = m_barRect.contains(point);
    if (m_dragging)
        return;
    for (const auto& item : m_items) {
        // Selects the row that the last move marked; a press below the rows clears the selection.
        // Slots of OnClickItem must not add or remove rows, as this loop is still walking the
        // list.
        item->Selected = item->MouseOn;
        if (item->Selected)
            emit OnClickItem(item->UserData);
    }
    update();
}

void TMyDVDListBox::mouseMoveEvent(QMouseEvent* event)
{
    PlaceScroll();
    const QPoint point = event->position().toPoint();
    if (m_dragging) {
        if (point.y() == m_lastPoint.y() || TooFewToScroll())
            return;
        const int H = height();
        const int dy = point.y() - m_lastPoint.y();
        bool changed = false;
        if (m_blockRect.top() + dy < 0) {
            // Repainting is skipped when the block already rests at the end it is pushed against.
            changed = m_blockRect.top() != 0;
            m_blockRect.moveTop(0);
        } else if (m_blockRect.bottom() + 1 + dy > H) {
            changed = m_blockRect.bottom() + 1 != H;
            m_blockRect.moveBottom(H - 1);
        } else {
            m_blockRect.translate(0, dy);
            // Held at an end, the drag resumes from the last free position.
            m_lastPoint = point;
            changed = true;
        }
        ResetCoordinates(false, 0);
        if (changed)
            update();
        return;
    }
    m_lastPoint = point;
    bool changed = false;
    const bool inBar = m_barRect.contains(point);
    for (const auto& entry : m_items) {
        TItemDrawParameter& item = *entry;
        // The bar may overlap the rows, so a mouse over it lights no row.
        const bool on = !inBar && item.ItemRect.contains(point);
        changed |= on != item.MouseOn;
        item.MouseOn = on;
        if (inBar)
            continue;
        const bool checkOn = item.CheckRect.contains(point);
        const bool optionOn = item.OptionRect.contains(point);
        changed |= checkOn != item.CheckMouseOn || optionOn != item.OptionMouseOn;
        item.CheckMouseOn = checkOn;
        item.OptionMouseOn = optionOn;
    }
    if (changed)
        update();
}

void TMyDVDListBox::mouseReleaseEvent(QMouseEvent*)
{
    PlaceScroll();
    // Letting go of the bar only ends the drag and never toggles a check box.
    if (m_dragging) {
        m_dragging = false;
        return;
    }
    for (const auto& entry : m_items) {
        TItemDrawParameter& item = *entry;
        if (item.CheckMouseOn && item.CheckFlag) {
            *item.CheckFlag = !*item.CheckFlag;
            // The caller's flag is already flipped here, so a slot sees the same value there as in
            // the signal.
            emit OnChecked(item.UserData, *item.CheckFlag);
            continue;
        }
        if (item.OptionMouseOn)
            return;
    }
    update();
}

void TMyDVDListBox::mouseDoubleClickEvent(QMouseEvent*)
{
    PlaceScroll();
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so the
    // selected row is the one chosen by the first press. The loop ends right after the signal,
    // without touching the list again.
    for (const auto& item : m_items) {
        if (item->Selected) {
            emit OnDblClickItem(item->UserData);
            return;
        }
    }
}

void TMyDVDListBox::leaveEvent(QEvent*)
{
    PlaceScroll();
    if (m_items.empty())
        return;
    for (const auto& item : m_items)
        item->MouseOn = false;
    update();
}

void TMyDVDListBox::wheelEvent(QWheelEvent* event)
{
    PlaceScroll();
    const int overflow = Overflow();
    const int track = Track();
    if (TooFewToScroll() || overflow == 0 || track <= 0)
        return;
    const int H = height();
    // Turning the wheel up gives a positive delta, so the minus moves the block up. The integer
    // division drops deltas under a full notch.
    const int notches = -event->angleDelta().y() / kWheelNotch;
    // Moves the block by one row's share of the track: rows of 50, overflow 400 and track 160 give
    // 20 pixels per notch, which ResetCoordinates turns back into an offset of 50. A negative
    // overflow wraps to a huge unsigned number, so the step becomes 0.
    const int step = int(double(m_itemHeight) / double(std::uint32_t(overflow)) * track * notches);
    if (m_blockRect.top() + step < 0) {
        if (m_blockRect.top() == 0)
            return;
        m_blockRect.moveTop(0);
    } else if (m_blockRect.bottom() + 1 + step > H) {
        if (m_blockRect.bottom() + 1 == H)
            return;
        m_blockRect.moveBottom(H - 1);
    } else {
        m_blockRect.translate(0, step);
    }
    ResetCoordinates(false, 0);
    // The rows moved under a mouse that may be still, so the hovered row is found again without
    // waiting for a move.
    UpdateHover(event->position().toPoint());
    update();
}
