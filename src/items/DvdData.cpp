/*
 * Deep-copies a disc item: the disc description first, then the title items, each tied to the new
 * disc and its records.
 */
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
        // DiscInfo was already copied in the initializer list, so the matching record exists by
        // now.
        copy->Title = CopiedTitleRecord(other, title->Title);
        TitleList.push_back(std::move(copy));
    }
}

MediaFileInfo* TDvdData::CopiedTitleRecord(const TDvdData& source, MediaFileInfo* record) const
{
    if (source.DiscInfo && source.DiscInfo->m_Titles && DiscInfo && DiscInfo->m_Titles) {
        // Records are matched by address; the same index serves the copy because copying a
        // CompactDiscInfo keeps title order.
        for (uint32_t i = 0; i < source.DiscInfo->m_TitleCount; ++i) {
            if (record == &source.DiscInfo->m_Titles[i])
                return &DiscInfo->m_Titles[i];
        }
    }
    // A record from outside the source disc is not the disc's to copy.
    return record;
}

QString TDvdData::GetType() const
{
    return QStringLiteral("DVD");
}

} // namespace TVideoConverter
