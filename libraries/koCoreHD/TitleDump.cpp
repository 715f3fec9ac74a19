#include "TitleDump.h"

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

// The options, with their values, of the translated arguments that the copy of the stream keeps.
std::vector<std::string> keptOptions(const std::vector<std::string>& arguments)
{
    std::vector<std::string> kept;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.starts_with("dvd://"))
            kept.push_back(argument);
        else if ((argument == "-dvd-device" || argument == "-ss" || argument == "-endpos") && i + 1 < arguments.size())
            kept.insert(kept.end(), { argument, arguments[++i] });
    }
    return kept;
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

TranslatedRun titleDumpRun(
    const std::vector<std::string>& arguments, const std::string& output, const std::string& intermediate)
{
    TranslatedRun run;
    run.firstProgram = "mplayer";
    run.mencoder = { "-noconfig", "all" };
    const std::vector<std::string> kept = keptOptions(arguments);
    run.mencoder.insert(run.mencoder.end(), kept.begin(), kept.end());
    run.mencoder.insert(run.mencoder.end(), { "-dumpstream", "-dumpfile", intermediate });
    run.secondStage = { "-hide_banner", "-nostdin", "-y", "-f", "mpeg", "-i", intermediate, "-map", "0:v:0" };
    const std::vector<std::string> sound = soundMap(arguments);
    run.secondStage.insert(run.secondStage.end(), sound.begin(), sound.end());
    run.secondStage.insert(run.secondStage.end(), { "-c", "copy", "-f", "dvd", output });
    run.output = output;
    return run;
}

} // namespace KoCoreHD
