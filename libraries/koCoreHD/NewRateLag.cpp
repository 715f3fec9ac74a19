/*
 * Turns rate texts into frames a second and works out from the read and written rates how long the
 * sound waits for the picture.
 */
#include "NewRateLag.h"

#include "MixedTitleRate.h"

#include <algorithm>
#include <cstdlib>

namespace KoCoreHD {

double framesASecond(const std::string& rate)
{
    const auto slash = rate.find('/');
    const double numerator = std::strtod(rate.substr(0, slash).c_str(), nullptr);
    const double denominator = slash == std::string::npos ? 1 : std::strtod(rate.substr(slash + 1).c_str(), nullptr);
    return numerator > 0 && denominator > 0 ? numerator / denominator : 0;
}

double newRatePictureLag(
    const TranslationContext& context, bool frameForFrame, const std::string& outputRate, bool timedAlone)
{
    if (!timedAlone || frameForFrame)
        return 0;
    const std::vector<std::string> fieldTimed = fieldTimedReading(context, frameForFrame, outputRate);
    // The rate is the last element of fieldTimedReading's options, so that order must stay;
    // without such options the title is read at its own rate.
    const double read = framesASecond(fieldTimed.empty() ? context.titleRate : fieldTimed.back());
    const double written = framesASecond(outputRate);
    if (read <= 0 || written <= 0)
        return 0;
    // Pictures of one length, longer than the new rate's frames: the middle of the frame they are placed in.
    if (fieldTimed.empty() && context.titleRate != NtscFilmRate && written - read >= SameRate)
        return 1 / read - 0.5 / written;
    // Pictures read at 29.97 and written at 25 last 0.033 s against frames of 0.04 s, so the sound
    // waits 0.033 s.
    return std::min(1 / read, 1 / written);
}

} // namespace KoCoreHD
