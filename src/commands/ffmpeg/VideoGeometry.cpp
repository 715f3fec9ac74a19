#include "commands/ffmpeg/VideoGeometry.h"

#include "items/TargetText.h"
#include "items/VideoData.h"
#include "platform/DebugLog.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

// A shape as two positive whole numbers in lowest terms: a picture's width to its height, or one pixel's.
struct Ratio {
    int64_t num = 1;
    int64_t den = 1;
    bool operator==(const Ratio&) const = default;
};

// Factors of at most 2^31 each, so that a product of one with a picture side stays within 64 bits.
constexpr int64_t LargestFactor = int64_t(1) << 31;

Ratio reduced(int64_t num, int64_t den)
{
    const int64_t divisor = std::gcd(num, den);
    return { num / divisor, den / divisor };
}

// Proportions read from a text as whole numbers; a decimal such as 1.85 counts in thousandths.
std::optional<Ratio> wholeRatio(double num, double den)
{
    if (!(num > 0 && den > 0))
        return std::nullopt;
    const double scale = num == std::trunc(num) && den == std::trunc(den) ? 1 : 1000;
    const double wholeNum = std::round(num * scale);
    const double wholeDen = std::round(den * scale);
    if (!(wholeNum >= 1 && wholeDen >= 1 && wholeNum < double(LargestFactor) && wholeDen < double(LargestFactor)))
        return std::nullopt;
    return reduced(int64_t(wholeNum), int64_t(wholeDen));
}

// The shape of one stored pixel of the source, from its displayed proportions and its size; square when
// the size is none a picture can have.
Ratio sourcePixel(const TargetText::Proportions& proportions, const VideoGeometryInput& input)
{
    const std::optional<Ratio> shown = wholeRatio(proportions.num, proportions.den);
    const auto plausible = [](int32_t side) { return side > 0 && side <= TargetText::MaxPictureSide; };
    if (!shown || !plausible(input.sourceWidth) || !plausible(input.sourceHeight))
        return {};
    return reduced(shown->num * input.sourceHeight, shown->den * input.sourceWidth);
}

// The target's aspect as a pair of whole numbers ("16x9"); none for a word or an incomplete pair.
std::optional<Ratio> targetAspect(const QString& text)
{
    const TargetText::SizeText size = TargetText::ReadSize(text);
    if (!size.complete() || *size.width <= 0 || *size.height <= 0)
        return std::nullopt;
    return reduced(*size.width, *size.height);
}

void logError(GeometryErrors errors, const QString& line)
{
    if (errors == GeometryErrors::Log)
        DebugLog::sendError(line);
}

void logAspectError(GeometryErrors errors, const QString& aspect)
{
    logError(errors, QStringLiteral("can't get video Aspect Ratio"));
    logError(errors, aspect);
}

struct Sizes {
    int64_t scaleWidth = 0, scaleHeight = 0, frameWidth = 0, frameHeight = 0;
    Ratio pixel; // the shape of one output pixel as shown
};

// A fixed target: the frame is the target size, and the picture keeps num:den as shown inside it. Its
// pixels are square unless bars keep the frame at the target's aspect, which gives them that shape.
std::optional<Sizes> fittedIntoTarget(
    const TargetText::SizeText& size, double num, double den, const VideoGeometryInput& input, GeometryErrors errors)
{
    Sizes sizes;
    if (size.complete()) {
        sizes.frameWidth = roundedDownTo4(*size.width);
        sizes.frameHeight = roundedDownTo4(*size.height);
    }
    if (sizes.frameWidth <= 0 || sizes.frameHeight <= 0) {
        logError(errors, QStringLiteral("can't get target Resolution"));
        return std::nullopt;
    }
    if (num <= 0 || den <= 0) {
        logAspectError(errors, input.sourceAspect);
        return std::nullopt;
    }
    const std::optional<Ratio> aspect = targetAspect(input.targetAspect);
    if (input.expand && aspect && sizes.frameWidth <= LargestFactor && sizes.frameHeight <= LargestFactor)
        sizes.pixel = reduced(aspect->num * sizes.frameHeight, aspect->den * sizes.frameWidth);
    // The picture's shape counted in output pixels; square pixels leave the proportions as they are.
    num *= double(sizes.pixel.den);
    den *= double(sizes.pixel.num);
    sizes.scaleWidth = sizes.frameWidth;
    sizes.scaleHeight = roundedDownTo4(wholeSide(double(sizes.frameWidth) * den / num));
    if (sizes.scaleHeight > sizes.frameHeight) {
        sizes.scaleHeight = sizes.frameHeight;
        sizes.scaleWidth = std::min(roundedDownTo4(wholeSide(double(sizes.frameHeight) * num / den)), sizes.frameWidth);
    }
    return sizes;
}

