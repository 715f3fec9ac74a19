#include "ui/joblist/CustomBarManager.h"

#include "items/VideoData.h"

#include <algorithm>

using namespace TVideoConverter;

namespace {

constexpr int RowGap = 2;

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

int TBarListManage::PlaceBlock(TCustomBarList* row, int top, int shift)
{
    row->Index += shift;
    SetTop(row, top);
    int y = top + row->RowHeight + RowGap;
    for (TCustomBarList* sub : row->SubRows) {
        sub->Index += shift;
        if (sub->Shown) {
            SetTop(sub, y);
            y = y + sub->RowHeight + RowGap;
        }
    }
    return y;
}

void TBarListManage::MoveUp(int index)
{
    if (index <= 0 || index >= int(Rows.size()))
        return;
    TCustomBarList* r = Rows[size_t(index)];
    TCustomBarList* p = nullptr;
    for (int i = index - 1; i >= 0 && !p; --i)
        if (Rows[size_t(i)]->Kind != rkDvdTitle)
            p = Rows[size_t(i)];
    if (!p || p == r->ParentRow)
        return;
    if (p->Kind == rkMergeMember && r->Kind != rkMergeMember)
        p = p->ParentRow;
    const int top = TopOf(p);
    const int np = blockSize(p);
    const int nr = blockSize(r);
    const int y = PlaceBlock(r, top, -np);
    if (r->ParentRow && r->ParentRow->Kind == rkMergeGroup)
        sortByIndex(r->ParentRow->SubRows);
    PlaceBlock(p, y, nr);
    if (p->ParentRow && p->ParentRow->Kind == rkMergeGroup) {
        sortByIndex(p->ParentRow->SubRows);
        p->ParentRow->Relayout();
    }
    SortRows();
    PlaceRows();
}

void TBarListManage::MoveDown(int index)
{
    if (index < 0 || index >= int(Rows.size()) - 1)
        return;
    TCustomBarList* r = Rows[size_t(index)];
    TCustomBarList* n = nullptr;
    for (size_t i = size_t(index) + 1; i < Rows.size() && !n; ++i) {
        const int kind = Rows[i]->Kind;
        if (kind != rkDvdTitle && !(r->Kind == rkMergeGroup && kind == rkMergeMember))
            n = Rows[i];
    }
    if (!n || (r->Kind == rkMergeMember && n->Kind != rkMergeMember))
        return;
    const int top = TopOf(r);
    const int nn = blockSize(n);
    const int nr = blockSize(r);
    const int y = PlaceBlock(n, top, -nr);
    if (r->ParentRow && r->ParentRow->Kind == rkMergeGroup)
        sortByIndex(r->ParentRow->SubRows);
    PlaceBlock(r, y, nn);
    if (n->ParentRow && n->ParentRow->Kind == rkMergeGroup) {
        sortByIndex(n->ParentRow->SubRows);
        n->ParentRow->Relayout();
    }
    SortRows();
    PlaceRows();
}

void TBarListManage::ToggleExpand(int index)
{
    if (index < 0 || index >= int(Rows.size()))
        return;
    TCustomBarList* r = Rows[size_t(index)];
    if (r->SubRows.empty())
        return;
    const int n = int(r->SubRows.size());
    const int step = r->SubRows.front()->RowHeight + RowGap;
    if (r->Expanded) {
        r->Expanded = false;
        r->Relayout();
        for (TCustomBarList* sub : r->SubRows)
            sub->Shown = false;
        // The list goes back to its top and every shown row is stacked afresh: the collapsed row of a list
        // that holds one disc lands at 0, and the rows after a block that did not stand first close up.
        int y = 0;
        for (TCustomBarList* row : Rows) {
            if (!row->Shown)
                continue;
            SetTop(row, y);
            y += row->RowHeight + RowGap;
        }
        ScrollOffset = 0;
        PlaceRows();
        return;
    }
    r->Expanded = true;
    r->Relayout();
    for (int k = 0; k < n; ++k) {
        TCustomBarList* sub = r->SubRows[size_t(k)];
        SetTop(sub, TopOf(r) + r->RowHeight + RowGap + k * step);
        sub->Shown = true;
    }
    for (size_t i = size_t(index) + size_t(n) + 1; i < Rows.size(); ++i)
        SetTop(Rows[i], TopOf(Rows[i]) + n * step);
    PlaceRows();
}

void TBarListManage::InsertVideo(int position, std::shared_ptr<TDataBase> item, const QByteArray& groupId,
    const QByteArray& majorId, TProfile* profile)
{
    TCustomBarList* row = NewRow(rkVideo, std::move(item), profile, groupId, majorId);
    int top = -ScrollOffset;
    if (position > 0 && position - 1 < int(Rows.size())) {
        const TCustomBarList* previous = Rows[size_t(position - 1)];
        top = TopOf(previous) + previous->RowHeight + RowGap;
    }
    OpenGap(position, row->RowHeight, top);
    row->UpdateProfileIcon();
    SetTop(row, top);
    row->setGeometry(0, top, width(), row->RowHeight);
    FillStreamLists(row);
    row->SetThumbnail(&m_Skin.PlayLogo);
    row->Index = position;
    row->UpdateTarget();
    Rows.push_back(row);
    Reveal(row);
}

void TBarListManage::DeleteBlock(TCustomBarList* row)
{
    const int pos = row->Index;
    const int n = int(row->SubRows.size());
    const size_t after = size_t(pos + n + 1);
    const int d = after < Rows.size() ? TopOf(Rows[after]) - TopOf(row) : 0;
    for (size_t i = Rows.size(); i-- > after;) {
        Rows[i]->Index -= n + 1;
        SetTop(Rows[i], TopOf(Rows[i]) - d);
    }
    if (row->ParentRow) {
        auto& siblings = row->ParentRow->SubRows;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), row), siblings.end());
    }
    Rows.erase(Rows.begin() + pos, Rows.begin() + pos + n + 1);
    for (auto it = row->SubRows.rbegin(); it != row->SubRows.rend(); ++it)
        delete *it;
    delete row;
}

