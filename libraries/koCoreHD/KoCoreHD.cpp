// The entries of koCoreHD.so: one run of a vector through Debian's mencoder and, for audio encoders that
// mencoder lacks, ffmpeg beside it, reading what mencoder writes through a pipe.
#include "koCoreHD/KoCoreHDApi.h"

#include "ArgumentTranslator.h"
#include "ChildRun/ChildEnd.h"
#include "ChildRun/ChildPipeline.h"
#include "FilmProbe.h"
#include "OutputMeasure.h"
#include "OutputWrite.h"
#include "PassLogs.h"
#include "ProgramLines.h"
#include "StallWatch.h"
#include "TextParts.h"
#include "TitleContext.h"
#include "TitleDump.h"
#include "TitleStreamFeed.h"
#include "iforead/ChildDiscRead.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ChildRun::ChildCommand;
using ChildRun::ChildResult;

// mencoder's DVD muxer reports hundreds of lines a second; read once in this time, they cost the run a few
// wake-ups and log calls a second instead of one each. Progress is polled once a second, so nothing waits
// on them.
constexpr std::chrono::milliseconds OutputGathering { 50 };

struct State {
    std::mutex mutex;
    KoCoreHDLogCallback log = nullptr;
    KoCoreHDLogCallback logLines = nullptr;
    KoCoreHDMessagePoster poster = nullptr;
    KoCoreHD::ProgressSample progress;
};

State& state()
{
    static State instance;
    return instance;
}

ChildRun::StopSignal& stopSignal()
{
    static ChildRun::StopSignal instance;
    return instance;
}

// Lives as long as the module stays loaded: the program holds it through a Run.
KoCoreHD::ProbedTitles& probedTitles()
{
    static KoCoreHD::ProbedTitles instance;
    return instance;
}

// Both programs of a two-stage run log at once; their blocks reach the callbacks one at a time.
std::mutex& logCalls()
{
    static std::mutex instance;
    return instance;
}

// Whole lines, each with its line end: in one call to a callback that takes several, else a call a line.
void logLines(const std::string& lines)
{
    KoCoreHDLogCallback lineCallback;
    KoCoreHDLogCallback linesCallback;
    {
        std::lock_guard lock(state().mutex);
        lineCallback = state().log;
        linesCallback = state().logLines;
    }
    std::lock_guard lock(logCalls());
    if (linesCallback) {
        linesCallback(lines.c_str());
        return;
    }
    if (!lineCallback)
        return;
    for (size_t start = 0; start < lines.size();) {
        const size_t end = std::min(lines.find('\n', start), lines.size() - 1);
        lineCallback(lines.substr(start, end + 1 - start).c_str());
        start = end + 1;
    }
}

void log(const std::string& line)
{
    logLines(line + "\n");
}

void setProgress(const KoCoreHD::ProgressSample& sample)
{
    std::lock_guard lock(state().mutex);
    state().progress = sample;
}

// The title's facts for a vector that converts a disc title; nothing for a file source.
void readTitle(const KoCoreHD::DiscTitle& title, KoCoreHD::TranslationContext& context)
{
    if (title.title == 0)
        return;
    IforeadDisc* info = get_dvd_info(title.disc.c_str());
    if (!info)
        return;
    KoCoreHD::addTitleFacts(*info, title.title, context);
    free_dvd_info(info);
}

// Where a disc title's files hold its picture and sound; nothing for a file source or a disc whose files do
// not hold what the title's cells name, whose run must then give all the disc states.
std::optional<DiscStructure::TitleSpans> heldSpans(const KoCoreHD::DiscTitle& title)
{
    if (title.title == 0)
        return std::nullopt;
    // The reader's own lines are the structure library's banners; what matters is said here.
    std::optional<DiscStructure::TitleSpans> spans = DiscStructure::readSpansInChild(title.disc, title.title, {});
    if (!spans)
        log("koCoreHD: the files of title " + std::to_string(title.title)
            + " could not be read to the end of its cells; the run must hold its stated playing time");
    return spans;
}

