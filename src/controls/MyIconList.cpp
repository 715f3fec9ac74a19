/*
 * Draws a column of entries and reports hovering and selection. No row positions are stored: Paint
 * and the press and move handlers each walk m_items from the top and add up row heights, so an
 * entry's place depends on the entries above it. The mouse handlers set the MouseOn and Selected
 * flags, which painting turns into backgrounds, icons and text colours. Signals go out after the
 * flag of the entry they name has changed.
 */
#include "controls/MyIconList.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"

#include <QMouseEvent>
#include <QPainter>

using SkinCanvas::rectLTRB;

namespace {
const int kDefaultHitHeight = 20;
const int kTextLeft = 5;
const int kTitleIconLeft = 5;
const int kItemIconLeft = 20;
const int kIconGap = 5;
const QColor kTitleShine(0xFF, 0xFF, 0xFF);
const QColor kSelectedText(0xFF, 0xFF, 0xFF);
const QColor kGreyText(98, 112, 128);

// Whether y lies inside the row from top to top + h; the row's top line belongs to no entry.
bool inRow(int y, int top, int h)
{
    return top < y && y < top + h;
}
} // namespace

TMyIconList::TMyIconList(QWidget* parent)
    : TCustomControl(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

TMyIconList::~TMyIconList() = default;

void TMyIconList::SetPictureMouseOn(const QImage& value)
{
    if (value.isNull())
        return;
    m_pictureMouseOn = value;
    update();
}

void TMyIconList::SetPictureSelected(const QImage& value)
{
    if (value.isNull())
        return;
    m_pictureSelected = value;
    update();
}

void TMyIconList::AddItem(std::unique_ptr<TMyIconItem> item)
{
    if (!item)
        return;
    m_items.push_back(std::move(item));
    update();
}

void TMyIconList::Clear()
{
    m_items.clear();
    update();
}

void TMyIconList::EnableItem(unsigned index, bool enabled)
{
    if (index >= m_items.size() || m_items[index]->Enabled == enabled)
        return;
    // Selected is left alone: a selected entry that gets disabled stays selected, and an item then
    // has its caption drawn in grey.
    m_items[index]->Enabled = enabled;
    update();
}

int TMyIconList::GetSelectedIndex() const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->Selected)
            return int(i);
    return -1;
}

void TMyIconList::SetSelectedIndex(int index)
{
    if (index < 0 || index >= Count() || m_items[size_t(index)]->IsTitle || m_items[size_t(index)]->Selected)
        return;
    // Clearing every flag before setting one leaves a single entry selected. OnClickItem fires
    // last, so a slot that calls GetSelectedIndex gets the new entry.
    for (const auto& item : m_items)
        item->Selected = false;
    TMyIconItem* chosen = m_items[size_t(index)].get();
    chosen->Selected = true;
    update();
    emit OnClickItem(chosen);
}

int TMyIconList::HitHeight(const TMyIconItem& item) const
{
    const QImage& picture = item.Selected ? m_pictureSelected : m_pictureMouseOn;
    return !picture.isNull() ? picture.height() : kDefaultHitHeight;
}

void TMyIconList::mousePressEvent(QMouseEvent* event)
{
    const int y = int(event->position().y());
    TMyIconItem* hit = nullptr;
    TMyIconItem* selected = nullptr;
    int top = 0;
    // One walk finds both the entry under the mouse and the current selection, so it has to go on
    // after a hit.
    for (const auto& item : m_items) {
        const int h = HitHeight(*item);
        if (!hit && inRow(y, top, h))
            hit = item.get();
        if (!selected && item->Selected)
            selected = item.get();
        top += h;
    }
    // A press on the entry already selected ends here, so OnClickItem reports a change of
    // selection and not every press.
    if (!hit || !hit->Enabled || hit->IsTitle || hit == selected)
        return;
    if (selected)
        selected->Selected = false;
    hit->Selected = true;
    update();
    emit OnClickItem(hit);
}

void TMyIconList::mouseMoveEvent(QMouseEvent* event)
{
    const int y = int(event->position().y());
    int top = 0;
    for (const auto& entry : m_items) {
        TMyIconItem& item = *entry;
        const int h = HitHeight(item);
        const bool inside = inRow(y, top, h);
        // Advanced before titles are skipped, because a title takes up height although it is never
        // hovered.
        top += h;
        if (item.IsTitle)
            continue;
        // Comparing with the stored flag gives one signal per crossing. Signals follow list order:
        // moving down, the old entry's OnLeaveItem comes first; moving up, the new entry's
        // OnEnterItem does.
        if (inside && !item.MouseOn) {
            item.MouseOn = true;
            emit OnEnterItem(&item);
        } else if (!inside && item.MouseOn) {
            item.MouseOn = false;
            emit OnLeaveItem(&item);
        }
    }
    update();
}

void TMyIconList::leaveEvent(QEvent*)
{
    for (const auto& item : m_items) {
        if (!item->MouseOn)
            continue;
        item->MouseOn = false;
        emit OnLeaveItem(item.get());
    }
    update();
}

void TMyIconList::Paint(QPainter& canvas)
{
    DrawParentBackground(canvas, this);
    canvas.setBrush(Qt::NoBrush);
    int top = 0;
    for (const auto& entry : m_items) {
        const TMyIconItem& item = *entry;
        const QImage* background = nullptr;
        // Selection wins over hovering, but without a selected picture a hovered selected entry
        // gets the hover picture.
        if (item.Selected && !m_pictureSelected.isNull())
            background = &m_pictureSelected;
        else if (item.MouseOn && !m_pictureMouseOn.isNull())
            background = &m_pictureMouseOn;
        const QRect row = rectLTRB(1, top, width() - 1, top + (background ? background->height() : m_itemHeight));
        if (background)
            SkinCanvas::stretchDraw(canvas, row, *background);
        DrawEntry(canvas, item, row);
        top = row.top() + row.height();
    }
}

void TMyIconList::DrawEntry(QPainter& canvas, const TMyIconItem& item, const QRect& row) const
{
    int x = kTextLeft;
    const QImage& icon = item.Selected ? item.SelectedIcon : item.Icon;
    if (!icon.isNull()) {
        const int left = item.IsTitle ? kTitleIconLeft : kItemIconLeft;
        const QRect place(left, row.top() + (row.height() - icon.height()) / 2, icon.width(), icon.height());
        SkinCanvas::stretchDraw(canvas, place, icon);
        // An item's icon 16 wide starts at 20, so its caption starts at 5 + 20 + 16 = 41; without
        // an icon it starts at kTextLeft.
        x = kIconGap + place.left() + place.width();
    }
    QFont captionFont = font();
    if (item.IsTitle) {
        captionFont.setBold(true);
        captionFont.setItalic(false);
        captionFont.setUnderline(false);
        captionFont.setStrikeOut(false);
    }
    const int y = row.top() + (row.height() - SkinCanvas::textHeight(captionFont)) / 2;
    if (item.IsTitle) {
        // The white copy goes down first and the grey one over it, a pixel up and left, which
        // leaves a light edge below and to the right of the letters.
        SkinCanvas::drawText(canvas, x, y, captionFont, kTitleShine, item.Caption);
        SkinCanvas::drawText(canvas, x - 1, y - 1, captionFont, kGreyText, item.Caption);
    } else if (!item.Enabled) {
        SkinCanvas::drawText(canvas, x, y, captionFont, kGreyText, item.Caption);
    } else {
        const QColor colour = item.Selected ? kSelectedText : palette().color(QPalette::WindowText);
        SkinCanvas::drawText(canvas, x, y, captionFont, colour, item.Caption);
    }
}
