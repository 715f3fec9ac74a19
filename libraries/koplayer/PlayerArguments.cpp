/*
 * Turns a preview's vector into the one mplayer runs with, and reads single facts out of a vector.
 * The translation looks for the source first, because a local file gets its own demuxer and audio
 * numbering. It then writes the fixed options and walks the arguments once, rewriting some and
 * passing the others on in their order. No state is kept between calls, and the lookup of an audio
 * position is handed in by the caller.
 */
#include "PlayerArguments.h"

#include "MplayerDecoders/MpegVideoDecoder.h"

#include <algorithm>
#include <array>

namespace KoPlayer {

namespace {

// The options of the vectors that take a value.
constexpr std::array ValueOptions { "-dvd-device", "-vc", "-aid", "-sid", "-sub", "-subcp", "-vf", "-vo", "-osdlevel",
    "-cache", "-demuxer", "-ao", "-wid", "-dumpfile", "-lavdopts", "-noconfig", "-input" };

bool takesValue(const std::string& option)
{
    return std::find(ValueOptions.begin(), ValueOptions.end(), option) != ValueOptions.end();
}

bool isLocalFile(const std::string& source)
{
    return !source.empty() && source.find("://") == std::string::npos;
}

// The filter list with "scale" put before "screenshot".
std::string withWholePicturesForScreenshot(const std::string& filters)
{
    std::string result;
    for (size_t start = 0;;) {
        const size_t end = filters.find(',', start);
        // Entries are compared whole. For "pp,screenshot" the first turn copies "pp" and its comma
        // and moves start to 3; the second finds no further comma, adds "scale,screenshot" and
        // returns.
        const std::string filter = filters.substr(start, end == std::string::npos ? end : end - start);
        result += filter == "screenshot" ? "scale,screenshot" : filter;
        if (end == std::string::npos)
            return result;
        result += ',';
        start = end + 1;
    }
}

// mplayer reads "-sub" as a list of files parted by commas; a comma of the one file's name is escaped.
std::string oneSubtitleFile(const std::string& path)
{
    std::string escaped;
    for (const char c : path) {
        if (c == ',')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// libass draws a subtitle file in a default style whose size counts in lines of a 288-line script; the
// burn-in's style is 16 of them, where mplayer's own would be about 14.
const char* const BurntInSubtitleStyle = "FontSize=16";

std::optional<int> parseNumber(const std::string& text)
{
    // At most nine digits, so the largest value, 999999999, fits an int and std::stoi cannot
    // throw. A sign or a space makes the text no number.
    if (text.empty() || text.size() > 9
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

} // namespace

std::string playSource(const std::vector<std::string>& arguments)
{
    // Index 0 is the program's name and is passed over. In "mplayer -aid 1 a.ts" the option steps
    // over its "1", so "a.ts" is returned.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.empty() && argument.front() == '-') {
            if (takesValue(argument))
                ++i;
            continue;
        }
        return argument;
    }
    return {};
}

int dvdTitleNumber(const std::string& source)
{
    for (const std::string prefix : { "dvd://", "dvdnav://" }) {
        if (source.rfind(prefix, 0) == 0) {
            const std::optional<int> number = parseNumber(source.substr(prefix.size()));
            return number.value_or(0);
        }
    }
    return 0;
}

std::string optionValue(const std::vector<std::string>& arguments, const std::string& option)
{
    // Stops one short of the end, so an option that stands last, without a value, counts as
    // absent.
    for (size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == option)
            return arguments[i + 1];
    }
    return {};
}

PlayCommand translatePlayArguments(const std::vector<std::string>& arguments, const std::string& program,
    uint64_t window, const AudioPositionLookup& audioPosition, const std::string& fontConfiguration)
{
    const std::string source = playSource(arguments);
    const bool localFile = isLocalFile(source);
    std::vector<std::string> result { program, "-noconfig", "all", "-nolirc", "-nojoystick", "-input",
        "nodefault-bindings:conf=/dev/null", "-nomouseinput", "-noautosub", "-identify", "-ao", "pulse,alsa,null",
        "-zoom" };
    if (window != 0)
        result.insert(result.end(), { "-wid", std::to_string(window) });
    if (localFile)
        result.insert(result.end(), { "-demuxer", "lavf" });
    std::vector<std::string> environment;
    bool slave = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An option that ends the vector without its value matches none of the branches that read
        // one and is passed on as it stands.
        const bool hasValue = i + 1 < arguments.size();
        // Only noted here; the argument still reaches the last branch, which copies it, so the
        // child gets "-slave" from the vector or from the end of this method, not from both.
        if (argument == "-slave")
            slave = true;
        if (argument.rfind("dvdnav://", 0) == 0) {
            result.push_back("dvd://" + argument.substr(9));
        } else if (argument == "-vc" && hasValue) {
            result.insert(result.end(), { "-vc", MplayerDecoders::workingVideoDecoder(arguments[i + 1]) });
            // The value has been written together with its option; without this step the next turn
            // would add it a second time.
            ++i;
        } else if (argument == "-vf" && hasValue) {
            result.insert(result.end(), { "-vf", withWholePicturesForScreenshot(arguments[i + 1]) });
            ++i;
        } else if (argument == "-vo" && hasValue) {
            // Without a window the option is dropped along with its value, since "-vo null" is
            // added at the end.
            if (window != 0)
                result.insert(result.end(), { "-vo", arguments[i + 1] == "gl" ? "gl,xv,x11," : arguments[i + 1] });
            ++i;
        } else if (argument == "-sub" && hasValue) {
            result.insert(result.end(),
                { argument, oneSubtitleFile(arguments[i + 1]), "-ass", "-ass-force-style", BurntInSubtitleStyle });
            if (!fontConfiguration.empty())
                environment = { "FONTCONFIG_FILE=" + fontConfiguration };
            ++i;
        } else if (argument == "-aid" && hasValue && localFile && audioPosition) {
            // If the streams of a TS file are video, audio, audio, "-aid 2" becomes "-aid 1". When
            // the text is no number or the lookup finds nothing, the given value stays. For a disc
            // source this branch is skipped and option and value pass through unchanged.
            const std::optional<int> number = parseNumber(arguments[i + 1]);
            const std::optional<int> position = number ? audioPosition(source, *number) : std::nullopt;
            result.insert(result.end(), { "-aid", position ? std::to_string(*position) : arguments[i + 1] });
            ++i;
        } else {
            // Also takes the values of options not handled above: the option is copied on one turn
            // and its value on the next, which keeps them side by side.
            result.push_back(argument);
        }
    }
    if (!slave)
        result.push_back("-slave");
    if (window == 0)
        result.insert(result.end(), { "-vo", "null" });
    return { result, environment };
}

} // namespace KoPlayer
