#pragma once

#include <QString>

#include <cstdint>

class MediaFileInfo;

namespace TVideoConverter {

// The user's edits of one source with streams (media file, online video, DVD title).
struct TVideoEditInfo {
    struct TAudioTrack {
        bool Enable = false;
        int32_t ID = 0;
        int32_t Index = 0;
        bool External = false; // the audio comes from FileName
        QString FileName;
    };

    struct TSubtitleTrack {
        bool Enable = false;
        int32_t Position = 100; // index in the edit window's position list; 100 until chosen
        int32_t ID = 0;
        int32_t Index = 0;
        bool External = false; // the subtitles come from FileName
        QString FileName;
        QString CodePage; // character set detected for the external file
        QString FontName;
        QString FontFile;
        bool ForcedOnly = false; // DVD titles: only the disc's forced subtitles
    };

    struct TVolume {
        bool Enable = false;
        int32_t Value = 0; // 0 to 20
    };

    struct TTrim {
        bool Enable = false;
        int32_t Start = 0; // seconds
        int32_t End = 0; // seconds
    };

    struct TCrop {
        bool Enable = false;
        int32_t Left = 0;
        int32_t Top = 0;
        int32_t Width = 0;
        int32_t Height = 0;
    };

    int32_t VideoID = 0; // m_ID of the chosen video stream, -1 when the source has none
    int32_t VideoIndex = 0; // position in the source's video list, -1 when none
    TAudioTrack AudioTrack;
    TSubtitleTrack SubtitleTrack;
    TVolume Volume;
    TTrim Trim;
    TCrop Crop;
    bool AutoExpand = false; // letterbox into the target frame

    // Picks the first stream of each kind of `info` and switches the edits off; keeps the edit values,
    // the file names and the subtitle position. A null `info` changes nothing.
    void InitFromMediaInfo(const MediaFileInfo* info);
};

} // namespace TVideoConverter
