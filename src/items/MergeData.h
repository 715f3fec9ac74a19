#pragma once

#include "items/DataBase.h"
#include "items/DataList.h"

namespace TVideoConverter {

// Items joined into one output. The members stay owned by whoever owned them before the merge.
class TMergeData : public TDataBase {
public:
    TMergeData() = default;
    // The copy names the same video members (other kinds are left out) and has no concat list yet.
    TMergeData(const TMergeData& other);

    QString GetType() const override;

    TDataList MergeList; // in output order, not owned
    QString ConcatListFile; // written by the merge job
};

} // namespace TVideoConverter
