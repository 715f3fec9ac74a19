/*
 * Changes the job list in place: it moves, folds, inserts and removes rows. Rows keeps each parent
 * row directly followed by its sub-rows, so a disc or merge group is handled as one block. Array
 * order and stacking go through m_Order and tops through m_View. The tops count from the list's
 * client area and so already include the scroll offset. The private insert and delete steps only
 * update this state; RemoveAt places the row windows once, after everything has settled.
 */
#include "ui/joblist/CustomBarManager.h"

#include "items/VideoData.h"

#include <algorithm>

using namespace TVideoConverter;

void TBarListManage::MoveUp(int index)
{
    if (index <= 0 || index >= int(Rows.size()))
        return;
    TCustomBarList* r = Rows[size_t(index)];
    TCustomBarList* p = nullptr;
    // DVD titles are stepped over, so a row below an open or folded disc finds the disc itself as
    // its neighbour.
    for (int i = index - 1; i >= 0 && !p; --i)
        if (Rows[size_t(i)]->Kind != rkDvdTitle)
            p = Rows[size_t(i)];
    // The first member of a merge group meets its own group here and stays put, so a member cannot
    // leave its group upwards.
    if (!p || p == r->ParentRow)
        return;
    // A row from outside trades places with the whole group, not with its last member: with a
    // group at 0 and members at 1 and 2, moving row 3 up swaps it with row 0.
    if (p->Kind == rkMergeMember && r->Kind != rkMergeMember)
        p = p->ParentRow;
    m_Order.SwapBlocks(p, r);
    m_View.PlaceRows();
}

void TBarListManage::MoveDown(int index)
{
    if (index < 0 || index >= int(Rows.size()) - 1)
        return;
    TCustomBarList* r = Rows[size_t(index)];
    TCustomBarList* n = nullptr;
    for (size_t i = size_t(index) + 1; i < Rows.size() && !n; ++i) {
        const int kind = Rows[i]->Kind;
        // A merge group looks past merge members, its own included, so its neighbour is the first
        // row after its block.
        if (kind != rkDvdTitle && !(r->Kind == rkMergeGroup && kind == rkMergeMember))
            n = Rows[i];
    }
    // The last member of a group stops here, since the next row is no member.
    if (!n || (r->Kind == rkMergeMember && n->Kind != rkMergeMember))
        return;
    m_Order.SwapBlocks(r, n);
    m_View.PlaceRows();
}

void TBarListManage::ToggleExpand(int index)
{
    if (index < 0 || index >= int(Rows.size()))
        return;
    TCustomBarList* r = Rows[size_t(index)];
    if (r->SubRows.empty())
        return;
    const int n = int(r->SubRows.size());
    // All sub-rows are spaced by the height of the first one. Three sub-rows 40 high with the
    // 2-pixel gap give a step of 42 and push the rows below down by 126.
    const int step = r->SubRows.front()->RowHeight + TJobRowOrder::RowGap;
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
            m_View.SetTop(row, y);
            y += row->RowHeight + TJobRowOrder::RowGap;
        }
        ScrollOffset = 0;
        m_View.PlaceRows();
        return;
    }
    r->Expanded = true;
    r->Relayout();
    for (int k = 0; k < n; ++k) {
        TCustomBarList* sub = r->SubRows[size_t(k)];
        m_View.SetTop(sub, TopOf(r) + r->RowHeight + TJobRowOrder::RowGap + k * step);
        sub->Shown = true;
    }
    // The sub-rows take the n places after the index, so the rows to push down start at index + n
    // + 1.
    for (size_t i = size_t(index) + size_t(n) + 1; i < Rows.size(); ++i)
        m_View.SetTop(Rows[i], TopOf(Rows[i]) + n * step);
    m_View.PlaceRows();
}

void TBarListManage::InsertVideo(int position, std::shared_ptr<TDataBase> item, const QByteArray& groupId,
    const QByteArray& majorId, TProfile* profile)
{
    TCustomBarList* row = NewRow(rkVideo, std::move(item), profile, groupId, majorId);
    // The first row starts at the top of the content, which lies above the client area once the
    // list is scrolled: at an offset of 100 its top is -100.
    int top = -ScrollOffset;
    if (position > 0 && position - 1 < int(Rows.size())) {
        const TCustomBarList* previous = Rows[size_t(position - 1)];
        top = TopOf(previous) + previous->RowHeight + TJobRowOrder::RowGap;
    }
    m_Order.OpenGap(position, row->RowHeight);
    row->UpdateProfileIcon();
    m_View.SetTop(row, top);
    row->setGeometry(0, top, width(), row->RowHeight);
    row->Lists().FillStreamLists();
    row->SetThumbnail(&Skin().PlayLogo);
    row->Index = position;
    row->UpdateTarget();
    // The row is appended at the end and only its Index tells where it belongs. Callers run
    // m_Order.Sort() before they read Rows by position again.
    Rows.push_back(row);
    Reveal(row);
}

void TBarListManage::DeleteRow(TCustomBarList* row)
{
    m_Order.DeleteBlock(row, TopOf(row));
}

void TBarListManage::RemoveRow(TCustomBarList* row)
{
    if (row->Kind == rkMergeGroup && !row->SubRows.empty()) {
        const int pos = row->Index;
        // A copy of the member list, walked while new rows are being inserted. Each new video row
        // takes its own share of the member's item before the old block is deleted.
        const std::vector<TCustomBarList*> members = row->SubRows;
        row->Shown = false;
        for (TCustomBarList* member : members)
            member->Shown = false;
        for (size_t j = 0; j < members.size(); ++j) {
            InsertVideo(pos + int(j), members[j]->Item, row->GroupId, row->MajorId, members[j]->Profile);
            m_Order.Sort();
        }
        // The members are back as video rows; the group's block goes, and the rows after it close up under
        // the last of them.
        const TCustomBarList* last = Rows[size_t(pos) + members.size() - 1];
        // With the group at 2 and two members, the new rows stand at 2 and 3, and the following
        // rows move up to just below row 3.
        m_Order.DeleteBlock(row, TopOf(last) + last->RowHeight + TJobRowOrder::RowGap);
    } else {
        DeleteRow(row);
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
        // With two members, removing one would leave a group of one, so the whole group gives way
        // to a single video row.
        if (g->SubRows.size() < 3) {
            std::shared_ptr<TDataBase> other;
            for (TCustomBarList* member : g->SubRows)
                if (member != r)
                    other = member->Item;
            if (!other)
                return;
            // The group is deleted before the new row is made, so everything the new row needs is
            // copied out first; `other` keeps the remaining item alive meanwhile.
            const int position = g->Index;
            TProfile* profile = g->Profile;
            const QByteArray majorId = g->MajorId;
            const QByteArray groupId = g->GroupId;
            DeleteRow(g);
            InsertVideo(position, other, groupId, majorId, profile);
            m_Order.Sort();
            toSelect = Rows[size_t(position)];
        } else {
            DeleteRow(r);
            // The next member has moved up to this index. If the last member was removed, the one
            // before it is selected, so the selection stays in the group.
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
        JobListMessage::postRowActivated(MainForm, toSelect->RowId, 0);
    }
    if (Rows.empty())
        ScrollOffset = 0;
    m_View.PlaceRows();
}

void TBarListManage::RemoveAll()
{
    ScrollOffset = 0;
    m_View.Clear();
    // Sub-rows stand after their parent, so going backwards deletes them before it.
    for (auto it = Rows.rbegin(); it != Rows.rend(); ++it)
        delete *it;
    Rows.clear();
}
