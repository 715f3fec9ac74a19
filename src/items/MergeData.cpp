/*
 * Copies a merge group by walking its list in order and adding the members that a dynamic_cast
 * shows to be videos.
 */
#include "items/MergeData.h"

#include "items/VideoData.h"

namespace TVideoConverter {

TMergeData::TMergeData(const TMergeData& other)
    : TDataBase(other)
{
    for (qsizetype i = 0; i < other.MergeList.Count(); ++i) {
        if (dynamic_cast<TVideoData*>(other.MergeList[i]))
            MergeList.Add(other.MergeList.At(i));
    }
}

QString TMergeData::GetType() const
{
    return QStringLiteral("Merge");
}

} // namespace TVideoConverter
