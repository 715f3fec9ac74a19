/*
 * Copies a media file item by duplicating its probe record, since a unique_ptr member rules out
 * the default copy.
 */
#include "items/VideoData.h"

namespace TVideoConverter {

TVideoData::TVideoData(const TVideoData& other)
    : TSourceData(other)
    , VideoFile(other.VideoFile ? std::make_unique<MediaFileInfo>(*other.VideoFile) : nullptr)
{
}

QString TVideoData::GetType() const
{
    return QStringLiteral("Video");
}

} // namespace TVideoConverter
