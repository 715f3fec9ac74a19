#include "MixedTitleRate.h"

namespace KoCoreHD {

namespace {

// One picture of NTSC video, in seconds.
constexpr double NtscPictureSeconds = 1001.0 / 30000;

} // namespace

std::vector<std::string> fieldTimedReading(
    const TranslationContext& context, bool frameForFrame, const std::string& outputRate)
{
    if (!context.fieldsAsFrames || frameForFrame || outputRate.empty())
        return {};
    return { "-fps", NtscTitleRate };
}

std::string subtitleCountingRate(const TranslationContext& context, bool frameForFrame, const std::string& outputRate)
{
    if (context.titleRate.empty())
        return {};
    if (frameForFrame || !context.fieldsAsFrames)
        return context.titleRate;
    return outputRate;
}

double fieldTimedPictureLag(
    const TranslationContext& context, bool frameForFrame, const std::string& outputRate, bool timedAlone)
{
    return !timedAlone || fieldTimedReading(context, frameForFrame, outputRate).empty() ? 0 : NtscPictureSeconds;
}

} // namespace KoCoreHD
