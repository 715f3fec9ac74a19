/*
 * Small text helpers for taking option strings and argument lists apart and for writing filter
 * arguments.
 */
#include "TextParts.h"

#include <algorithm>
#include <cstdio>

namespace KoCoreHD {

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        // Empty parts are kept: "a::b" gives three parts, and an empty text gives one empty part.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string join(const std::vector<std::string>& parts, char separator)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

std::optional<std::string> optionValue(const std::vector<std::string>& arguments, const std::string& option)
{
    std::optional<std::string> found;
    // The last occurrence wins, and an option that ends the list has no value to give.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == option)
            found = arguments[i + 1];
    }
    return found;
}

std::optional<size_t> listPosition(const std::string& text)
{
    // At most three digits, so `stoul` can neither fail nor overflow; "007" gives 7.
    if (text.empty() || text.size() > 3
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return size_t(std::stoul(text));
}

std::string filterSeconds(double seconds)
{
    char text[32];
    // Three decimals, to the millisecond: 1.23456 becomes "1.235".
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

} // namespace KoCoreHD
