#include "items/DvdData.h"

namespace TVideoConverter {

TDvdData::TDvdData(const TDvdData& other)
    : TDataBase(other)
    , DiscInfo(other.DiscInfo ? std::make_unique<CompactDiscInfo>(*other.DiscInfo) : nullptr)
    , MergeTitles(other.MergeTitles)
{
    TitleList.reserve(other.TitleList.size());
    for (const auto& title : other.TitleList) {
        auto copy = std::make_unique<TTitleData>(*title);
        copy->DvdData = this;
        TitleList.push_back(std::move(copy));
    }
}

QString TDvdData::GetType() const
{
    return QStringLiteral("DVD");
}

} // namespace TVideoConverter
