#pragma once

#include "items/MediaFileInfo.h"
#include "items/SourceData.h"

#include <memory>

namespace TVideoConverter {

// A media file item.
class TVideoData : public TSourceData {
public:
    TVideoData() = default;
    // The copy gets its own deep copy of VideoFile (none when the source has none).
    TVideoData(const TVideoData& other);

    QString GetType() const override;

    std::unique_ptr<MediaFileInfo> VideoFile; // null until the probe result is attached
};

} // namespace TVideoConverter