void TBarListManage::DeleteRow(TCustomBarList* row)
{
    DeleteBlock(row);
}

void TBarListManage::RemoveRow(TCustomBarList* row)
{
    if (row->Kind == rkMergeGroup && !row->SubRows.empty()) {
        const int pos = row->Index;
        const std::vector<TCustomBarList*> members = row->SubRows;
        row->Shown = false;
        for (TCustomBarList* member : members)
            member->Shown = false;
        for (size_t j = 0; j < members.size(); ++j) {
            InsertVideo(pos + int(j), members[j]->Item, row->GroupId, row->MajorId, members[j]->Profile);
            SortRows();
        }
        // The members are back as video rows; the group's block goes, and the rows after it close up under
        // the last of them.
        const TCustomBarList* last = Rows[size_t(pos) + members.size() - 1];
        const int top = TopOf(last) + last->RowHeight + RowGap;
        const size_t after = size_t(row->Index) + members.size() + 1;
        const int d = after < Rows.size() ? TopOf(Rows[after]) - top : 0;
        for (size_t i = Rows.size(); i-- > after;) {
            Rows[i]->Index -= int(members.size()) + 1;
            SetTop(Rows[i], TopOf(Rows[i]) - d);
        }
        Rows.erase(Rows.begin() + row->Index, Rows.begin() + row->Index + int(members.size()) + 1);
        for (auto it = members.rbegin(); it != members.rend(); ++it)
            delete *it;
        delete row;
    } else {
        DeleteBlock(row);
    }
    if (Rows.empty())
        ScrollOffset = 0;
}

void TBarListManage::RemoveAt(int index)
{
    if (index < 0 || index >= int(Rows.size()))
        return;
    TCustomBarList* r = Rows[size_t(index)];
    TCustomBarList* toSelect = nullptr;
    if (r->Kind == rkMergeMember && r->ParentRow) {
        TCustomBarList* g = r->ParentRow;
        if (g->SubRows.size() < 3) {
            std::shared_ptr<TDataBase> other;
            for (TCustomBarList* member : g->SubRows)
                if (member != r)
                    other = member->Item;
            if (!other)
                return;
            const int position = g->Index;
            TProfile* profile = g->Profile;
            const QByteArray majorId = g->MajorId;
            const QByteArray groupId = g->GroupId;
            DeleteRow(g);
            InsertVideo(position, other, groupId, majorId, profile);
            SortRows();
            toSelect = Rows[size_t(position)];
        } else {
            DeleteBlock(r);
            if (index < int(Rows.size()) && Rows[size_t(index)]->Kind == rkMergeMember)
                toSelect = Rows[size_t(index)];
            else
                toSelect = Rows[size_t(index - 1)];
        }
    } else {
        RemoveRow(r);
        if (index < int(Rows.size()))
            toSelect = Rows[size_t(index)];
        else if (index >= 1 && index - 1 < int(Rows.size()))
            toSelect = Rows[size_t(index - 1)];
    }
    if (toSelect) {
        toSelect->Selected = true;
        toSelect->OnSelect(toSelect);
        toSelect->Relayout();
        Announce(toSelect, 0);
    }
    if (Rows.empty())
        ScrollOffset = 0;
    PlaceRows();
}

void TBarListManage::RemoveAll()
{
    ScrollOffset = 0;
    m_Placed.clear();
    for (auto it = Rows.rbegin(); it != Rows.rend(); ++it)
        delete *it;
    Rows.clear();
}
