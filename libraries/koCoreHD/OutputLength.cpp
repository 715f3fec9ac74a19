/*
 * Works out from a vector's "-ss" and "-endpos" which seconds of a title are converted, cuts the
 * title's picture and sound intervals to them, and words any shortfall of the measured output
 * against the result. An unknown length stays nullopt throughout, and the checks that need it are
 * skipped.
 */
#include "OutputLength.h"

#include "TextParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace KoCoreHD {

namespace {

// The value of the option's last occurrence: absent, a number of seconds, or unreadable (nullopt inside).
std::optional<std::optional<double>> secondsOption(const std::vector<std::string>& vector, const std::string& option)
{
    // The outer optional tells whether the option is there, the inner one whether its value could
    // be read; convertedInterval takes a default for the first and gives up on the second.
    const std::optional<std::string> value = optionValue(vector, option);
    return value ? std::optional<std::optional<double>>(plainSeconds(*value)) : std::nullopt;
}

std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

} // namespace

std::optional<double> plainSeconds(const std::string& text)
{
    char* end = nullptr;
    const double seconds = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1:30" leaves end short of the text's
    // end and is refused, as are "inf", "nan" and negative numbers.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return seconds;
}

std::optional<Interval> convertedInterval(const std::vector<std::string>& vector)
{
    const auto start = secondsOption(vector, "-ss");
    const auto length = secondsOption(vector, "-endpos");
    if ((start && !*start) || (length && !*length))
        return std::nullopt;
    const double from = start ? **start : 0;
    return Interval { from, length ? from + **length : std::numeric_limits<double>::infinity() };
}

ConvertedSpans convertedSpans(const std::vector<std::string>& vector, const TitleSpans& title)
{
    const std::optional<Interval> converted = convertedInterval(vector);
    if (!converted)
        return {};
    const auto part = [&](const std::optional<Interval>& interval) -> std::optional<double> {
        if (!interval)
            return std::nullopt;
        // With "-ss 60 -endpos 30" the run covers 60 to 90, so sound lying from 0 to 80 gives 20
        // s. An interval wholly outside gives 0, a known length, not a negative one.
        return std::max(0.0, std::min(converted->end, interval->end) - std::max(converted->start, interval->start));
    };
    return { part(title.picture), part(title.sound) };
}

std::string lengthFault(const OutputSpans& spans, const ConvertedSpans& converted)
{
    if (!spans.picture && !spans.sound)
        return "it holds neither picture nor sound";
    std::vector<std::string> faults;
    const std::tuple<const char*, std::optional<double>, std::optional<double>> kinds[]
        = { { "picture", spans.picture, converted.picture }, { "sound", spans.sound, converted.sound } };
    for (const auto& [kind, span, seconds] : kinds) {
        if (span && seconds && *span < *seconds - ShortfallAllowance)
            faults.push_back(std::string("its ") + kind + " lasts " + secondsText(*span) + " of the "
                + secondsText(*seconds) + " converted");
    }
    // The gap the title itself has is allowed for: 100 s of picture and 90 s of sound converted
    // may come out up to 11 s apart.
    const double convertedApart
        = converted.picture && converted.sound ? std::abs(*converted.picture - *converted.sound) : 0;
    if (spans.picture && spans.sound
        && std::abs(*spans.picture - *spans.sound) - convertedApart > PictureSoundAllowance)
        faults.push_back(
            "its picture lasts " + secondsText(*spans.picture) + " and its sound " + secondsText(*spans.sound));
    std::string text;
    for (const std::string& fault : faults)
        text += (text.empty() ? "" : "; ") + fault;
    return text;
}

} // namespace KoCoreHD
