/*
 * Works out video bit rates from the frame area and a profile's limits. MakeBitrateStruct gathers
 * the input from profile and targets, EstimateVideoBitrate makes a base rate of it, and
 * LevelBitrate lowers or raises that base by a fifth for the quality level. The base is kept as
 * text in the item's target, so ApplyQualityLevel has to run after the base is stored.
 */
#include "profiles/BitrateRules.h"

#include "profiles/Profile.h"

#include "items/MediaFileInfo.h"
#include "items/ParseResolution.h"
#include "items/TargetText.h"
#include "items/VideoData.h"

#include <limits>

namespace {

constexpr uint64_t ReferenceRate = 2500000; // for a 1280x720 frame
constexpr uint64_t ReferenceArea = 1280 * 720;
constexpr uint64_t Kilo = 1024;
constexpr uint32_t Mpeg4Extra = 200;
constexpr int64_t Hundred = 100;

// floor(area × 2 500 000 / 921 600 / 1024), exactly and without overflow for any two 32-bit sides. The
// reduced fraction is 3125 / 1 179 648; splitting the area keeps every product inside 64 bits.
uint64_t AreaRate(uint64_t area)
{
    // 1920x1080 is 2 073 600 pixels: the whole part gives 3125, the remainder 893 952 gives 2368,
    // together 5493.
    constexpr uint64_t numerator = 3125;
    constexpr uint64_t denominator = 1179648;
    static_assert(ReferenceRate * denominator == ReferenceArea * Kilo * numerator);
    return area / denominator * numerator + area % denominator * numerator / denominator;
}

int64_t RoundedProduct(int64_t base, int64_t tenths)
{
    // base × tenths / 10 rounded; the fraction is a multiple of 0.2 and never one half.
    return (base * tenths + 5) / 10;
}

} // namespace

uint32_t EstimateVideoBitrate(const CalBitrateStruct& input)
{
    // The default is returned as it is, neither held to the limits nor rounded.
    if (input.TargetWidth == 0 || input.TargetHeight == 0)
        return input.DefaultBitrate;
    uint64_t rate = 0;
    // With a minimum of 0 the rate stays 0 whatever the area, and the rounding below makes it 100.
    if (input.MinBitrate != 0) {
        rate = AreaRate(uint64_t(input.TargetWidth) * input.TargetHeight);
        if (input.Codec.toLower().contains(u"mpeg4"))
            rate += Mpeg4Extra;
    }
    // The limits are tested before rounding and returned unrounded. The minimum comes first, so it
    // wins over a smaller maximum when the rate is below both.
    if (rate < input.MinBitrate)
        return input.MinBitrate;
    if (rate > input.MaxBitrate)
        return input.MaxBitrate;
    // An exact hundred moves up too: 2441 and 2400 both become 2500.
    const uint64_t rounded = (rate / Hundred + 1) * Hundred;
    return uint32_t(std::min<uint64_t>(rounded, std::numeric_limits<uint32_t>::max()));
}

QStringList BitrateChoices(int64_t base)
{
    // Four fifths of the base rounded down to a hundred, and below it six fifths rounded up: 2500
    // gives 2000 and 3000. Multiplying before dividing keeps the fraction until the rounding.
    const int64_t low = 4 * base / 500 * Hundred;
    int64_t high = (6 * base + 499) / 500 * Hundred;
    if (high == 0)
        high = Hundred;
    return { QString::number(low), QString::number(base), QString::number(high) };
}

std::optional<QString> LevelBitrate(const QString& baseText, int level)
{
    int32_t base = 0;
    // Returned before parsing, so the normal level passes on even a text that is no number.
    if (level == 1)
        return baseText;
    if ((level != 0 && level != 2) || !TargetText::ParseWholeNumber(baseText.toUtf8(), base))
        return std::nullopt;
    if (level == 0)
        return QString::number(RoundedProduct(base, 8) / Hundred * Hundred);
    // The hundred is added after rounding down, so an exact hundred moves up as well: 2441 gives
    // 2929 and then 3000, 2500 gives 3000 and then 3100.
    return QString::number(RoundedProduct(base, 12) / Hundred * Hundred + Hundred);
}

void ApplyQualityLevel(TVideoConverter::TVideoData& item)
{
    if (const auto rate = LevelBitrate(item.Target.BaseVideoBitrate, item.Target.VbrQuality))
        item.Target.VideoBitrate = *rate;
}

std::optional<CalBitrateStruct> MakeBitrateStruct(const TVideoConverter::TVideoData& item, const TProfile& profile,
    const TVideoConverter::TTarget& codecTarget, const TVideoConverter::TTarget& sizeTarget)
{
    const TVideoQuality& quality = profile.VideoQuality;
    int32_t maximum = 0, standard = 0, minimum = 0;
    if (!TargetText::ParseWholeNumber(quality.MaxVideoBitrate, maximum)
        || !TargetText::ParseWholeNumber(quality.DefaultValue, standard)
        || !TargetText::ParseWholeNumber(quality.MinVideoBitrate, minimum))
        return std::nullopt;
    CalBitrateStruct input;
    input.Codec = codecTarget.VideoCodec;
    if (item.VideoFile && item.VideoFile->m_VideoCount > 0) {
        input.SourceWidth = item.VideoFile->m_Video[0].m_Width;
        input.SourceHeight = item.VideoFile->m_Video[0].m_Height;
    }
    // Limits are compared without sign, as the estimate takes them.
    input.MaxBitrate = uint32_t(maximum);
    input.DefaultBitrate = uint32_t(standard);
    input.MinBitrate = uint32_t(minimum);
    // Sides that stay 0 make the estimate fall back to the profile's default rate.
    int32_t width = 0, height = 0;
    ParseResolution(item, sizeTarget, width, height);
    input.TargetWidth = uint32_t(width);
    input.TargetHeight = uint32_t(height);
    return input;
}

std::optional<uint32_t> ReestimateItemBitrate(
    TVideoConverter::TVideoData& item, const TProfile& profile, const TVideoConverter::TTarget& sizeTarget)
{
    const std::optional<CalBitrateStruct> input = MakeBitrateStruct(item, profile, item.Target, sizeTarget);
    if (!input)
        return std::nullopt;
    const uint32_t base = EstimateVideoBitrate(*input);
    // VideoBitrate still holds the old rate after this; ApplyQualityLevel carries the new base
    // over to it.
    item.Target.BaseVideoBitrate = QString::number(base);
    return base;
}
