#pragma once

#include "iforead/DiscStructure.h"

#include <string>

namespace KoCoreHD {

// mencoder reading a title from the disc takes the colours of its subtitles from the title's program chain; reading
// the framed copy, a program stream, it takes them from a title set's structure file named by "-ifo", and without one
// draws each subtitle in colours of its own guess. Writes to `path` such a file as far as mencoder reads it: the
// frame the sub-pictures are drawn on and one program chain that holds `sub`'s colours. False when it cannot be
// written.
bool writeSubtitleColours(const std::string& path, const DiscStructure::SubPictureColours& sub);

} // namespace KoCoreHD
