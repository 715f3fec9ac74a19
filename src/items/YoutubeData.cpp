/*
 * Names the kind "Youtube", by which TConverterControl::run picks ConvertYoutube.
 */
#include "items/YoutubeData.h"

namespace TVideoConverter {

QString TYoutubeData::GetType() const
{
    return QStringLiteral("Youtube");
}

} // namespace TVideoConverter
