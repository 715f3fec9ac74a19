/*
 * Keeps shared entries in order and searches them linearly from the front, by address or by id.
 * Null items are turned away on entry, so Find can dereference each entry unchecked.
 */
#include "items/DataList.h"

#include <algorithm>
#include <utility>

namespace TVideoConverter {

void TDataList::Add(Entry item)
{
    if (item)
        m_Items.push_back(std::move(item));
}

void TDataList::Insert(qsizetype index, Entry item)
{
    // The index must lie between 0 and Count(); it is not checked here.
    if (item)
        m_Items.insert(m_Items.begin() + index, std::move(item));
}

qsizetype TDataList::IndexOf(const TDataBase* item) const
{
    const auto found
        = std::find_if(m_Items.begin(), m_Items.end(), [item](const Entry& entry) { return entry.get() == item; });
    return found == m_Items.end() ? -1 : qsizetype(found - m_Items.begin());
}

void TDataList::Remove(const TDataBase* item)
{
    const qsizetype index = IndexOf(item);
    if (index >= 0)
        Delete(index);
}

void TDataList::Swap(uint32_t first, uint32_t second)
{
    // Positions are unsigned, so a caller's -1 arrives as 4294967295 and fails this test.
    if (first < m_Items.size() && second < m_Items.size())
        std::swap(m_Items[first], m_Items[second]);
}

TDataList::Entry TDataList::Share(const TDataBase* item) const
{
    const qsizetype index = IndexOf(item);
    // The returned share keeps the item alive even if it is then removed from the list.
    return index < 0 ? nullptr : m_Items[size_t(index)];
}

TDataList::Entry TDataList::Find(ItemId id) const
{
    const auto found
        = std::find_if(m_Items.begin(), m_Items.end(), [id](const Entry& entry) { return entry->Id() == id; });
    return found == m_Items.end() ? nullptr : *found;
}

} // namespace TVideoConverter
