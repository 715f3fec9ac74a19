/*
 * Copies disc descriptions and works out the main title's number. A copy allocates its own title
 * records and fills them through shareTitle, and copy assignment reuses the copy constructor.
 */
#include "items/CompactDiscInfo.h"

namespace {

// A title record of a disc copy refers to the same stream arrays and thumbnail as the source title.
void shareTitle(MediaFileInfo& title, const MediaFileInfo& source)
{
    // Fields are copied one by one: a field of MediaFileInfo not listed here keeps its default
    // value in disc copies.
    title.m_TitleNo = source.m_TitleNo;
    title.m_Duration = source.m_Duration;
    title.m_Format = source.m_Format;
    title.m_FilePath = source.m_FilePath;
    title.m_Video = source.m_Video;
    title.m_VideoCount = source.m_VideoCount;
    title.m_Audio = source.m_Audio;
    title.m_AudioCount = source.m_AudioCount;
    title.m_Subtitle = source.m_Subtitle;
    title.m_SubtitleCount = source.m_SubtitleCount;
    title.m_Checked = source.m_Checked;
    title.m_IsMainCandidate = source.m_IsMainCandidate;
    title.m_Thumbnail = source.m_Thumbnail;
    title.m_ThumbnailJpeg = source.m_ThumbnailJpeg;
}

} // namespace

CompactDiscInfo::CompactDiscInfo(const CompactDiscInfo& other)
    : m_DiscPath(other.m_DiscPath)
    , m_VolumeName(other.m_VolumeName)
    , m_TitleCount(other.m_TitleCount)
    , m_MainTitle(other.m_MainTitle)
    , m_UnreadableTitles(other.m_UnreadableTitles)
    , m_Cover(other.m_Cover)
    , m_MovieTitle(other.m_MovieTitle)
    , m_Studio(other.m_Studio)
    , m_LeadPerformer(other.m_LeadPerformer)
    , m_Director(other.m_Director)
{
    // A count without an array becomes 0 in the copy, so a nonzero count there means the records
    // exist.
    if (m_TitleCount == 0 || !other.m_Titles) {
        m_TitleCount = 0;
        return;
    }
    m_Titles = std::make_unique<MediaFileInfo[]>(m_TitleCount);
    for (uint32_t i = 0; i < m_TitleCount; ++i)
        shareTitle(m_Titles[i], other.m_Titles[i]);
}

CompactDiscInfo& CompactDiscInfo::operator=(const CompactDiscInfo& other)
{
    // The temporary is complete before the old titles are released, so a copy that throws leaves
    // this object unchanged.
    if (this != &other)
        *this = CompactDiscInfo(other);
    return *this;
}

int32_t CompactDiscInfo::MainTitleNumber() const
{
    if (m_MainTitle < 0 || uint32_t(m_MainTitle) >= m_TitleCount || !m_Titles)
        return m_MainTitle + 1;
    // With title 2 unreadable, the records may be numbered 1, 3, 4; index 1 then gives 3, not 2.
    return m_Titles[m_MainTitle].m_TitleNo;
}
