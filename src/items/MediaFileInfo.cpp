/*
 * Copies a media description deeply: the three stream arrays sit behind shared pointers, so each
 * is duplicated record by record, while the other fields copy by value. Copy assignment goes
 * through the copy constructor, so a new field has to be added there.
 */
#include "items/MediaFileInfo.h"

#include <algorithm>

namespace {

template <class Record>
std::shared_ptr<Record[]> duplicateStreams(const std::shared_ptr<Record[]>& source, uint32_t count)
{
    // Count 0 gives null, which keeps the class's array-and-count rule.
    if (count == 0 || !source)
        return nullptr;
    auto copy = std::make_shared<Record[]>(count);
    std::copy(source.get(), source.get() + count, copy.get());
    return copy;
}

} // namespace

MediaFileInfo::MediaFileInfo(const MediaFileInfo& other)
    : m_TitleNo(other.m_TitleNo)
    , m_Duration(other.m_Duration)
    , m_Format(other.m_Format)
    , m_FilePath(other.m_FilePath)
    , m_Video(duplicateStreams(other.m_Video, other.m_VideoCount))
    , m_VideoCount(other.m_VideoCount)
    , m_Audio(duplicateStreams(other.m_Audio, other.m_AudioCount))
    , m_AudioCount(other.m_AudioCount)
    , m_Subtitle(duplicateStreams(other.m_Subtitle, other.m_SubtitleCount))
    , m_SubtitleCount(other.m_SubtitleCount)
    , m_Checked(other.m_Checked)
    , m_IsMainCandidate(other.m_IsMainCandidate)
    , m_Thumbnail(other.m_Thumbnail)
    , m_ThumbnailJpeg(other.m_ThumbnailJpeg)
{
}

MediaFileInfo& MediaFileInfo::operator=(const MediaFileInfo& other)
{
    // The temporary selects the defaulted move assignment, so this doesn't recurse.
    if (this != &other)
        *this = MediaFileInfo(other);
    return *this;
}
