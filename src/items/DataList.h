#pragma once

#include "items/DataBase.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace TVideoConverter {

// An ordered list of items that holds a share of each. An item lives as long as some list, row or job still
// holds it: taking it out of one list never frees it under another holder. Positions, lookups and iteration
// give the items themselves; the list keeps them alive for as long as they stay listed.
class TDataList {
public:
    using Entry = std::shared_ptr<TDataBase>;

    // Walks the items in order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TDataBase*;
        using difference_type = std::ptrdiff_t;
        using pointer = TDataBase* const*;
        using reference = TDataBase*;

        const_iterator() = default;
        explicit const_iterator(std::vector<Entry>::const_iterator at)
            : m_At(at)
        {
        }
        TDataBase* operator*() const { return m_At->get(); }
        const_iterator& operator++()
        {
            ++m_At;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_At;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        std::vector<Entry>::const_iterator m_At;
    };

    qsizetype Count() const { return qsizetype(m_Items.size()); }
    TDataBase* operator[](qsizetype index) const { return m_Items[size_t(index)].get(); }
    // The list's share of the entry at `index`.
    const Entry& At(qsizetype index) const { return m_Items[size_t(index)]; }

    // A null item is not listed.
    void Add(Entry item);
    // Inserts in front of the entry at `index`; an index equal to Count() appends.
    void Insert(qsizetype index, Entry item);
    void Delete(qsizetype index) { m_Items.erase(m_Items.begin() + index); }
    // Position of the first entry equal to `item`, or -1.
    qsizetype IndexOf(const TDataBase* item) const;
    void Clear() { m_Items.clear(); }
    // Takes the first entry equal to `item` out of the list; an item that is not listed is ignored.
    void Remove(const TDataBase* item);
    // Exchanges two entries; nothing happens when either position is outside the list.
    void Swap(uint32_t first, uint32_t second);

    // The list's share of the first entry equal to `item`, or null when it is not listed.
    Entry Share(const TDataBase* item) const;
    // The listed entry with that id, or null: the item is gone from this list.
    Entry Find(ItemId id) const;

    const_iterator begin() const { return const_iterator(m_Items.begin()); }
    const_iterator end() const { return const_iterator(m_Items.end()); }

private:
    std::vector<Entry> m_Items;
};

} // namespace TVideoConverter
