#pragma once

#include "common/DataManager/VideoData.h"

struct TOnlineVideoInfo;

namespace TVideoConverter {

// An online video item; once downloaded it converts like a media file.
class TYoutubeData : public TVideoData {
public:
    TYoutubeData() = default;
    // The copy shares OnlineVideo with the source.
    TYoutubeData(const TYoutubeData& other) = default;

    QString GetType() const override;

    // The online video's description, not owned; its picture is the row's thumbnail.
    TOnlineVideoInfo* OnlineVideo = nullptr;
};

} // namespace TVideoConverter