// Where a run that trims the title lands when it reads from the navigation unit that holds the trim's start,
// `at` milliseconds into the title; nothing for a title whose cells the reader cannot place.
std::optional<DiscStructure::Landing> heldLanding(const KoCoreHD::DiscTitle& title, uint64_t at)
{
    std::optional<DiscStructure::Landing> landing = DiscStructure::readLandingInChild(title.disc, title.title, at, {});
    if (!landing)
        log("koCoreHD: where title " + std::to_string(title.title)
            + " holds the trim's start could not be read; mencoder seeks it itself");
    return landing;
}

constexpr ChildRun::EndCodes Codes { KOCOREHD_RUN_NOT_STARTED, KOCOREHD_RUN_SYSTEM_ERROR, KOCOREHD_RUN_KILLED,
    KOCOREHD_RUN_STOPPED };

int32_t resultOf(const ChildResult& child, const std::string& program)
{
    return ChildRun::moduleResult(child, Codes, "koCoreHD", program, log);
}

std::string findProgram(const std::string& name)
{
    if (name == KoCoreHD::TitleStreamReader)
        return DiscStructure::readerProgram();
    const std::string program = ChildRun::findProgram(name);
    if (program.empty())
        log("koCoreHD: the " + name + " program was not found on PATH");
    return program;
}

ChildCommand programCommand(const std::string& program, const std::vector<std::string>& arguments)
{
    ChildCommand command;
    command.arguments = { program };
    command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
    command.carriageReturnEndsLine = true;
    command.askSignal = SIGINT; // both programs close their output properly on it
    command.outputGathering = OutputGathering;
    return command;
}

// The stall watch of a run's programs: when none says anything for the limit, the run is stopped. A stage
// that stops reading holds the other on a full pipe, a program may hang or spin without a word, and a program
// that ignores the polite stages of a stop is killed in the end; without the watch the run would wait for ever.
class RunWatch {
public:
    RunWatch()
        : m_limit(KoCoreHD::stallLimit())
        , m_watch(m_limit, [] { stopSignal().raise(); })
    {
    }
    void heard() { m_watch.heard(); }
    // Whether the watch ended the run; if so, the log says so of `programs` ("mencoder and ffmpeg").
    bool ended(const std::string& programs) const
    {
        if (!m_watch.stalled())
            return false;
        log("koCoreHD: " + programs + " made no progress for "
            + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(m_limit).count())
            + " s; the run is ended");
        return true;
    }

private:
    std::chrono::milliseconds m_limit;
    KoCoreHD::StallWatch m_watch;
};

// A program of the run with its lines: logged but the status lines, whose position becomes the run's
// progress when asked, each read's lines together, each read heard by the run's watch. mencoder's closing
// summary says that its output is written: a mencoder that hangs after it is ended (ChildCommand::workDone).
struct ProgramStage {
    ProgramStage(const std::string& program, const std::vector<std::string>& arguments, bool readsProgress,
        RunWatch& watch, const KoCoreHD::StatusLines& status = KoCoreHD::MencoderStatus)
        : command(programCommand(program, arguments))
        , lines(readsProgress ? KoCoreHD::ProgramLines::ProgressSink(setProgress) : nullptr, logLines, status)
    {
        command.linesHanded = [this, &watch] {
            lines.handOn();
            watch.heard();
        };
        command.workDone = &workDone;
    }
    ProgramStage(const ProgramStage&) = delete;
    ProgramStage& operator=(const ProgramStage&) = delete;

    ChildRun::LineSink sink()
    {
        return [this](const std::string& line) {
            if (KoCoreHD::isClosingSummary(line))
                workDone.raise();
            summarised.take(line);
            lines.take(line);
        };
    }
    ChildRun::PipelineStage pipelineStage() { return { command, sink(), sink() }; }

    ChildCommand command;
    KoCoreHD::ProgramLines lines;
    KoCoreHD::SummarisedBytes summarised;
    ChildRun::StopSignal workDone;
};

