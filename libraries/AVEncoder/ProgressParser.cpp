/*
 * Turns progress lines into samples, one line per call. feed() splits a line at its first '=' and
 * stores known values in m_current, which lives on from block to block; a "progress" line returns
 * a copy of it. Lines must therefore arrive in order, with one parser per run.
 */
#include "ProgressParser.h"

#include <charconv>
#include <cmath>

namespace AVEncoder {

namespace {

// The whole text must be a number: "N/A", "12x" and an empty text all give nothing.
template <typename Number> std::optional<Number> parseNumber(std::string_view text)
{
    Number value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Cuts off the fraction, so 59.9 gives 59; times before zero count as 0.
int32_t wholeSeconds(double seconds)
{
    return seconds <= 0 ? 0 : int32_t(std::trunc(seconds));
}

} // namespace

std::optional<double> parseClock(std::string_view text)
{
    // The sign is taken off first and applied to the total, because hours read as the integer
    // "-00" would lose it: "-00:00:01.5" is -1.5.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const size_t first = text.find(':');
    const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto hours = parseNumber<int64_t>(text.substr(0, first));
    const auto minutes = parseNumber<int64_t>(text.substr(first + 1, second - first - 1));
    const auto seconds = parseNumber<double>(text.substr(second + 1));
    if (!hours || !minutes || !seconds)
        return std::nullopt;
    // "01:02:03.5" gives 3600 + 120 + 3.5 = 3723.5.
    const double total = double(*hours) * 3600 + double(*minutes) * 60 + *seconds;
    return negative ? -total : total;
}

std::optional<ProgressSample> ProgressParser::feed(std::string_view line)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);

    if (key == "frame") {
        if (const auto frame = parseNumber<int32_t>(value))
            m_current.frame = *frame;
    } else if (key == "fps") {
        if (const auto fps = parseNumber<float>(value))
            m_current.fps = *fps;
    } else if (key == "out_time_us") {
        // Both time keys set the same field, so the later readable one in a block wins.
        if (const auto micro = parseNumber<int64_t>(value))
            m_current.seconds = wholeSeconds(double(*micro) / 1e6);
    } else if (key == "out_time") {
        if (const auto seconds = parseClock(value))
            m_current.seconds = wholeSeconds(*seconds);
    } else if (key == "progress") {
        // Set anew by each progress line, so any value other than "end" clears it.
        m_current.end = value == "end";
        return m_current;
    }
    return std::nullopt;
}

} // namespace AVEncoder
