#pragma once

#include <string>
#include <vector>

namespace KoCoreHD {

// The parts of an option value between separators, empty parts kept: "a,,b" gives "a", "" and "b".
std::vector<std::string> split(const std::string& text, char separator);

// The parts with the separator between them; leading empty parts add no separator.
std::string join(const std::vector<std::string>& parts, char separator);

} // namespace KoCoreHD