// The first program alone (mencoder, or ffmpeg joining files); `summarised` becomes what mencoder says it wrote.
int32_t runOneStage(const KoCoreHD::TranslatedRun& run, KoCoreHD::SummarisedBytes& summarised)
{
    const std::string program = findProgram(run.firstProgram);
    if (program.empty())
        return KOCOREHD_RUN_NOT_STARTED;
    const bool ffmpeg = run.firstProgram == "ffmpeg";
    RunWatch watch;
    ProgramStage stage(
        program, run.firstStage, true, watch, ffmpeg ? KoCoreHD::FfmpegStatus : KoCoreHD::MencoderStatus);
    const ChildResult child = ChildRun::runChild(stage.command, stage.sink(), stage.sink(), stopSignal());
    summarised = stage.summarised;
    return watch.ended(run.firstProgram) ? KOCOREHD_RUN_STALLED : resultOf(child, run.firstProgram);
}

// mencoder (or the disc reader) and ffmpeg at once, so that the run takes about as long as the slower of them.
int32_t runTwoStages(const KoCoreHD::TranslatedRun& run)
{
    const std::string firstProgram = findProgram(run.firstProgram);
    const std::string ffmpeg = findProgram("ffmpeg");
    if (firstProgram.empty() || ffmpeg.empty())
        return KOCOREHD_RUN_NOT_STARTED;
    // mencoder's status lines tell how far the run has come, and ffmpeg's stay in the log; the disc reader
    // tells nothing while it copies a stream, so then ffmpeg's tell it.
    const bool mencoderFirst = run.firstProgram == "mencoder";
    RunWatch watch;
    ProgramStage first(firstProgram, run.firstStage, mencoderFirst, watch);
    ProgramStage second(ffmpeg, run.secondStage, !mencoderFirst, watch,
        mencoderFirst ? KoCoreHD::MencoderStatus : KoCoreHD::FfmpegStatus);
    const ChildRun::PipelineResult result
        = ChildRun::runPipeline(first.pipelineStage(), second.pipelineStage(), stopSignal());
    if (watch.ended(run.firstProgram + " and ffmpeg"))
        return KOCOREHD_RUN_STALLED;
    return ChildRun::pipelineResult(result, stopSignal(), Codes, "koCoreHD", run.firstProgram, "ffmpeg", log);
}

uint64_t fileSize(const std::string& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? uint64_t(status.st_size) : 0;
}

// Whether a run that ended so may have been refused a write of its output: a program failed, or its output is
// missing, empty or short.
bool mayBeUnwritten(int32_t result)
{
    return result > 0 || result == KOCOREHD_RUN_KILLED || result == KOCOREHD_RUN_NO_OUTPUT
        || result == KOCOREHD_RUN_SHORT_OUTPUT;
}

void removeEmptyOutput(const std::string& path)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0)
        ::unlink(path.c_str());
}

