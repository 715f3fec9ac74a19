#include "FilmProbe.h"

#include "ProgressLine.h"

#include <thread>

namespace KoCoreHD {

namespace {

// Ten seconds of NTSC: past the dozen pictures mencoder needs and past a short opening shot on video.
constexpr const char* StretchFrames = "300";
constexpr int StretchSeconds = 10;
constexpr int LaterStretches = 3;
// mencoder tells a film after a dozen pictures; told later, the stretch began on video.
constexpr int FilmTellingFrames = 24;

} // namespace

std::vector<int> probeStarts(int titleSeconds)
{
    std::vector<int> starts { 0 };
    if (titleSeconds >= (LaterStretches + 1) * StretchSeconds) {
        for (int i = 1; i <= LaterStretches; ++i)
            starts.push_back(titleSeconds * i / (LaterStretches + 1));
    }
    return starts;
}

std::vector<std::string> filmProbeArguments(const DiscTitle& title, int start, const std::string& nullDevice)
{
    std::vector<std::string> arguments { "-noconfig", "all", "dvd://" + std::to_string(title.title), "-dvd-device",
        title.disc };
    if (start > 0)
        arguments.insert(arguments.end(), { "-ss", std::to_string(start) });
    arguments.insert(
        arguments.end(), { "-frames", StretchFrames, "-ovc", "copy", "-nosound", "-of", "rawvideo", "-o", nullDevice });
    return arguments;
}

void PicturesHeard::startStretch()
{
    ++m_stretches;
    m_stretchIsFilm = false;
    m_stretchFrames = 0;
}

void PicturesHeard::hear(std::string_view line)
{
    if (const auto progress = parseProgressLine(line)) {
        m_stretchFrames = progress->frame;
    } else if (line.find("24000/1001fps progressive NTSC content detected") != std::string_view::npos) {
        m_filmStretches += m_stretchIsFilm ? 0 : 1;
        m_stretchIsFilm = true;
        m_mixed = m_mixed || m_stretchFrames > FilmTellingFrames;
    } else if (line.find("30000/1001fps NTSC content detected") != std::string_view::npos) {
        m_mixed = true;
    }
}

NtscPictures PicturesHeard::pictures() const
{
    if (m_filmStretches == 0)
        return NtscPictures::Video;
    return m_filmStretches == m_stretches && !m_mixed ? NtscPictures::Film : NtscPictures::Mixed;
}

NtscPictures addNtscRate(
    const std::string& mencoder, const DiscTitle& title, TranslationContext& context, const ChildRun::StopSignal& stop)
{
    if (title.title == 0 || context.titleRate != NtscTitleRate)
        return NtscPictures::Video;
    // The stretches are read at once: a copy spends its time on the disc and on its turn at a processor, not
    // computing, so together they take about as long as one. Each stretch's lines are heard in order after.
    const std::vector<int> starts = probeStarts(context.titleSeconds);
    std::vector<std::vector<std::string>> stretches(starts.size());
    std::vector<std::thread> reads;
    for (size_t i = 0; i < starts.size(); ++i) {
        reads.emplace_back([&, i] {
            ChildRun::ChildCommand command;
            command.carriageReturnEndsLine = true; // each status line tells how far the stretch has come
            command.arguments = { mencoder };
            const std::vector<std::string> arguments = filmProbeArguments(title, starts[i], context.nullDevice);
            command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
            const ChildRun::LineSink keep = [&lines = stretches[i]](const std::string& line) { lines.push_back(line); };
            ChildRun::runChild(command, keep, keep, stop);
        });
    }
    for (std::thread& read : reads)
        read.join();
    PicturesHeard heard;
    for (const std::vector<std::string>& lines : stretches) {
        heard.startStretch();
        for (const std::string& line : lines)
            heard.hear(line);
    }
    const NtscPictures pictures = heard.pictures();
    if (pictures == NtscPictures::Film)
        context.titleRate = NtscFilmRate;
    context.fieldsAsFrames = pictures == NtscPictures::Mixed;
    return pictures;
}

} // namespace KoCoreHD
