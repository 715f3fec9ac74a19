#include "FilmProbe.h"

#include "OutputLength.h"
#include "OutputWrite.h"
#include "ProgressLine.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace KoCoreHD {

namespace {

// A copy reads a title many times faster than it plays, but starting one costs a fraction of a second: a
// title is read in parts of at least this length, at most this many at once.
constexpr int PartSeconds = 60;
constexpr int MaxParts = 4;
// Past the picture group where a copy of the next part starts.
constexpr int PartOverlapSeconds = 5;
// mencoder tells a film after a dozen pictures; told later, the stretch began on video.
constexpr int FilmTellingFrames = 24;

// The parts are read at once: a copy spends much of its time waiting on the disc and on its turn at a
// processor, so together they take less than one after another. Each part's lines are heard in order after.
NtscPictures readPictures(const std::string& mencoder, const DiscTitle& title, const std::vector<ProbeStretch>& parts,
    const TranslationContext& context, const ChildRun::StopSignal& stop, const std::function<void()>& saidSomething)
{
    std::vector<std::vector<std::string>> partLines(parts.size());
    std::vector<std::thread> reads;
    for (size_t i = 0; i < parts.size(); ++i) {
        reads.emplace_back([&, i] {
            ChildRun::ChildCommand command;
            command.carriageReturnEndsLine = true; // each status line tells how far the part has come
            command.arguments = { mencoder };
            const std::vector<std::string> arguments = filmProbeArguments(title, parts[i], context.nullDevice);
            command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
            command.linesHanded = saidSomething;
            ChildRun::StopSignal workDone;
            command.workDone = &workDone;
            // mencoder writes a status line for every picture; of a run of them only the last tells anything.
            const ChildRun::LineSink keep = [&lines = partLines[i], &workDone](const std::string& line) {
                if (isClosingSummary(line))
                    workDone.raise();
                if (!lines.empty() && parseProgressLine(line) && parseProgressLine(lines.back()))
                    lines.back() = line;
                else
                    lines.push_back(line);
            };
            ChildRun::runChild(command, keep, keep, stop);
        });
    }
    for (std::thread& read : reads)
        read.join();
    PicturesHeard heard;
    for (const std::vector<std::string>& lines : partLines) {
        heard.startStretch();
        for (const std::string& line : lines)
            heard.hear(line);
    }
    return heard.pictures();
}

} // namespace

ProbeStretch convertedStretch(const std::vector<std::string>& vector)
{
    const std::optional<Interval> converted = convertedInterval(vector);
    if (!converted)
        return {};
    // Past any title's end, and still a whole number of seconds.
    constexpr double Beyond = 1e8;
    const int start = int(std::floor(std::min(converted->start, Beyond)));
    if (converted->end >= Beyond)
        return { start, 0 };
    // A stretch of no length would read to the title's end.
    return { start, std::max(1, int(std::ceil(converted->end)) - start) };
}

std::vector<ProbeStretch> probeStretches(const ProbeStretch& range, int titleSeconds)
{
    const bool toTitleEnd = range.length == 0;
    const int seconds = toTitleEnd ? titleSeconds - range.start : range.length;
    const int parts = std::clamp(seconds / PartSeconds, 1, MaxParts);
    std::vector<ProbeStretch> stretches;
    for (int i = 0; i < parts; ++i) {
        const int start = range.start + seconds * i / parts;
        const int end = range.start + seconds * (i + 1) / parts;
        const bool last = i + 1 == parts;
        // The last part of the title reads on to its end, whatever its stated playing time.
        stretches.push_back({ start, last ? (toTitleEnd ? 0 : end - start) : end - start + PartOverlapSeconds });
    }
    return stretches;
}

std::vector<std::string> filmProbeArguments(
    const DiscTitle& title, const ProbeStretch& stretch, const std::string& nullDevice)
{
    std::vector<std::string> arguments { "-noconfig", "all", "dvd://" + std::to_string(title.title), "-dvd-device",
        title.disc };
    if (stretch.start > 0)
        arguments.insert(arguments.end(), { "-ss", std::to_string(stretch.start) });
    if (stretch.length > 0)
        arguments.insert(arguments.end(), { "-endpos", std::to_string(stretch.length) });
    arguments.insert(arguments.end(), { "-ovc", "copy", "-nosound", "-of", "rawvideo", "-o", nullDevice });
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

std::optional<NtscPictures> ProbedTitles::find(const DiscTitle& title, const ProbeStretch& range) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_heard.find(Key { title.disc, title.title, range });
    return found == m_heard.end() ? std::nullopt : std::optional(found->second);
}

void ProbedTitles::keep(const DiscTitle& title, const ProbeStretch& range, NtscPictures pictures)
{
    std::lock_guard lock(m_mutex);
    m_heard[Key { title.disc, title.title, range }] = pictures;
}

NtscPictures addNtscRate(const std::string& mencoder, const DiscTitle& title, const ProbeStretch& range,
    TranslationContext& context, ProbedTitles& probed, const ChildRun::StopSignal& stop,
    const std::function<void()>& heard)
{
    if (title.title == 0 || context.titleRate != NtscTitleRate)
        return NtscPictures::Video;
    std::optional<NtscPictures> pictures = probed.find(title, range);
    if (!pictures) {
        pictures = readPictures(mencoder, title, probeStretches(range, context.titleSeconds), context, stop, heard);
        if (!stop.raised())
            probed.keep(title, range, *pictures);
    }
    if (*pictures == NtscPictures::Film)
        context.titleRate = NtscFilmRate;
    context.fieldsAsFrames = *pictures == NtscPictures::Mixed;
    return *pictures;
}

} // namespace KoCoreHD
