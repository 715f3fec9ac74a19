#include "TitleDump.h"

#include "PictureHolds.h"
#include "TextParts.h"
#include "TitleContext.h"

#include <algorithm>
#include <cstdlib>

namespace KoCoreHD {

namespace {

// mencoder names MPEG audio stream n by n and the others by their private stream's number (AC-3 from 128);
// ffmpeg names the first ones by their stream's own start code.
constexpr long PrivateStreamIds = 128;
constexpr long MpegAudioStartCode = 0x1c0;

bool has(const std::vector<std::string>& arguments, const std::string& option)
{
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

// The value after an option of the translated arguments; empty when absent.
std::string valueAfter(const std::vector<std::string>& arguments, const std::string& option)
{
    return optionValue(arguments, option).value_or("");
}

// The disc reader's arguments for a copy of the title's stream into `intermediate`. A vector without its disc
// names no title, which the reader refuses.
std::vector<std::string> streamCopy(const std::vector<std::string>& arguments, const std::string& intermediate)
{
    const DiscTitle title = discTitleOf(arguments);
    return { title.disc, std::to_string(title.title), "--stream", intermediate };
}

// ffmpeg's output options for the trim, on the copy's timeline: later by the chosen sound's `lead` before the
// title's first picture, from which ffmpeg counts, and by the holds before its start, and as much longer as the
// holds within it. A start of 0 is none: as an option it would drop the title's first key picture, whose decoding
// time lies before it; a trim from the start then keeps that sound, and its length reaches as far on the title.
std::vector<std::string> trimOptions(
    const std::vector<std::string>& arguments, const std::vector<Interval>& holds, double frame, double lead)
{
    std::vector<std::string> trim;
    const std::string start = valueAfter(arguments, "-ss");
    const std::string length = valueAfter(arguments, "-endpos");
    const auto from = start.empty() ? std::optional<double>(0) : plainSeconds(start);
    const auto seconds = plainSeconds(length);
    // A time not in plain seconds is taken as it is.
    const bool fromStart = from && *from == 0;
    const double startLater = from && !fromStart ? heldTime(*from, holds, frame) - *from + lead : 0;
    const double lengthLonger = (from && seconds ? heldSeconds(holdsWithin(holds, *from, *from + *seconds, frame)) : 0)
        + (fromStart ? lead : 0);
    if (!fromStart)
        trim.insert(trim.end(), { "-ss", startLater > 0 ? filterSeconds(*from + startLater) : start });
    if (!length.empty())
        trim.insert(
            trim.end(), { "-t", lengthLonger > 0 && seconds ? filterSeconds(*seconds + lengthLonger) : length });
    return trim;
}

std::vector<std::string> soundMap(const std::vector<std::string>& arguments)
{
    if (has(arguments, "-nosound"))
        return {};
    const auto aid = std::find(arguments.begin(), arguments.end(), "-aid");
    if (aid == arguments.end() || aid + 1 == arguments.end())
        return { "-map", "0:a:0?" };
    const long id = std::strtol(aid[1].c_str(), nullptr, 10);
    return { "-map", "0:i:" + std::to_string(id >= PrivateStreamIds ? id : MpegAudioStartCode + id) };
}

} // namespace

TranslatedRun titleDumpRun(const std::vector<std::string>& arguments, const std::string& output,
    const std::string& intermediate, const std::vector<Interval>& holds, double frame, double soundLead)
{
    TranslatedRun run;
    run.firstProgram = TitleStreamReader;
    run.firstStage = streamCopy(arguments, intermediate);
    run.secondStage = { "-hide_banner", "-nostdin", "-y", "-f", "mpeg", "-i", intermediate, "-map", "0:v:0" };
    const std::vector<std::string> sound = soundMap(arguments);
    run.secondStage.insert(run.secondStage.end(), sound.begin(), sound.end());
    const std::vector<std::string> trim = trimOptions(arguments, holds, frame, soundLead);
    run.secondStage.insert(run.secondStage.end(), trim.begin(), trim.end());
    run.secondStage.insert(run.secondStage.end(), { "-c", "copy", "-f", "dvd", output });
    run.output = output;
    return run;
}

ConvertedSpans dumpedSpans(const ConvertedSpans& converted, const std::vector<std::string>& vector)
{
    ConvertedSpans held = converted;
    const std::string start = valueAfter(vector, "-ss");
    const auto seconds = plainSeconds(start);
    if (held.picture && seconds && *seconds > 0)
        held.picture = std::max(0.0, *held.picture - KeyPictureLead);
    return held;
}

} // namespace KoCoreHD
