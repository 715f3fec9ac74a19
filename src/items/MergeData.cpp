#include "items/MergeData.h"

#include "items/VideoData.h"

namespace TVideoConverter {

TMergeData::TMergeData(const TMergeData& other)
    : TDataBase(other)
{
    for (TDataBase* member : other.MergeList) {
        if (dynamic_cast<TVideoData*>(member))
            MergeList.Add(member);
    }
}

QString TMergeData::GetType() const
{
    return QStringLiteral("Merge");
}

} // namespace TVideoConverter
