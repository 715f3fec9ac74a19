#include "FilmProbe.h"

namespace KoCoreHD {

namespace {

// Ten seconds of an NTSC title: past the dozen pictures mencoder needs and past a short opening shot at
// 29.97 before the film.
constexpr const char* ProbeFrames = "300";

} // namespace

std::vector<std::string> filmProbeArguments(const DiscTitle& title, const std::string& nullDevice)
{
    return { "-noconfig", "all", "dvd://" + std::to_string(title.title), "-dvd-device", title.disc, "-quiet", "-frames",
        ProbeFrames, "-ovc", "copy", "-nosound", "-of", "rawvideo", "-o", nullDevice };
}

bool tellsFilm(std::string_view line)
{
    return line.find("24000/1001fps progressive NTSC content detected") != std::string_view::npos;
}

bool addFilmRate(
    const std::string& mencoder, const DiscTitle& title, TranslationContext& context, const ChildRun::StopSignal& stop)
{
    if (title.title == 0 || context.titleRate != NtscTitleRate)
        return false;
    ChildRun::ChildCommand command;
    command.arguments = { mencoder };
    const std::vector<std::string> arguments = filmProbeArguments(title, context.nullDevice);
    command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
    bool film = false;
    const ChildRun::LineSink hear = [&film](const std::string& line) { film = film || tellsFilm(line); };
    ChildRun::runChild(command, hear, hear, stop);
    if (film)
        context.titleRate = NtscFilmRate;
    return film;
}

} // namespace KoCoreHD