int32_t runVector(const std::vector<std::string>& vector)
{
    KoCoreHD::TranslationContext context = KoCoreHD::machineContext(ChildRun::HandedDescriptorPath);
    const KoCoreHD::DiscTitle title = KoCoreHD::discTitleOf(vector);
    std::optional<KoCoreHD::TitleStreamFeed> feed;
    if (title.title != 0)
        context.titleStream = feed.emplace().path();
    readTitle(title, context);
    KoCoreHD::NtscPictures pictures = KoCoreHD::NtscPictures::Video;
    {
        // The probe's own watch, which ends with it.
        RunWatch watch;
        pictures = KoCoreHD::addNtscRate(DiscStructure::readerProgram(), title, KoCoreHD::convertedStretch(vector),
            context, probedTitles(), stopSignal(), [&watch] { watch.heard(); });
        if (watch.ended("the film probe's disc reader"))
            return KOCOREHD_RUN_STALLED;
    }
    if (pictures == KoCoreHD::NtscPictures::Film)
        log("koCoreHD: title " + std::to_string(title.title) + " is a film of " + context.titleRate
            + " pictures a second");
    else if (pictures == KoCoreHD::NtscPictures::Mixed)
        log("koCoreHD: title " + std::to_string(title.title)
            + " mixes film and video; its film's repeated fields become frames");
    if (stopSignal().raised())
        return KOCOREHD_RUN_STOPPED;
    KoCoreHD::TranslatedRun run = KoCoreHD::translateVector(vector, context);
    if (!run.error.empty()) {
        log("koCoreHD: cannot run the vector: " + run.error);
        return KOCOREHD_RUN_BAD_ARGUMENTS;
    }
    // Where the title's files hold it; the output is held against the spans. The disc's own subtitles are drawn from
    // the framed copy in the colours the title gives them, by a first pass as well, which reads the pictures its
    // second pass does.
    std::optional<std::optional<DiscStructure::TitleSpans>> held;
    const auto spansRead = [&title, &held] {
        if (!held)
            held = heldSpans(title);
        return *held;
    };
    const KoCoreHD::TitleSpans spans = KoCoreHD::addHeldFacts(vector, !run.outputIsNullDevice,
        { [&title](uint64_t at) { return heldLanding(title, at); }, spansRead }, context);
    if (feed && KoCoreHD::optionValue(vector, "-sid")) {
        if (const std::optional<DiscStructure::TitleSpans> read = spansRead(); read && read->subPictures)
            context.subtitleColours = feed->writeSubtitleColours(*read->subPictures);
    }
    if (context.landing || !run.outputIsNullDevice || !context.subtitleColours.empty()) {
        run = KoCoreHD::translateVector(vector, context);
        if (run.landing)
            log("koCoreHD: title " + std::to_string(title.title) + " is read from sector "
                + std::to_string(run.landing->playedSector) + " of its cells as they play, its picture from "
                + std::to_string(std::lround(run.landing->picture * 1000)) + " ms, its sound from "
                + std::to_string(std::lround(run.landing->sound * 1000)) + " ms");
        for (const KoCoreHD::Interval& hold : run.pictureHolds)
            log("koCoreHD: the picture of title " + std::to_string(title.title) + " stays from "
                + std::to_string(std::lround(hold.start * 1000)) + " ms to "
                + std::to_string(std::lround(hold.end * 1000)) + " ms, as a player holds it");
        for (const KoCoreHD::SoundGap& gap : run.soundGaps) {
            if (gap.seconds < 0 && gap.at == 0) {
                log("koCoreHD: the sound of title " + std::to_string(title.title) + " loses its first "
                    + std::to_string(std::lround(-gap.seconds * 1000)) + " ms, which lie before its picture");
                continue;
            }
            if (gap.seconds < 0) {
                log("koCoreHD: the sound of title " + std::to_string(title.title) + " loses "
                    + std::to_string(std::lround(-gap.seconds * 1000)) + " ms after its first "
                    + std::to_string(std::lround(gap.at * 1000)) + " ms, which outlast the picture they belong to");
                continue;
            }
            log("koCoreHD: the sound of title " + std::to_string(title.title) + " gets "
                + std::to_string(std::lround(gap.seconds * 1000)) + " ms of silence after its first "
                + std::to_string(std::lround(gap.at * 1000)) + " ms, where the title holds it after its picture");
        }
    }
    KoCoreHD::SummarisedBytes summarised;
    if (!run.titleStreamCopy.empty()) {
        std::vector<std::string> reader = { findProgram(KoCoreHD::TitleStreamReader) };
        reader.insert(reader.end(), run.titleStreamCopy.begin(), run.titleStreamCopy.end());
        feed->start(
            reader, [](const std::string& line) { log(line); }, [] { stopSignal().raise(); });
    }
    if (!run.ffmpegPassLog.empty())
        KoCoreHD::handPassLogsToFfmpeg(run.ffmpegPassLog);
    int32_t result = run.secondStage.empty() ? runOneStage(run, summarised) : runTwoStages(run);
    if (!run.ffmpegPassLog.empty())
        KoCoreHD::takePassLogsFromFfmpeg(run.ffmpegPassLog);
    // A reader that failed by itself stopped the run, which fails with it.
    if (const std::optional<ChildResult> failure = feed ? feed->finish() : std::nullopt)
        result = resultOf(*failure, KoCoreHD::TitleStreamReader);
    if (run.outputIsNullDevice)
        return result;
    // mencoder's own writers end with success when the system refuses a write: its summary then counts more
    // bytes than the file holds. A sound alone is written without the picture the summary counts beside it.
    const uint64_t summarisedBytes = summarised.sound + (run.soundAlone ? 0 : summarised.picture);
    const uint64_t written = fileSize(run.output);
    const bool bytesLost = result == KOCOREHD_RUN_OK && written < summarisedBytes;
    if (result == KOCOREHD_RUN_OK && written == 0) {
        log("koCoreHD: the run wrote no output to " + run.output);
        result = KOCOREHD_RUN_NO_OUTPUT;
    }
    std::string fault;
    if (result == KOCOREHD_RUN_OK) {
        KoCoreHD::ConvertedSpans converted = KoCoreHD::convertedSpans(vector, spans);
        if (run.firstProgram == KoCoreHD::TitleStreamReader)
            converted = KoCoreHD::dumpedSpans(converted, vector);
        fault = KoCoreHD::lengthFault(KoCoreHD::measureOutput(run.output), converted);
        if (!fault.empty())
            result = KOCOREHD_RUN_SHORT_OUTPUT;
    }
    // A write the system refused, on any path, is named as one: the file can be written no further. One that
    // takes a write again after all is held to what it converts.
    if (bytesLost || mayBeUnwritten(result)) {
        if (const std::string refusal = KoCoreHD::writeRefusal(run.output); !refusal.empty()) {
            log("koCoreHD: writing the output " + run.output + " failed: " + refusal
                + "; the unfinished output is removed");
            ::unlink(run.output.c_str());
            return KOCOREHD_RUN_WRITE_FAILED;
        }
    }
    if (!fault.empty())
        log("koCoreHD: the output " + run.output + " lacks part of what it converts, and is kept: " + fault);
    if (result != KOCOREHD_RUN_OK)
        removeEmptyOutput(run.output);
    return result;
}

} // namespace

