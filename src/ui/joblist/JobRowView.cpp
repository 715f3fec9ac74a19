#include "ui/joblist/JobRowView.h"

#include "ui/joblist/CustomBarList.h"

#include <QComboBox>

TJobRowView::TJobRowView(QWidget& list, const std::vector<TCustomBarList*>& rows)
    : m_List(list)
    , m_Rows(rows)
    , m_Shelf(&list)
{
    m_Shelf.hide();
}

QWidget* TJobRowView::Shelf()
{
    return &m_Shelf;
}

int TJobRowView::TopOf(const TCustomBarList* row) const
{
    // A DVD row keeps its place while the rows scroll past beneath it, so its place does not take the shift.
    return row->Kind == rkDvd ? row->StackTop : row->StackTop - m_ScrollShift;
}

void TJobRowView::SetTop(TCustomBarList* row, int top)
{
    row->StackTop = row->Kind == rkDvd ? top : top + m_ScrollShift;
}

void TJobRowView::Scroll(int distance)
{
    m_ScrollShift += distance;
    PlaceScrolledRows();
}

void TJobRowView::CloseOpenLists() const
{
    for (TCustomBarList* row : m_Placed)
        for (QComboBox* list : { row->AudioList, row->VideoList, row->SubtitleList, row->FormatList })
            if (list && list->isVisible())
                list->hidePopup();
}

void TJobRowView::Clear()
{
    m_Placed.clear();
}

bool TJobRowView::InView(const TCustomBarList* row) const
{
    const int top = TopOf(row);
    return row->Shown && top < m_List.height() && top + row->RowHeight > 0;
}

void TJobRowView::PlaceRow(TCustomBarList* row)
{
    if (row->parentWidget() != &m_List)
        row->setParent(&m_List);
    if (row->y() != TopOf(row))
        row->move(row->x(), TopOf(row));
    if (row->isHidden())
        row->show();
}

void TJobRowView::ShelveRow(TCustomBarList* row)
{
    if (row->parentWidget() == &m_Shelf)
        return;
    row->hide();
    row->setParent(&m_Shelf);
    // A merge group draws its members' pictures too, also those of members that are not placed.
    row->DropDecodedThumbnail();
    for (TCustomBarList* member : row->SubRows)
        if (member->parentWidget() == &m_Shelf)
            member->DropDecodedThumbnail();
}

void TJobRowView::RaiseDiscRows()
{
    for (TCustomBarList* row : m_Placed)
        if (row->Kind == rkDvd)
            row->raise();
}

void TJobRowView::PlaceRows()
{
    m_Placed.clear();
    for (TCustomBarList* row : m_Rows) {
        if (InView(row)) {
            PlaceRow(row);
            m_Placed.push_back(row);
        } else {
            ShelveRow(row);
        }
    }
    RaiseDiscRows();
}

void TJobRowView::PlaceLastRow()
{
    TCustomBarList* row = m_Rows.back();
    if (!InView(row))
        return;
    PlaceRow(row);
    m_Placed.push_back(row);
    RaiseDiscRows();
}

void TJobRowView::PlaceScrolledRows()
{
    // The shown rows but DVD rows keep their order and their 2-pixel stacking, so the rows in view are those
    // between the first shown row that ends below the view's top and the first that starts below its bottom.
    const auto scrolls = [](const TCustomBarList* row) { return row->Shown && row->Kind != rkDvd; };
    int anchor = -1;
    for (const TCustomBarList* row : m_Placed)
        if (row->Kind != rkDvd && (anchor < 0 || row->Index < anchor))
            anchor = row->Index;
    if (anchor < 0) {
        PlaceRows();
        return;
    }
    const int count = int(m_Rows.size());
    const auto endsBelowTop = [this](const TCustomBarList* row) { return TopOf(row) + row->RowHeight > 0; };
    int first = anchor;
    if (endsBelowTop(m_Rows[size_t(first)])) {
        for (int i = first - 1; i >= 0; --i) {
            if (!scrolls(m_Rows[size_t(i)]))
                continue;
            if (!endsBelowTop(m_Rows[size_t(i)]))
                break;
            first = i;
        }
    } else {
        while (first < count && !(scrolls(m_Rows[size_t(first)]) && endsBelowTop(m_Rows[size_t(first)])))
            ++first;
    }
    std::vector<TCustomBarList*> placed;
    for (TCustomBarList* row : m_Placed) {
        if (row->Kind == rkDvd && InView(row))
            placed.push_back(row);
        else if (row->Kind == rkDvd || !InView(row))
            ShelveRow(row);
    }
    for (int i = first; i < count; ++i) {
        TCustomBarList* row = m_Rows[size_t(i)];
        if (!scrolls(row))
            continue;
        if (TopOf(row) >= m_List.height())
            break;
        PlaceRow(row);
        placed.push_back(row);
    }
    m_Placed = std::move(placed);
    RaiseDiscRows();
}
