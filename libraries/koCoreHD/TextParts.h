#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// The parts of an option value between separators, empty parts kept: "a,,b" gives "a", "" and "b".
std::vector<std::string> split(const std::string& text, char separator);

// The parts with the separator between them; leading empty parts add no separator.
std::string join(const std::vector<std::string>& parts, char separator);

// The value after an option's last occurrence in a vector or a program's arguments, as the last one counts;
// nothing when the option is absent or nothing follows it.
std::optional<std::string> optionValue(const std::vector<std::string>& arguments, const std::string& option);

// A place in a list as a vector names it ("-aid 1"): up to three decimal digits; nothing for any other text.
std::optional<size_t> listPosition(const std::string& text);

// Seconds as ffmpeg's filters are given them here: to the millisecond ("2.040").
std::string filterSeconds(double seconds);

} // namespace KoCoreHD
