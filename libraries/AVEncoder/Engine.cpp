/*
 * Runs ffmpeg-style argument vectors in child processes, or makes a single picture in-process when
 * the vector asks for a thumbnail. The setters fill one shared settings record, and run() copies
 * it, translates the vector, and starts either one ffmpeg or a decoding and an encoding one joined
 * by a pipe. Progress lines from the child are parsed into a shared live record that other threads
 * poll through progress(). stop() raises a signal that the runs are given, and it stays raised
 * until init() clears it, so init() must come before the next run after a stop.
 */
#include "Engine.h"

#include "ArgumentTranslator.h"
#include "ChildRun/ChildEnd.h"
#include "ChildRun/ChildPipeline.h"
#include "ChildRun/ChildProcess.h"
#include "EncoderSplit.h"
#include "MachineContext.h"
#include "PartJoin.h"
#include "ProgressParser.h"
#include "SharedText/Utf16Text.h"
#include "Snapshot.h"
#include "SourcePicture.h"

extern "C" {
#include <libavutil/parseutils.h>
}

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace AVEncoder::Engine {

namespace {

using ChildRun::ChildCommand;
using ChildRun::ChildResult;
using ChildRun::findProgram;
using ChildRun::runChild;
using ChildRun::StopSignal;

// What the setters gather for later runs. A run works on a copy, so a setter called while it is
// under way changes only the runs after it.
struct Settings {
    // "NAME=value" entries, one for each name: setEnvironment() drops the held entry before it
    // adds the new one.
    std::vector<std::string> environment;
    std::map<std::string, std::string> pipes;
    std::map<std::string, PipeFrames> pipeFrames;
    std::string workingFolder;
};

// The mutex guards all the other fields. It is not recursive, so code that holds it must not call
// log() or currentSettings(), which lock it themselves.
struct State {
    std::mutex mutex;
    Settings settings;
    AVEncoderLogCallback logCallback = nullptr;
    // Counts the RunningMarks alive, as runs may overlap. They share the one live record, so the
    // latest sample of any of them is what progress() shows.
    int runningCount = 0;
    AVEncoderProgress live {};
};

State& state()
{
    static State instance;
    return instance;
}

StopSignal& stopSignal()
{
    static StopSignal instance;
    return instance;
}

// The rate ffmpeg gives a picture input that names none.
constexpr AVRational DefaultInputRate { 25, 1 };

// Each polling thread gets its own copy, so a reader never sees a record being rewritten.
thread_local AVEncoderProgress publishedProgress {};

// Copies the callback under the lock and calls it after the lock is released, so that a callback
// may itself call progress() or a setter without a deadlock. The text passed lives only for the
// length of the call.
void log(const std::string& line)
{
    AVEncoderLogCallback callback;
    {
        std::lock_guard lock(state().mutex);
        callback = state().logCallback;
    }
    if (callback)
        callback((line + "\n").c_str());
}

Settings currentSettings()
{
    std::lock_guard lock(state().mutex);
    return state().settings;
}

// Marks a run as under way for progress() while it lives.
class RunningMark {
public:
    RunningMark()
    {
        std::lock_guard lock(state().mutex);
        // Only the first of overlapping runs clears the record; a second one starting later leaves
        // the first one's figures in place until its own first sample.
        if (state().runningCount++ == 0)
            state().live = {};
    }
    ~RunningMark()
    {
        std::lock_guard lock(state().mutex);
        --state().runningCount;
    }
    void update(const ProgressSample& sample)
    {
        std::lock_guard lock(state().mutex);
        state().live = { sample.frame, sample.fps, sample.seconds };
    }
};

constexpr ChildRun::EndCodes Codes { AVENCODER_RUN_NOT_STARTED, AVENCODER_RUN_SYSTEM_ERROR, AVENCODER_RUN_KILLED,
    AVENCODER_RUN_STOPPED };

int32_t resultOf(const ChildResult& child, const std::string& program)
{
    return ChildRun::moduleResult(child, Codes, "AVEncoder", program, log);
}

// Both runs of a split conversion: a failure of either fails the conversion, and the encoding run, which
// knows the output's time, reports the progress.
int32_t runSplit(const SplitArguments& split, const Settings& settings, const ChildRun::LineSink& onProgress)
{
    // The decoding run gets no progress sink, since splitArguments() leaves "-progress" out of its
    // arguments.
    const ChildRun::LineSink toLog = [](const std::string& line) { log(line); };
    const ChildRun::PipelineResult result
        = ChildRun::runPipeline({ { split.decoder, settings.environment, settings.workingFolder }, nullptr, toLog },
            { { split.encoder, settings.environment, settings.workingFolder }, onProgress, toLog }, stopSignal());
    return ChildRun::pipelineResult(
        result, stopSignal(), Codes, "AVEncoder", split.decoder.front(), split.encoder.front(), log);
}

// The vector as texts; false (logged) when an argument is missing.
bool readVector(int32_t argc, const char* const* argv, std::vector<std::string>& vector)
{
    // Appends copies, so the caller's strings need not outlive the call. On a missing argument the
    // vector keeps those read before it, and callers give up on false.
    for (int32_t i = 0; i < argc; ++i) {
        if (!argv[i]) {
            log("AVEncoder: argument " + std::to_string(i) + " is missing");
            return false;
        }
        vector.emplace_back(argv[i]);
    }
    return true;
}

} // namespace

std::string utf8FromUtf16(const char16_t* text)
{
    return SharedText::utf8FromUtf16(text ? std::u16string_view(text) : std::u16string_view());
}

// Puts the settings, callback and stop signal back to their starting state. The run count stays,
// because a RunningMark still alive will take its one off later; resetting it here would drive the
// count below zero.
void init()
{
    {
        std::lock_guard lock(state().mutex);
        state().settings = {};
        state().logCallback = nullptr;
    }
    stopSignal().clear();
}

void uninit()
{
    init();
}

int32_t run(int32_t argc, const char* const* argv)
{
    if (argc < 1 || !argv) {
        log("AVEncoder: no arguments to run");
        return AVENCODER_RUN_BAD_ARGUMENTS;
    }
    std::vector<std::string> vector;
    if (!readVector(argc, argv, vector))
        return AVENCODER_RUN_BAD_ARGUMENTS;
    // A stop raised before this point ends the call before a snapshot or a child is begun.
    if (stopSignal().raised()) {
        log("AVEncoder: stopped before the run started");
        return AVENCODER_RUN_STOPPED;
    }

    // A thumbnail is one picture: starting a program for it would cost far more than making it.
    if (const std::optional<SnapshotRequest> snapshot = snapshotRequest(vector)) {
        // A seek past the last picture still counts as success, with only a log line to tell.
        // NotHandled goes on to the ffmpeg program below.
        switch (takeSnapshot(*snapshot)) {
        case SnapshotOutcome::Written:
            return AVENCODER_RUN_OK;
        case SnapshotOutcome::NoPicture:
            log("AVEncoder: no picture at or after the seek time; nothing was written");
            return AVENCODER_RUN_OK;
        case SnapshotOutcome::NotHandled:
            break;
        }
    }

    const std::string ffmpeg = findProgram("ffmpeg");
    if (ffmpeg.empty()) {
        log("AVEncoder: cannot run the vector: the ffmpeg program was not found on PATH");
        return AVENCODER_RUN_NOT_STARTED;
    }
    const Settings settings = currentSettings();
    Translation translation = translateArguments(vector, machineContext(ffmpeg, settings.pipes, settings.pipeFrames));
    if (!translation.error.empty()) {
        log("AVEncoder: cannot run the vector: " + translation.error);
        return AVENCODER_RUN_NO_PIPE;
    }
    // Must come before the split, which builds both runs' arguments from this list as it then
    // stands.
    cutPartsToTheirPictures(translation.arguments, settings.workingFolder);

    const std::optional<SplitArguments> split = splitArguments(
        translation.arguments, ChildRun::HandedDescriptorPath,
        [&](const std::string& path, int stream) {
            // The file is read in this process, whose current folder need not be the run's.
            // Joining keeps an absolute path as it is: with the folder "/work", "a.avi" becomes
            // "/work/a.avi", while "/media/a.avi" stays.
            const std::filesystem::path folder = settings.workingFolder;
            return readSourcePicture(folder.empty() ? path : (folder / path).string(), stream);
        },
        machineCores());

    // Lives until either return below, so progress() reports a run for as long as its children are
    // waited for. Snapshots and failed translations return earlier and never show there.
    RunningMark mark;
    ProgressParser parser;
    const ChildRun::LineSink onProgress = [&](const std::string& line) {
        if (const auto sample = parser.feed(line))
            mark.update(*sample);
    };
    if (split)
        return runSplit(*split, settings, onProgress);
    const ChildResult child = runChild(
        { translation.arguments, settings.environment, settings.workingFolder }, onProgress,
        [](const std::string& line) { log(line); }, stopSignal());
    return resultOf(child, ffmpeg);
}

void stop()
{
    stopSignal().raise();
}

// Returns null while no run holds a mark. Otherwise the pointer leads to the calling thread's own
// copy, which that thread's next call overwrites and which ends with the thread.
const AVEncoderProgress* progress()
{
    std::lock_guard lock(state().mutex);
    if (state().runningCount == 0)
        return nullptr;
    publishedProgress = state().live;
    return &publishedProgress;
}

void fontInit()
{
    const Settings settings = currentSettings();
    // Looks only at what setEnvironment() was given, not at this process's own environment.
    const bool named = std::any_of(settings.environment.begin(), settings.environment.end(),
        [](const std::string& e) { return e.starts_with("FONTCONFIG_FILE=") || e.starts_with("FONTCONFIG_PATH="); });
    if (!named) {
        log("AVEncoder: no font set-up: FONTCONFIG_FILE and FONTCONFIG_PATH are not set");
        return;
    }
    const std::string cacheBuilder = findProgram("fc-cache");
    if (cacheBuilder.empty()) {
        log("AVEncoder: cannot build the font cache: the fc-cache program was not found on PATH");
        return;
    }
    // A signal of its own that nothing raises, so stop() does not break off the building of the
    // cache.
    StopSignal never;
    const ChildResult child = runChild(
        { { cacheBuilder }, settings.environment, settings.workingFolder }, nullptr,
        [](const std::string& line) { log(line); }, never);
    if (child.ending != ChildResult::Ending::Exited || child.exitStatus != 0)
        log("AVEncoder: building the font cache failed" + (child.error.empty() ? std::string() : ": " + child.error));
}

void setLogCallback(AVEncoderLogCallback callback)
{
    std::lock_guard lock(state().mutex);
    state().logCallback = callback;
}

void setEnvironment(const char16_t* nameAndValue)
{
    const std::string entry = utf8FromUtf16(nameAndValue);
    const size_t equals = entry.find('=');
    if (equals == std::string::npos || equals == 0) {
        log("AVEncoder: ignored environment text without a name: " + entry);
        return;
    }
    // The name keeps its "=", so that setting "FOO=2" replaces "FOO=1" but leaves "FOOBAR=1"
    // alone.
    const std::string name = entry.substr(0, equals + 1);
    std::lock_guard lock(state().mutex);
    std::vector<std::string>& environment = state().settings.environment;
    std::erase_if(environment, [&](const std::string& held) { return held.starts_with(name); });
    environment.push_back(entry);
}

int32_t setPipe(const char* pipeText, const char* fifoPath)
{
    struct stat status { };
    // The null checks come first, so lstat never gets a null path. As lstat does not follow links,
    // a symbolic link to a FIFO is refused too.
    if (!pipeText || !fifoPath || ::lstat(fifoPath, &status) != 0 || !S_ISFIFO(status.st_mode)) {
        log(std::string("AVEncoder: not a FIFO: ") + (fifoPath ? fifoPath : "(none)"));
        return AVENCODER_RUN_NO_PIPE;
    }
    std::lock_guard lock(state().mutex);
    state().settings.pipes[pipeText] = fifoPath;
    return 0;
}

int32_t setPipeFrames(const char* pipeText, int32_t width, int32_t height)
{
    if (!pipeText || width < 1 || height < 1) {
        log("AVEncoder: no raw frames for the pipe: a name or a side is missing");
        return AVENCODER_RUN_BAD_ARGUMENTS;
    }
    std::lock_guard lock(state().mutex);
    state().settings.pipeFrames[pipeText] = { width, height };
    return 0;
}

// Tells the writer of raw frames the rate at which a run of this vector will read them.
// "30000/1001" gives 30000 and 1001, and a vector that names no rate gives 25 and 1. The two
// outputs are written only on success.
int32_t pipeFrameRate(int32_t argc, const char* const* argv, int32_t* numerator, int32_t* denominator)
{
    std::vector<std::string> vector;
    if (argc < 1 || !argv || !numerator || !denominator || !readVector(argc, argv, vector))
        return AVENCODER_RUN_BAD_ARGUMENTS;
    // Read as ffmpeg reads the same text, so that both count the same frames.
    const std::string text = pipeReadRate(vector);
    AVRational rate = DefaultInputRate;
    if (!text.empty() && (av_parse_video_rate(&rate, text.c_str()) < 0 || rate.num <= 0 || rate.den <= 0)) {
        log("AVEncoder: the frame rate " + text + " cannot be read");
        return AVENCODER_RUN_BAD_ARGUMENTS;
    }
    *numerator = rate.num;
    *denominator = rate.den;
    return 0;
}

// Null or an empty text means no folder of its own; run() then reads the source's path as it
// stands.
void setWorkingFolder(const char* folder)
{
    std::lock_guard lock(state().mutex);
    state().settings.workingFolder = folder ? folder : "";
}

} // namespace AVEncoder::Engine
