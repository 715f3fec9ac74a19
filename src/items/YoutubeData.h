#pragma once

#include "items/VideoData.h"

#include <memory>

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
    // Keeps OnlineVideo alive for an item made by the online source: the description goes with the last of
    // the listed item and its copies.
    std::shared_ptr<TOnlineVideoInfo> Record;
};

} // namespace TVideoConverter
