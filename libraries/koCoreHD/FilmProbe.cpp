#include "FilmProbe.h"

#include "OutputLength.h"
#include "iforead/DiscStructure.h"

#include <algorithm>
#include <cmath>
#include <csignal>

namespace KoCoreHD {

namespace {

// mencoder tells a film after sixteen of its pictures; told later, the stretch began on video.
constexpr int FilmTellingPictures = 24;
// mencoder's weights: the frames a film's picture shows on average (five fields for two pictures), and how near
// its weight must come to tell a film and how far it must stray to tell video again.
constexpr double FilmFrames = 5.0 / 4;
constexpr float FilmNear = 0.5f;
constexpr float VideoFar = 1.5f;

// The reader's lines as they come: each unit's pictures go to `read`; whether the closing line came.
struct ReaderLines {
    PicturesRead& read;
    bool closed = false;
    void take(const std::string& line)
    {
        if (const std::optional<DiscStructure::UnitPictures> unit = DiscStructure::parseUnitPictures(line)) {
            for (const uint8_t fields : unit->fields)
                read.read(fields);
        } else {
            closed = closed || DiscStructure::isClosingLine(line);
        }
    }
};

// What mencoder will tell of the pictures the reader reads of `stretch`; nullopt when the reader did not read
// them all.
std::optional<NtscPictures> readPictures(const std::string& reader, const DiscTitle& title, const ProbeStretch& stretch,
    const ChildRun::StopSignal& stop, const std::function<void()>& heard)
{
    ChildRun::ChildCommand command;
    command.arguments = { reader };
    const std::vector<std::string> arguments = pictureReadArguments(title, stretch);
    command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
    // Nothing to finish politely: a reader asked to stop has made no progress or is stopped with the run.
    command.askSignal = SIGKILL;
    command.linesHanded = heard;
    PicturesRead read;
    ReaderLines lines { read };
    const ChildRun::ChildResult result = ChildRun::runChild(
        command, [&lines](const std::string& line) { lines.take(line); }, [](const std::string&) {}, stop);
    if (!lines.closed || !ChildRun::succeeded(result))
        return std::nullopt;
    return read.pictures();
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

std::vector<std::string> pictureReadArguments(const DiscTitle& title, const ProbeStretch& stretch)
{
    const long long from = stretch.start * 1000LL;
    const long long to = stretch.length > 0 ? from + stretch.length * 1000LL : 0;
    return { title.disc, std::to_string(title.title), "--pictures", std::to_string(from), std::to_string(to) };
}

void PicturesRead::read(int fields)
{
    // As mencoder counts: a picture's time in frames, single precision, the weight faded before it is added.
    const float frames = float(fields * 50) * 0.01f;
    m_weight = float(m_weight * 0.9);
    m_weight = float(m_weight + (frames - FilmFrames));
    if (m_film && (m_weight < -VideoFar || m_weight > VideoFar)) {
        m_film = false;
        m_mixed = true;
    } else if (!m_film && m_weight > -FilmNear && m_weight < FilmNear) {
        m_film = true;
        m_mixed = m_mixed || m_toldFilm || m_read > FilmTellingPictures;
        m_toldFilm = true;
    }
    ++m_read;
}

NtscPictures PicturesRead::pictures() const
{
    if (!m_toldFilm)
        return NtscPictures::Video;
    return m_mixed ? NtscPictures::Mixed : NtscPictures::Film;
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

NtscPictures addNtscRate(const std::string& reader, const DiscTitle& title, const ProbeStretch& range,
    TranslationContext& context, ProbedTitles& probed, const ChildRun::StopSignal& stop,
    const std::function<void()>& heard)
{
    if (title.title == 0 || context.titleRate != NtscTitleRate)
        return NtscPictures::Video;
    std::optional<NtscPictures> pictures = probed.find(title, range);
    if (!pictures) {
        pictures = readPictures(reader, title, range, stop, heard);
        if (pictures)
            probed.keep(title, range, *pictures);
    }
    const NtscPictures told = pictures.value_or(NtscPictures::Video);
    if (told == NtscPictures::Film)
        context.titleRate = NtscFilmRate;
    context.fieldsAsFrames = told == NtscPictures::Mixed;
    return told;
}

} // namespace KoCoreHD
