#include "ReorderedPictures.h"

#include "NewRateLag.h"

namespace KoCoreHD {

double reorderedPictureLag(const std::string& writer, const std::string& videoCodec, const std::string& encoderOptions,
    const std::string& rate)
{
    // Xvid makes B-frames unless told to make none.
    const bool reorders
        = videoCodec == "xvid" && (":" + encoderOptions + ":").find(":max_bframes=0:") == std::string::npos;
    const double frames = framesASecond(rate);
    return writer == "avi" && reorders && frames > 0 ? 1 / frames : 0;
}

} // namespace KoCoreHD
