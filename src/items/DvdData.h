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
    // The copy owns a copy of DiscInfo and new title items that belong to the copy and point at the
    // copy's title records, so that a job's copy stays whole when the listed disc goes during the job.
    TDvdData(const TDvdData& other);

    QString GetType() const override;

    std::unique_ptr<CompactDiscInfo> DiscInfo; // never null once the item is listed
    std::vector<std::unique_ptr<TTitleData>> TitleList; // in title order
    bool MergeTitles = false; // convert the checked titles into one output

private:
    // This copy's record for a record of the source disc's titles.
    MediaFileInfo* CopiedTitleRecord(const TDvdData& source, MediaFileInfo* record) const;
};

} // namespace TVideoConverter