extern "C" {

int32_t GetConvertingPercent(void)
{
    return 0;
}

void GetConvertingProcessInformation(int32_t* seconds)
{
    std::lock_guard lock(state().mutex);
    if (seconds)
        *seconds = state().progress.seconds;
}

void GetConvertingProcessFPS(float* fps)
{
    std::lock_guard lock(state().mutex);
    if (fps)
        *fps = state().progress.fps;
}

void GetConvertingProcessFrameNumber(int32_t* frame)
{
    std::lock_guard lock(state().mutex);
    if (frame)
        *frame = state().progress.frame;
}

int32_t My_main(void* window, int32_t argc, char** argv, int32_t)
{
    KoCoreHDMessagePoster poster;
    {
        std::lock_guard lock(state().mutex);
        poster = state().poster;
        state().progress = {};
    }
    if (poster && window)
        poster(window, KOCOREHD_RUN_MESSAGE);
    if (argc < 1 || !argv) {
        log("koCoreHD: no arguments to run");
        return KOCOREHD_RUN_BAD_ARGUMENTS;
    }
    std::vector<std::string> vector;
    for (int32_t i = 0; i < argc; ++i) {
        if (!argv[i]) {
            log("koCoreHD: argument " + std::to_string(i) + " is missing");
            return KOCOREHD_RUN_BAD_ARGUMENTS;
        }
        vector.emplace_back(argv[i]);
    }
    if (stopSignal().raised()) {
        log("koCoreHD: stopped before the run started");
        stopSignal().clear();
        return KOCOREHD_RUN_STOPPED;
    }
    const int32_t result = runVector(vector);
    stopSignal().clear();
    setProgress({});
    return result;
}

void My_Convert_StopIt(void)
{
    stopSignal().raise();
}

void ZLog_SetCallBackFun_X(KoCoreHDLogCallback callback)
{
    std::lock_guard lock(state().mutex);
    state().log = callback;
}

void ZLog_SetLinesCallBack(KoCoreHDLogCallback callback)
{
    std::lock_guard lock(state().mutex);
    state().logLines = callback;
}

void ZLog_SetMessagePoster(KoCoreHDMessagePoster poster)
{
    std::lock_guard lock(state().mutex);
    state().poster = poster;
}

} // extern "C"
