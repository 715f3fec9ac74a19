#pragma once

#include "items/MediaFileInfo.h"
#include "items/VideoData.h"

#include <QString>

// Read access to the source description of a video-file or online-video item, for the option steps.
namespace ConverterCmd::SourceStreams {

// The item's VideoFile when it is a video-file or online-video item that has one; else null.
inline const MediaFileInfo* Of(const TVideoConverter::TDataBase& item)
{
    const auto* video = dynamic_cast<const TVideoConverter::TVideoData*>(&item);
    return video ? video->VideoFile.get() : nullptr;
}

inline const Video* VideoAt(const MediaFileInfo* info, qint64 index)
{
    if (!info || index < 0 || index >= qint64(info->m_VideoCount))
        return nullptr;
    return &info->m_Video[size_t(index)];
}

inline const Video* FirstVideo(const MediaFileInfo* info)
{
    return VideoAt(info, 0);
}

inline const Audio* AudioAt(const MediaFileInfo* info, qint64 index)
{
    if (!info || index < 0 || index >= qint64(info->m_AudioCount))
        return nullptr;
    return &info->m_Audio[size_t(index)];
}

inline bool HasVideo(const MediaFileInfo* info)
{
    return info && info->m_VideoCount > 0;
}

} // namespace ConverterCmd::SourceStreams
