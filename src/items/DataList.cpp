#include "items/DataList.h"

#include <algorithm>
#include <utility>

namespace TVideoConverter {

qsizetype TDataList::IndexOf(const TDataBase* item) const
{
    const auto found = std::find(m_Items.begin(), m_Items.end(), item);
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
    if (first < m_Items.size() && second < m_Items.size())
        std::swap(m_Items[first], m_Items[second]);
}

} // namespace TVideoConverter
