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

// A vector scales a title to one side of the frame it wants ("scale=W:-2" or "scale=-2:H"), having chosen
// that side by the frame's shape ("-aspect"), or by a crop's pixels as if they were square. mencoder counts
// the other side by the shape the picture is shown at: the title's, and for a crop the title's sample shape
// over the crop's pixels. Where that differs from the shape the side was chosen by (a title of another
// shape than `frame`, any crop), the chain's scale becomes a fit of the picture, at its shown shape, into
// the frame: the box of an "expand" in the chain; else the side scaled to, and the other side as large as
// the choice of side proves the frame to be and, when the vector names the frame's shape, as a frame of
// that shape with its sides cut to multiples of 4, a shade narrower rather than wider (854x480 is cut to
// 852x480). The chain unchanged when nothing needs fitting or its scale names both sides or neither.
std::string fitPictureIntoFrame(const std::string& chain, std::optional<Shape> frame, Shape title);

} // namespace KoCoreHD
