#include "NewRateLag.h"

#include "MixedTitleRate.h"

#include <algorithm>
#include <cstdlib>

namespace KoCoreHD {

namespace {

// Frames a second of a rate as the vectors name it ("25", "30000/1001", "29.97"); 0 when it names none.
double framesASecond(const std::string& rate)
{
    const auto slash = rate.find('/');
    const double numerator = std::strtod(rate.substr(0, slash).c_str(), nullptr);
    const double denominator = slash == std::string::npos ? 1 : std::strtod(rate.substr(slash + 1).c_str(), nullptr);
    return numerator > 0 && denominator > 0 ? numerator / denominator : 0;
}

} // namespace

double newRatePictureLag(
    const TranslationContext& context, bool frameForFrame, const std::string& outputRate, bool timedAlone)
{
    if (!timedAlone || frameForFrame)
        return 0;
    const std::vector<std::string> fieldTimed = fieldTimedReading(context, frameForFrame, outputRate);
    const double read = framesASecond(fieldTimed.empty() ? context.titleRate : fieldTimed.back());
    const double written = framesASecond(outputRate);
    if (read <= 0 || written <= 0)
        return 0;
    return std::min(1 / read, 1 / written);
}

} // namespace KoCoreHD
