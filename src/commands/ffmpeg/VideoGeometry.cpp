#include "commands/ffmpeg/VideoGeometry.h"

#include "items/TargetText.h"
#include "platform/DebugLog.h"

#include <algorithm>

namespace ConverterCmd {

namespace {

// Above any side that is checked later, so a huge quotient still fails the limit instead of overflowing.
constexpr double SideCeiling = 1e15;

int64_t roundedDownTo4(int64_t value)
{
    return value / 4 * 4;
}

int64_t raisedTo4(int64_t value)
{
    return value % 4 == 0 ? value : (value / 4 + 1) * 4;
}

// A quotient of sides cut toward zero; NaN and huge values end at the ceiling.
int64_t wholeSide(double value)
{
    if (!(value < SideCeiling))
        return int64_t(SideCeiling);
    return value > 0 ? int64_t(value) : 0;
}

void logAspectError(const QString& aspect)
{
    DebugLog::sendError(QStringLiteral("can't get video Aspect Ratio"));
    DebugLog::sendError(aspect);
}

struct Sizes {
    int64_t scaleWidth = 0, scaleHeight = 0, frameWidth = 0, frameHeight = 0;
};

// A fixed target: the frame is the target size, the picture keeps num:den inside it.
std::optional<Sizes> fittedIntoTarget(const TargetText::SizeText& size, double num, double den, const QString& aspect)
{
    Sizes sizes;
    if (size.complete()) {
        sizes.frameWidth = roundedDownTo4(*size.width);
        sizes.frameHeight = roundedDownTo4(*size.height);
    }
    if (sizes.frameWidth <= 0 || sizes.frameHeight <= 0) {
        DebugLog::sendError(QStringLiteral("can't get target Resolution"));
        return std::nullopt;
    }
    if (num <= 0 || den <= 0) {
        logAspectError(aspect);
        return std::nullopt;
    }
    sizes.scaleWidth = sizes.frameWidth;
    sizes.scaleHeight = roundedDownTo4(wholeSide(double(sizes.frameWidth) * den / num));
    if (sizes.scaleHeight > sizes.frameHeight) {
        sizes.scaleHeight = sizes.frameHeight;
        sizes.scaleWidth = std::min(roundedDownTo4(wholeSide(double(sizes.frameHeight) * num / den)), sizes.frameWidth);
    }
    return sizes;
}

bool withinEngineLimit(const Sizes& sizes)
{
    const int64_t largest = std::max({ sizes.scaleWidth, sizes.scaleHeight, sizes.frameWidth, sizes.frameHeight });
    if (largest <= TargetText::MaxPictureSide)
        return true;
    DebugLog::sendError(QStringLiteral("picture size %1x%2 in a frame of %3x%4 is beyond the engine's limit")
                            .arg(sizes.scaleWidth)
                            .arg(sizes.scaleHeight)
                            .arg(sizes.frameWidth)
                            .arg(sizes.frameHeight));
    return false;
}

} // namespace

std::optional<VideoGeometry> ComputeVideoGeometry(const VideoGeometryInput& input)
{
    const std::optional<TargetText::Proportions> proportions = TargetText::ReadProportions(input.sourceAspect);
    if (!proportions) {
        logAspectError(input.sourceAspect);
        return std::nullopt;
    }
    const TargetText::SizeText size = TargetText::ReadSize(input.resolution);
    // Any other text is a profile value that keeps the source size; "" counts as a fixed size.
    const bool fixedSize = size.kind != TargetText::SizeText::Kind::KeepSource;
    Sizes sizes;
    if (fixedSize) {
        const double num = input.crop ? input.cropWidth : proportions->num;
        const double den = input.crop ? input.cropHeight : proportions->den;
        const std::optional<Sizes> fitted = fittedIntoTarget(size, num, den, input.sourceAspect);
        if (!fitted)
            return std::nullopt;
        sizes = *fitted;
    } else {
        sizes.scaleWidth = input.crop ? input.cropWidth : input.sourceWidth;
        sizes.scaleHeight = input.crop ? input.cropHeight : input.sourceHeight;
        sizes.frameWidth = input.sourceWidth;
        sizes.frameHeight = input.sourceHeight;
    }

    VideoGeometry geometry;
    geometry.scaled = fixedSize || sizes.scaleWidth % 4 != 0 || sizes.scaleHeight % 4 != 0;
    if (geometry.scaled) {
        sizes.scaleWidth = raisedTo4(sizes.scaleWidth);
        sizes.scaleHeight = raisedTo4(sizes.scaleHeight);
    }
    // The engine refuses a frame smaller than the picture it has to hold, which a source kept at its own
    // size gets once its sides are raised to multiples of 4.
    sizes.frameWidth = std::max(sizes.frameWidth, sizes.scaleWidth);
    sizes.frameHeight = std::max(sizes.frameHeight, sizes.scaleHeight);
    if (!withinEngineLimit(sizes))
        return std::nullopt;
    geometry.scaleWidth = int32_t(sizes.scaleWidth);
    geometry.scaleHeight = int32_t(sizes.scaleHeight);
    geometry.frameWidth = int32_t(sizes.frameWidth);
    geometry.frameHeight = int32_t(sizes.frameHeight);
    return geometry;
}

} // namespace ConverterCmd
