/*
 * Sorts one line of mplayer's output into a kind with a number or a text. The known line starts
 * are tried in turn, and a line that matches none, or whose figure is missing or out of range,
 * comes back as Other, which the preview ignores, so its last good value stays. Nothing is
 * remembered between lines.
 */
#include "PlayerOutput.h"

#include <cmath>
#include <cstdlib>

namespace KoPlayer {

namespace {

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// A decimal number in the text after `prefix`; nullopt when it is none or out of range.
std::optional<double> numberAfter(const std::string& text, size_t start)
{
    const char* begin = text.c_str() + start;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod stops at the first character that is not part of the number, so "19.07%" reads as
    // 19.07; end still at begin means there was none. The upper limit keeps the later conversion
    // to int in range.
    if (end == begin || !std::isfinite(value) || value < 0 || value > 1e9)
        return std::nullopt;
    return value;
}

PlayerLine withNumber(PlayerLine::Kind kind, std::optional<double> value)
{
    if (!value)
        return {};
    // The fraction is cut off, not rounded: 5.9 becomes 5.
    return { kind, int(*value), {} };
}

} // namespace

PlayerLine parsePlayerLine(const std::string& line, int titleNumber)
{
    using Kind = PlayerLine::Kind;
    if (startsWith(line, "ID_LENGTH="))
        return withNumber(Kind::Length, numberAfter(line, 10));
    if (titleNumber > 0) {
        // The number is matched with the text on both sides, so title 1 does not take the length
        // line of title 12.
        const std::string titleLength = "ID_DVD_TITLE_" + std::to_string(titleNumber) + "_LENGTH=";
        if (startsWith(line, titleLength))
            return withNumber(Kind::Length, numberAfter(line, titleLength.size()));
    }
    if (startsWith(line, "ID_VIDEO_WIDTH="))
        return withNumber(Kind::Width, numberAfter(line, 15));
    if (startsWith(line, "ID_VIDEO_HEIGHT="))
        return withNumber(Kind::Height, numberAfter(line, 16));
    if (startsWith(line, "ID_START_TIME=")) {
        // Counted in milliseconds, so a start past the int's range of them (24 days) is no figure.
        const std::optional<double> seconds = numberAfter(line, 14);
        // "10.00" becomes 10000. Just under 2e6 seconds gives just under 2e9 milliseconds, which
        // an int still holds.
        return withNumber(
            Kind::StartTime, seconds && *seconds < 2e6 ? std::optional<double>(*seconds * 1000) : std::nullopt);
    }
    if (startsWith(line, "Starting playback..."))
        return { Kind::Started, 0, {} };
    if (startsWith(line, "ANS_TIME_POSITION="))
        return withNumber(Kind::Position, numberAfter(line, 18));
    if (startsWith(line, "Cache fill:")) {
        const std::optional<double> fill = numberAfter(line, 11);
        return withNumber(Kind::CacheFill, fill && *fill <= 100 ? fill : std::nullopt);
    }
    const std::string shotStart = "*** screenshot '";
    if (startsWith(line, shotStart)) {
        // For 'shot0001.png' the search starts at index 16 and finds the closing quote at 28,
        // leaving the 12 characters between. An unclosed or empty name is dropped.
        const size_t end = line.find('\'', shotStart.size());
        if (end == std::string::npos || end == shotStart.size())
            return {};
        return { Kind::Screenshot, 0, line.substr(shotStart.size(), end - shotStart.size()) };
    }
    if (startsWith(line, "A:") || startsWith(line, "V:")) {
        // The line ends with the terminal's "clear to the end of the line", ESC "[J", after the fields.
        std::string fields = line;
        const std::string clear = "\x1b[J";
        if (fields.size() >= clear.size() && fields.compare(fields.size() - clear.size(), clear.size(), clear) == 0)
            fields.erase(fields.size() - clear.size());
        const size_t end = fields.find_last_not_of(' ');
        if (end == std::string::npos || fields[end] != '%')
            return {};
        // The last field starts after the last space: of a line ending in "0 0 45%" only "45" is
        // read, the percent sign being cut off.
        const size_t start = fields.find_last_of(' ', end);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        const std::optional<double> fill = numberAfter(fields.substr(0, end), from);
        return withNumber(Kind::CacheFill, fill && *fill <= 100 ? fill : std::nullopt);
    }
    return {};
}

} // namespace KoPlayer
