#include "items/DvdData.h"

#include <functional>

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
        copy->Title = CopiedTitleRecord(other, title->Title);
        TitleList.push_back(std::move(copy));
    }
}

MediaFileInfo* TDvdData::CopiedTitleRecord(const TDvdData& source, MediaFileInfo* record) const
{
    if (!record || !source.DiscInfo || !DiscInfo)
        return record;
    const MediaFileInfo* first = source.DiscInfo->m_Titles.get();
    const uint32_t count = source.DiscInfo->m_TitleCount;
    // A record from outside the source disc is not the disc's to copy.
    if (!first || std::less<const MediaFileInfo*>()(record, first) || !std::less<const MediaFileInfo*>()(record, first + count))
        return record;
    return &DiscInfo->m_Titles[size_t(record - first)];
}

QString TDvdData::GetType() const
{
    return QStringLiteral("DVD");
}

} // namespace TVideoConverter
