#pragma once

#include "items/CompactDiscInfo.h"
#include "items/DataBase.h"
#include "items/TitleData.h"

#include <memory>
#include <vector>

namespace TVideoConverter {

// A DVD disc, DVD folder or ISO image item with one title item per title of the disc.
class TDvdData : public TDataBase {
public:
    TDvdData() = default;
    // The copy owns a copy of DiscInfo and new title items that belong to the copy; their Title
    // pointers still point at the source disc's title records.
    TDvdData(const TDvdData& other);

    QString GetType() const override;

    std::unique_ptr<CompactDiscInfo> DiscInfo; // never null once the item is listed
    std::vector<std::unique_ptr<TTitleData>> TitleList; // in title order
    bool MergeTitles = false; // convert the checked titles into one output
};

} // namespace TVideoConverter
