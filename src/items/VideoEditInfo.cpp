/*
 * Resets a source's edits to the first video, audio and subtitle stream its media record lists,
 * reading a list only when its count is above zero.
 */
#include "items/VideoEditInfo.h"

#include "items/MediaFileInfo.h"

namespace TVideoConverter {

void TVideoEditInfo::InitFromMediaInfo(const MediaFileInfo* info)
{
    if (!info)
        return;

    if (info->m_VideoCount > 0) {
        VideoID = info->m_Video[0].m_ID;
        VideoIndex = 0;
    } else {
        // -1 marks the missing stream, because 0 is a valid index.
        VideoID = -1;
        VideoIndex = -1;
    }

    if (info->m_AudioCount > 0) {
        AudioTrack.Enable = true;
        AudioTrack.ID = info->m_Audio[0].m_ID;
        AudioTrack.Index = 0;
        AudioTrack.External = false;
    } else {
        // ID and Index keep their earlier values here, so they count only while Enable is true.
        AudioTrack.Enable = false;
    }

    if (info->m_SubtitleCount > 0) {
        SubtitleTrack.Enable = true;
        SubtitleTrack.ID = info->m_Subtitle[0].m_ID;
        SubtitleTrack.Index = 0;
        SubtitleTrack.External = false;
        SubtitleTrack.ForcedOnly = false;
    } else {
        SubtitleTrack.Enable = false;
    }

    Volume.Enable = false;
    Trim.Enable = false;
    Crop.Enable = false;
    AutoExpand = false;
}

} // namespace TVideoConverter
