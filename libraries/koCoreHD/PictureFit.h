#pragma once

#include <optional>
#include <string>

namespace KoCoreHD {

// A display shape, width to height: 16:9 is { 16, 9 }.
struct Shape {
    long width = 0;
    long height = 0;

    bool sameAs(const Shape& other) const;
};

// "W:H" with two positive whole numbers; nothing for any other text.
std::optional<Shape> readShape(const std::string& text);

// A vector's "-aspect" names the shape of the frame it wants (a device's screen); mencoder reads it as the
// shape of its source. Given the frame's shape, the "-vf" chain with its scale to one side of that frame
// ("scale=W:-2" or "scale=-2:H") turned into a fit of the picture, at the shape it is shown at, into the
// frame: the box of an "expand" in the chain, else the frame of that side at the frame's shape. The chain
// unchanged when its scale names both sides or neither.
std::string fitPictureIntoFrame(const std::string& chain, Shape frame);

} // namespace KoCoreHD
