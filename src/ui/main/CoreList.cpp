/*
 * Builds the numbered entries and settles which one a stored index selects.
 */
#include "ui/main/CoreList.h"

#include <algorithm>

namespace CoreList {

QStringList Entries(unsigned processors)
{
    QStringList entries;
    for (unsigned i = 1; i <= std::min(processors, MaxEntries); ++i)
        entries.append(QString::number(i));
    return entries;
}

int ChosenIndex(int storedIndex, int count)
{
    if (count <= 0)
        return -1;
    // With 4 entries, a stored 7 or -1 gives 3.
    return storedIndex >= 0 && storedIndex < count ? storedIndex : count - 1;
}

} // namespace CoreList
