#pragma once

#include "items/DataBase.h"
#include "items/VideoEditInfo.h"

namespace TVideoConverter {

// An item whose source has streams, with the user's edits of them.
class TSourceData : public TDataBase {
public:
    TVideoEditInfo VideoEditInfo;

protected:
    TSourceData() = default;
    TSourceData(const TSourceData& other) = default;
};

} // namespace TVideoConverter