bool withinEngineLimit(const Sizes& sizes, GeometryErrors errors)
{
    const int64_t largest = std::max({ sizes.scaleWidth, sizes.scaleHeight, sizes.frameWidth, sizes.frameHeight });
    if (largest <= TargetText::MaxPictureSide)
        return true;
    logError(errors,
        QStringLiteral("picture size %1x%2 in a frame of %3x%4 is beyond the engine's limit")
            .arg(sizes.scaleWidth)
            .arg(sizes.scaleHeight)
            .arg(sizes.frameWidth)
            .arg(sizes.frameHeight));
    return false;
}

// The output's shape as shown: the frame's with bars, else the picture's, each side counted in pixels of
// the output's shape. The target's own text stands for its shape.
QString displayAspect(const VideoGeometryInput& input, const Sizes& sizes)
{
    const std::optional<Ratio> aspect = targetAspect(input.targetAspect);
    if (!aspect)
        return QString();
    const int64_t width = input.expand ? sizes.frameWidth : sizes.scaleWidth;
    const int64_t height = input.expand ? sizes.frameHeight : sizes.scaleHeight;
    if (width <= 0 || height <= 0)
        return TargetText::AspectValue(input.targetAspect).value_or(QString());
    const Ratio shown = reduced(width * sizes.pixel.num, height * sizes.pixel.den);
    if (shown == *aspect)
        return TargetText::AspectValue(input.targetAspect).value_or(QString());
    return QStringLiteral("%1:%2").arg(shown.num).arg(shown.den);
}

} // namespace

std::optional<VideoGeometry> ComputeVideoGeometry(const VideoGeometryInput& input, GeometryErrors errors)
{
    const std::optional<TargetText::Proportions> proportions = TargetText::ReadProportions(input.sourceAspect);
    if (!proportions) {
        logAspectError(errors, input.sourceAspect);
        return std::nullopt;
    }
    const Ratio sourcePixelShape = sourcePixel(*proportions, input);
    const TargetText::SizeText size = TargetText::ReadSize(input.resolution);
    // Any other text is a profile value that keeps the source size; "" counts as a fixed size.
    const bool fixedSize = size.kind != TargetText::SizeText::Kind::KeepSource;
    Sizes sizes;
    if (fixedSize) {
        // A crop is measured in the source's stored pixels, which show at the source's pixel shape.
        const double num = input.crop ? double(input.cropWidth) * double(sourcePixelShape.num) : proportions->num;
        const double den = input.crop ? double(input.cropHeight) * double(sourcePixelShape.den) : proportions->den;
        const std::optional<Sizes> fitted = fittedIntoTarget(size, num, den, input, errors);
        if (!fitted)
            return std::nullopt;
        sizes = *fitted;
    } else {
        sizes.scaleWidth = input.crop ? input.cropWidth : input.sourceWidth;
        sizes.scaleHeight = input.crop ? input.cropHeight : input.sourceHeight;
        sizes.frameWidth = input.sourceWidth;
        sizes.frameHeight = input.sourceHeight;
        sizes.pixel = sourcePixelShape;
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
    if (!withinEngineLimit(sizes, errors))
        return std::nullopt;
    geometry.scaleWidth = int32_t(sizes.scaleWidth);
    geometry.scaleHeight = int32_t(sizes.scaleHeight);
    geometry.frameWidth = int32_t(sizes.frameWidth);
    geometry.frameHeight = int32_t(sizes.frameHeight);
    geometry.displayAspect = displayAspect(input, sizes);
    return geometry;
}

VideoGeometryInput VideoGeometryInputOf(const TVideoConverter::TVideoData& item, const Video& first)
{
    const TVideoConverter::TVideoEditInfo& edit = item.VideoEditInfo;
    VideoGeometryInput input;
    input.resolution = item.Target.Resolution;
    input.targetAspect = item.Target.AspectRate;
    input.expand = edit.AutoExpand;
    input.sourceAspect = first.m_AspectRatio;
    input.sourceWidth = first.m_Width;
    input.sourceHeight = first.m_Height;
    input.crop = edit.Crop.Enable;
    input.cropWidth = edit.Crop.Width;
    input.cropHeight = edit.Crop.Height;
    return input;
}

} // namespace ConverterCmd
