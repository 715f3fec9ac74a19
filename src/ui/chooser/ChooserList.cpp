/*
 * Stacks rows as child widgets and scrolls by moving each one, with m_offset holding how far the
 * content is shifted up. A wheel event goes through MouseWheel, which limits the offset, to
 * ScrollTo. Selecting a row calls back into the list, which deselects the others.
 */
#include "ui/chooser/ChooserList.h"

#include "ui/chooser/ChooserRow.h"

#include <QWheelEvent>

namespace {
constexpr int WheelNotch = 120;
constexpr int StepsPerContent = 100;
} // namespace

TChooserList::TChooserList(QWidget* owner)
    : TCustomControl(owner)
{
    setFocusPolicy(Qt::ClickFocus);
}

TChooserList::~TChooserList()
{
    Clear();
}

void TChooserList::Clear()
{
    for (TChooserRow* row : m_rows)
        delete row;
    m_rows.clear();
    m_offset = 0;
}

int TChooserList::GetContentHeight() const
{
    if (m_rows.empty())
        return 0;
    const TChooserRow* last = m_rows.back();
    // Row positions are already shifted, so the offset is added back: y 300, height 20 and offset
    // 100 give 420.
    return last->y() + last->height() + m_offset;
}

void TChooserList::ScrollTo(int offset)
{
    QWidget* holder = parentWidget() ? parentWidget() : this;
    holder->setUpdatesEnabled(false);
    for (TChooserRow* row : m_rows)
        row->move(row->x(), row->y() + m_offset - offset);
    holder->setUpdatesEnabled(true);
    holder->update();
    for (TChooserRow* row : m_rows)
        row->update();
    // Stored last, because the moves above need the old offset: from 0 to 30, a row at y 50 goes
    // to 20.
    m_offset = offset;
}

void TChooserList::MouseWheel(int delta)
{
    const int content = GetContentHeight();
    if (content < height())
        return;
    // One notch moves a hundredth of the content: with a height of 1000, a delta of -120 adds 10.
    // Integer division turns a delta below 120 into no movement.
    int offset = (content / StepsPerContent) * (-delta / WheelNotch) + m_offset;
    if (offset <= 0)
        offset = 0;
    else if (offset >= content - height())
        offset = content - height();
    ScrollTo(offset);
    if (m_scrollCallback)
        m_scrollCallback(offset);
}

void TChooserList::RowSelected(TChooserRow* row)
{
    for (TChooserRow* other : m_rows) {
        if (other != row)
            other->Deselect();
    }
}

TChooserRow* TChooserList::RowById(ChooserRowId id) const
{
    for (TChooserRow* row : m_rows) {
        if (row->Id() == id)
            return row;
    }
    return nullptr;
}

void TChooserList::Append(TChooserRow* row, int left, int top, int height)
{
    // A row placed in from the left ends at the same right edge, so that none of it is cut off.
    const int width = (parentWidget() ? parentWidget()->width() : this->width()) - left;
    row->setParent(this);
    row->setGeometry(left, top, width, height);
    row->SetSelectionCallback([this](TChooserRow* selected) { RowSelected(selected); });
    // setParent hides a widget, so the row has to be shown again.
    row->show();
    m_rows.push_back(row);
}

int TChooserList::NextTop() const
{
    if (m_rows.empty())
        return 0;
    // Uses the shifted position without adding m_offset, so a row appended after scrolling still
    // joins the last one.
    return m_rows.back()->y() + m_rows.back()->height();
}

void TChooserList::Paint(QPainter&) { }

void TChooserList::mousePressEvent(QMouseEvent*)
{
    setFocus();
}

void TChooserList::wheelEvent(QWheelEvent* event)
{
    MouseWheel(event->angleDelta().y());
    event->ignore();
}
