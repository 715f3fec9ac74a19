#pragma once

#include "items/DataBase.h"
#include "items/DataList.h"

namespace TVideoConverter {

// Items joined into one output. The group holds its members; a job's copy of the group shares them, so a
// member taken out of the group while the job runs lives on until the job ends.
class TMergeData : public TDataBase {
public:
    TMergeData() = default;
    // The copy shares the same video members (other kinds are left out) and has no concat list yet.
    TMergeData(const TMergeData& other);

    QString GetType() const override;

    TDataList MergeList; // in output order
    QString ConcatListFile; // written by the merge job
};

} // namespace TVideoConverter
