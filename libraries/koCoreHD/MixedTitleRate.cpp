/*
 * Settles once whether a run's pictures are timed by their fields, and derives both the reader's
 * options and the subtitle counting rate from that answer, so the two agree.
 */
#include "MixedTitleRate.h"

#include "NewRateLag.h"

#include <cmath>

namespace KoCoreHD {

bool readsByFields(const TranslationContext& context, bool frameForFrame, const std::string& outputRate)
{
    if (frameForFrame || outputRate.empty())
        return false;
    return context.fieldsAsFrames
        || (context.titleRate == NtscFilmRate
            && std::abs(framesASecond(outputRate) - framesASecond(NtscTitleRate)) < SameRate);
}

std::vector<std::string> fieldTimedReading(
    const TranslationContext& context, bool frameForFrame, const std::string& outputRate)
{
    if (!readsByFields(context, frameForFrame, outputRate))
        return {};
    return { "-fps", NtscTitleRate };
}

std::string subtitleCountingRate(const TranslationContext& context, bool frameForFrame, const std::string& outputRate)
{
    if (context.titleRate.empty())
        return {};
    if (readsByFields(context, frameForFrame, outputRate))
        return outputRate;
    if (frameForFrame || !context.fieldsAsFrames)
        return context.titleRate;
    // Reached only by a title with fieldsAsFrames set and an empty output rate, as a named rate
    // has returned above; the answer is therefore empty.
    return outputRate;
}

} // namespace KoCoreHD
