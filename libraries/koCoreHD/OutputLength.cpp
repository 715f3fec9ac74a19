#include "OutputLength.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace KoCoreHD {

namespace {

// The value of the option's last occurrence: absent, a number of seconds, or unreadable (nullopt inside).
std::optional<std::optional<double>> secondsOption(const std::vector<std::string>& vector, const std::string& option)
{
    std::optional<std::optional<double>> found;
    for (size_t i = 1; i + 1 < vector.size(); ++i) {
        if (vector[i] != option)
            continue;
        const std::string& text = vector[i + 1];
        char* end = nullptr;
        const double seconds = text.empty() ? 0 : std::strtod(text.c_str(), &end);
        const bool plain = !text.empty() && end == text.c_str() + text.size() && std::isfinite(seconds) && seconds >= 0;
        found = plain ? std::optional<double>(seconds) : std::nullopt;
    }
    return found;
}

std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

} // namespace

std::optional<double> convertedSeconds(const std::vector<std::string>& vector, int titleSeconds)
{
    if (titleSeconds <= 0)
        return std::nullopt;
    const auto start = secondsOption(vector, "-ss");
    const auto length = secondsOption(vector, "-endpos");
    if ((start && !*start) || (length && !*length))
        return std::nullopt;
    double seconds = std::max(0.0, titleSeconds - (start ? **start : 0));
    if (length)
        seconds = std::min(seconds, **length);
    return seconds;
}

std::string lengthFault(const OutputSpans& spans, std::optional<double> converted)
{
    if (!spans.picture && !spans.sound)
        return "it holds neither picture nor sound";
    std::vector<std::string> faults;
    const std::pair<const char*, std::optional<double>> kinds[]
        = { { "picture", spans.picture }, { "sound", spans.sound } };
    for (const auto& [kind, span] : kinds) {
        if (span && converted && *span < *converted - ShortfallAllowance)
            faults.push_back(std::string("its ") + kind + " lasts " + secondsText(*span) + " of the "
                + secondsText(*converted) + " converted");
    }
    if (spans.picture && spans.sound && std::abs(*spans.picture - *spans.sound) > PictureSoundAllowance)
        faults.push_back(
            "its picture lasts " + secondsText(*spans.picture) + " and its sound " + secondsText(*spans.sound));
    std::string text;
    for (const std::string& fault : faults)
        text += (text.empty() ? "" : "; ") + fault;
    return text;
}

} // namespace KoCoreHD
