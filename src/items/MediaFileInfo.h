#pragma once

#include "items/MediaTracks.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

// The description of one media file or one DVD title. The stream arrays are shared: a file's
// description is their only holder (its copy duplicates them), while the title records of a disc
// description share theirs with the same titles of the disc description's copies. An array is null
// exactly when its count is 0.
class MediaFileInfo {
public:
    MediaFileInfo() = default;
    // A deep copy: new stream arrays with equal records.
    MediaFileInfo(const MediaFileInfo& other);
    MediaFileInfo& operator=(const MediaFileInfo& other);
    MediaFileInfo(MediaFileInfo&&) = default;
    MediaFileInfo& operator=(MediaFileInfo&&) = default;

    int32_t m_TitleNo = 0; // DVD titles: 1-based title number; 0 for files
    uint32_t m_Duration = 0; // seconds
    QString m_Format;
    QString m_FilePath;
    std::shared_ptr<Video[]> m_Video;
    uint32_t m_VideoCount = 0;
    std::shared_ptr<Audio[]> m_Audio;
    uint32_t m_AudioCount = 0;
    std::shared_ptr<Subtitle[]> m_Subtitle;
    uint32_t m_SubtitleCount = 0;
    bool m_Checked = false; // DVD titles: ticked for conversion
    bool m_IsMainCandidate = false; // DVD titles: may be the main title
    // The thumbnail (items/Thumbnails.h): a probed file's is the engine's JPEG bytes, decoded only by whoever
    // shows it; a picture that came from elsewhere (an online video's) is kept decoded. Both empty when
    // there is none.
    QImage m_Thumbnail;
    QByteArray m_ThumbnailJpeg;
};
