#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace TVideoConverter {

class TDataBase;

// An ordered list of item pointers. It never owns its items: clearing or destroying it frees only
// the list itself.
class TDataList {
public:
    using const_iterator = std::vector<TDataBase*>::const_iterator;

    qsizetype Count() const { return qsizetype(m_Items.size()); }
    TDataBase* operator[](qsizetype index) const { return m_Items[size_t(index)]; }

    void Add(TDataBase* item) { m_Items.push_back(item); }
    // Inserts in front of the entry at `index`; an index equal to Count() appends.
    void Insert(qsizetype index, TDataBase* item) { m_Items.insert(m_Items.begin() + index, item); }
    void Delete(qsizetype index) { m_Items.erase(m_Items.begin() + index); }
    // Position of the first entry equal to `item`, or -1.
    qsizetype IndexOf(const TDataBase* item) const;
    void Clear() { m_Items.clear(); }
    // Takes the first entry equal to `item` out of the list; an item that is not listed is ignored.
    void Remove(const TDataBase* item);
    // Exchanges two entries; nothing happens when either position is outside the list.
    void Swap(uint32_t first, uint32_t second);

    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }

private:
    std::vector<TDataBase*> m_Items;
};

} // namespace TVideoConverter
