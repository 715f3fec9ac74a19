#include "PictureFit.h"

#include "TextParts.h"

#include <charconv>
#include <vector>

namespace KoCoreHD {

namespace {

// mencoder's scale for the side it counts from the other and the picture's shape.
const std::string CountedSide = "-2";

std::optional<long> wholeNumber(const std::string& text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The two sides a filter of the chain names ("scale=852:-2"), when it is that filter.
std::optional<std::pair<std::string, std::string>> sidesOf(const std::string& filter, const std::string& name)
{
    if (!filter.starts_with(name + "="))
        return std::nullopt;
    const std::vector<std::string> sides = split(filter.substr(name.size() + 1), ':');
    if (sides.size() != 2)
        return std::nullopt;
    return std::pair { sides[0], sides[1] };
}

// `side` × other ÷ given, to the nearest even number, as the encoders take picture sides.
long evenSide(long side, long other, long given)
{
    return (side * other + given) / (2 * given) * 2;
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

std::string fitPictureIntoFrame(const std::string& chain, Shape frame)
{
    std::vector<std::string> filters = split(chain, ',');
    std::optional<size_t> scaleAt;
    std::optional<Shape> box;
    for (size_t i = 0; i < filters.size(); ++i) {
        if (const auto scale = sidesOf(filters[i], "scale")) {
            const auto width = wholeNumber(scale->first);
            const auto height = wholeNumber(scale->second);
            if (scale->second == CountedSide && width && *width > 0) {
                scaleAt = i;
                box = Shape { *width, evenSide(*width, frame.height, frame.width) };
            } else if (scale->first == CountedSide && height && *height > 0) {
                scaleAt = i;
                box = Shape { evenSide(*height, frame.width, frame.height), *height };
            }
        } else if (const auto expand = sidesOf(filters[i], "expand")) {
            const auto width = wholeNumber(expand->first);
            const auto height = wholeNumber(expand->second);
            if (scaleAt && width && height && *width > 0 && *height > 0)
                box = Shape { *width, *height };
        }
    }
    if (!scaleAt)
        return chain;
    // dsize makes the largest size of the picture's shown shape within the box, rounded up to even sides,
    // which a box of even sides still holds; scale=0:0 scales to that size.
    const std::string fit = "dsize=" + std::to_string(box->width) + ":" + std::to_string(box->height) + ":0:2";
    filters[*scaleAt] = fit + ",scale=0:0";
    return join(filters, ',');
}

} // namespace KoCoreHD
