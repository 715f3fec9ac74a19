#pragma once

#include "items/MediaFileInfo.h"
#include "items/SourceData.h"

namespace TVideoConverter {

class TDvdData;

// One title of a disc item. It lives and dies with its disc item.
class TTitleData : public TSourceData {
public:
    TTitleData(MediaFileInfo* title, TDvdData* dvdData);
    // The copy points at the same title record and disc item as the source.
    TTitleData(const TTitleData& other) = default;

    QString GetType() const override;

    MediaFileInfo* Title = nullptr; // this title's record inside the disc's CompactDiscInfo, not owned
    TDvdData* DvdData = nullptr; // the disc item the title belongs to, not owned
};

} // namespace TVideoConverter
