#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class TProfile;
namespace TVideoConverter {
class TVideoData;
struct TTarget;
} // namespace TVideoConverter

// The input of one bit-rate estimate (kbps, frame sizes in pixels).
struct CalBitrateStruct {
    QString Codec; // only tested for "mpeg4"
    int32_t SourceWidth = 0; // carried, not read
    int32_t SourceHeight = 0; // carried, not read
    uint32_t TargetWidth = 0;
    uint32_t TargetHeight = 0;
    uint32_t DefaultBitrate = 0;
    uint32_t MaxBitrate = 0;
    uint32_t MinBitrate = 0;
};

// The base bit rate for the output frame size: the default when a side is 0; else about 2500 kbps per
// 1280x720 frame area (200 more for MPEG-4), at least the minimum, at most the maximum, and moved up to
// the next whole hundred (so the result may pass the maximum by up to 100). A minimum of 0 gives 100.
uint32_t EstimateVideoBitrate(const CalBitrateStruct& input);

// The three entries of the settings window's bit-rate list for a base: low, normal (the base) and high.
QStringList BitrateChoices(int64_t base);

// The bit rate a quality level makes of a base text: 0 low, 1 the base text itself, 2 high. Nothing for
// another level or a base that is no whole number.
std::optional<QString> LevelBitrate(const QString& baseText, int level);

// Sets the item's VideoBitrate from its BaseVideoBitrate and VbrQuality; other levels change nothing.
void ApplyQualityLevel(TVideoConverter::TVideoData& item);

// Estimates the item's base bit rate for the size `sizeTarget` stands for under the profile's limits,
// stores it as the item's BaseVideoBitrate and returns it. Nothing is written, and nothing returned, when
// one of the profile's bit-rate texts is no whole number. The item must have a video stream.
std::optional<uint32_t> ReestimateItemBitrate(
    TVideoConverter::TVideoData& item, const TProfile& profile, const TVideoConverter::TTarget& sizeTarget);

// The estimate input for an item under a profile: codec from `codecTarget`, size from `sizeTarget`.
// Nothing when a bit-rate text of the profile is no whole number.
std::optional<CalBitrateStruct> MakeBitrateStruct(const TVideoConverter::TVideoData& item, const TProfile& profile,
    const TVideoConverter::TTarget& codecTarget, const TVideoConverter::TTarget& sizeTarget);
