/*
 * Finds an item's position by comparing pointers, not contents; the first match counts, and -1
 * means absent.
 */
#include "common/DataManager/DataList.h"

#include <algorithm>

namespace TVideoConverter {

qsizetype TDataList::IndexOf(const TDataBase* item) const
{
    const auto found = std::find(m_Items.begin(), m_Items.end(), item);
    return found == m_Items.end() ? -1 : qsizetype(found - m_Items.begin());
}

} // namespace TVideoConverter
