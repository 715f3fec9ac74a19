#include "PictureFit.h"

#include "TextParts.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace KoCoreHD {

namespace {

// mencoder's scale for the side it counts from the other and the picture's shape.
const std::string CountedSide = "-2";

// The builders cut a frame's sides, and the side they test against the frame, to multiples of this.
constexpr long FrameStep = 4;

std::optional<long> wholeNumber(const std::string& text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The positive size a filter of the chain begins with ("crop=704:400:8:88" gives 704 and 400), when it is
// that filter with its `count` values.
std::optional<Shape> sizeOf(const std::string& filter, const std::string& name, size_t count)
{
    if (!filter.starts_with(name + "="))
        return std::nullopt;
    const std::vector<std::string> values = split(filter.substr(name.size() + 1), ':');
    if (values.size() != count)
        return std::nullopt;
    const auto width = wholeNumber(values[0]);
    const auto height = wholeNumber(values[1]);
    if (!width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return Shape { *width, *height };
}

// A scale to one side: that side, and 0 for the one mencoder counts.
std::optional<Shape> oneSideOf(const std::string& filter)
{
    if (!filter.starts_with("scale="))
        return std::nullopt;
    const std::vector<std::string> sides = split(filter.substr(6), ':');
    if (sides.size() != 2 || (sides[0] == CountedSide) == (sides[1] == CountedSide))
        return std::nullopt;
    const auto side = wholeNumber(sides[0] == CountedSide ? sides[1] : sides[0]);
    if (!side || *side <= 0)
        return std::nullopt;
    return sides[0] == CountedSide ? Shape { 0, *side } : Shape { *side, 0 };
}

long cutDown(long numerator, long denominator)
{
    return numerator / denominator / FrameStep * FrameStep;
}

long raisedUp(long numerator, long denominator)
{
    return (numerator + FrameStep * denominator - 1) / (FrameStep * denominator) * FrameStep;
}

// The frame around a scale to one of its sides. The builders scale to the frame's width when the height
// of that width at `chosenBy`, cut down to a multiple of 4, is no more than the frame's, and else to its
// height: so a frame scaled to by its width is at least that tall, and one scaled to by its height at least
// as wide as makes that height 4 more. A frame of a named shape may be larger on that side.
Shape frameAround(Shape scale, Shape chosenBy, std::optional<Shape> named)
{
    if (scale.width > 0) {
        long height = cutDown(scale.width * chosenBy.height, chosenBy.width);
        if (named)
            height = std::max(height, raisedUp(scale.width * named->height, named->width));
        return { scale.width, height };
    }
    long width = raisedUp((scale.height + FrameStep) * chosenBy.width, chosenBy.height);
    if (named)
        width = std::max(width, cutDown(scale.height * named->width, named->height));
    return { width, scale.height };
}

} // namespace

bool Shape::sameAs(const Shape& other) const
{
    return width * other.height == height * other.width;
}

std::optional<Shape> readShape(const std::string& text)
{
    const std::vector<std::string> parts = split(text, ':');
    if (parts.size() != 2)
        return std::nullopt;
    const auto width = wholeNumber(parts[0]);
    const auto height = wholeNumber(parts[1]);
    if (!width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return Shape { *width, *height };
}

std::string fitPictureIntoFrame(const std::string& chain, std::optional<Shape> frame, Shape title)
{
    std::vector<std::string> filters = split(chain, ',');
    std::optional<Shape> crop, expand, scale;
    size_t scaleAt = 0;
    for (size_t i = 0; i < filters.size(); ++i) {
        if (!scale) {
            if (const auto cropped = sizeOf(filters[i], "crop", 4))
                crop = cropped;
            if (const auto side = oneSideOf(filters[i])) {
                scale = side;
                scaleAt = i;
            }
        } else if (const auto box = sizeOf(filters[i], "expand", 2)) {
            expand = box;
        }
    }
    if (!scale || (!crop && (!frame || frame->sameAs(title))))
        return chain;
    const Shape box = expand ? *expand : frameAround(*scale, crop ? *crop : *frame, frame);
    // dsize makes the largest size of the picture's shown shape within the box, rounded up to even sides,
    // which a box of even sides still holds; scale=0:0 scales to that size.
    const std::string fit = "dsize=" + std::to_string(box.width) + ":" + std::to_string(box.height) + ":0:2";
    filters[scaleAt] = fit + ",scale=0:0";
    return join(filters, ',');
}

} // namespace KoCoreHD
