/*
 * Keeps the rows' indices and tops in step as rows are added, moved and deleted. A move changes
 * Index and top first, and the vector is then sorted to match. OpenGap only frees an index and the
 * space for it, so the caller still has to put a row there to restore the order invariant.
 */
#include "ui/joblist/JobRowOrder.h"

#include "ui/joblist/CustomBarList.h"
#include "ui/joblist/JobRowView.h"

#include <algorithm>

namespace {

int blockSize(const TCustomBarList* row)
{
    return int(row->SubRows.size()) + 1;
}

void sortByIndex(std::vector<TCustomBarList*>& rows)
{
    std::sort(
        rows.begin(), rows.end(), [](const TCustomBarList* a, const TCustomBarList* b) { return a->Index < b->Index; });
}

} // namespace

TJobRowOrder::TJobRowOrder(std::vector<TCustomBarList*>& rows, TJobRowView& view)
    : m_Rows(rows)
    , m_View(view)
{
}

void TJobRowOrder::Sort()
{
    sortByIndex(m_Rows);
}

int TJobRowOrder::ContentBottom() const
{
    // The negative gap cancels the one Append adds, so the first row lands at 0.
    if (m_Rows.empty())
        return -RowGap;
    for (auto it = m_Rows.rbegin(); it != m_Rows.rend(); ++it)
        if ((*it)->Shown)
            return m_View.TopOf(*it) + (*it)->RowHeight;
    return 0;
}

void TJobRowOrder::Append(TCustomBarList* row, int width)
{
    row->Index = int(m_Rows.size());
    m_View.SetTop(row, ContentBottom() + RowGap);
    row->setGeometry(0, m_View.TopOf(row), width, row->RowHeight);
    m_Rows.push_back(row);
}

// No row holds the index `position` afterwards. With a height of 60, each later row moves down by
// 62.
void TJobRowOrder::OpenGap(int position, int height)
{
    for (auto it = m_Rows.rbegin(); it != m_Rows.rend(); ++it) {
        TCustomBarList* later = *it;
        if (later->Index < position)
            continue;
        later->Index += 1;
        m_View.SetTop(later, m_View.TopOf(later) + height + RowGap);
    }
}

int TJobRowOrder::PlaceBlock(TCustomBarList* row, int top, int shift)
{
    row->Index += shift;
    m_View.SetTop(row, top);
    int y = top + row->RowHeight + RowGap;
    for (TCustomBarList* sub : row->SubRows) {
        sub->Index += shift;
        // A hidden sub-row takes its new index but no space, and its top stays as it was.
        if (sub->Shown) {
            m_View.SetTop(sub, y);
            y = y + sub->RowHeight + RowGap;
        }
    }
    return y;
}

void TJobRowOrder::SwapBlocks(TCustomBarList* upper, TCustomBarList* lower)
{
    // Only members of one merge group swap with a sub-row, so both or neither have a merge parent.
    const int y = PlaceBlock(lower, m_View.TopOf(upper), -blockSize(upper));
    // With upper at index 3 with two sub-rows and lower alone at 6, lower shifts by -3 to 3 and
    // upper by 1 to 4, its sub-rows to 5 and 6.
    PlaceBlock(upper, y, blockSize(lower));
    if (TCustomBarList* group = upper->ParentRow; group && group->Kind == rkMergeGroup) {
        sortByIndex(group->SubRows);
        group->Relayout();
    }
    Sort();
}

void TJobRowOrder::DeleteBlock(TCustomBarList* row, int top)
{
    const int pos = row->Index;
    const int n = int(row->SubRows.size());
    const size_t after = size_t(pos + n + 1);
    // Measured before the loop moves that row; with no row after the block there is nothing to
    // close up.
    const int d = after < m_Rows.size() ? m_View.TopOf(m_Rows[after]) - top : 0;
    for (size_t i = m_Rows.size(); i-- > after;) {
        m_Rows[i]->Index -= n + 1;
        m_View.SetTop(m_Rows[i], m_View.TopOf(m_Rows[i]) - d);
    }
    // The parent must drop the row before the delete below, or its SubRows would keep a dangling
    // pointer.
    if (row->ParentRow) {
        auto& siblings = row->ParentRow->SubRows;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), row), siblings.end());
    }
    m_Rows.erase(m_Rows.begin() + pos, m_Rows.begin() + pos + n + 1);
    for (auto it = row->SubRows.rbegin(); it != row->SubRows.rend(); ++it)
        delete *it;
    delete row;
}
