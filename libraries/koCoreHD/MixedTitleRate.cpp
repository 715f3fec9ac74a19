#include "MixedTitleRate.h"

namespace KoCoreHD {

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

} // namespace KoCoreHD
