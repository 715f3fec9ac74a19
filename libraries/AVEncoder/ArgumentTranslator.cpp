#include "ArgumentTranslator.h"

#include "OutputOptions.h"
#include "TrimSeek.h"
#include "koCoreHD/HeardLeadIn.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>

namespace AVEncoder {

namespace {

// Options of the vectors that take no value; every other option is followed by its value.
constexpr std::array kOptionsWithoutValue { "-y", "-n", "-hide_banner", "-nostats", "-stats", "-nostdin", "-an", "-vn",
    "-sn", "-dn", "-shortest", "-copyts", "-start_at_zero", "-re", "-accurate_seek", "-noaccurate_seek", "-xerror",
    "-ignore_unknown", "-copy_unknown", "-benchmark" };

struct Rename {
    std::string_view from;
    std::string_view to;
};

// Encoders that other ffmpeg builds have and this one may not; used only when the encoder is missing.
constexpr std::array kEncoderFallbacks {
    Rename { "libfdk_aac", "aac" },
    Rename { "libvo_aacenc", "aac" },
    Rename { "libfaac", "aac" },
};

// Motion search names of older releases that x264's wrapper no longer takes.
constexpr std::array kMotionSearchRenames { Rename { "epzs", "dia" } };

// Options that an encoder takes only under a name of its own: under the shared name this ffmpeg hands them
// to no stream and the encoder keeps its default (x264 then looks ahead 40 frames, not the vector's 30).
struct EncoderOwnName {
    std::string_view encoder;
    std::string_view shared;
    std::string_view own;
};
constexpr std::array kEncoderOwnNames { EncoderOwnName { "libx264", "-rc_lookahead", "-rc-lookahead" } };

// Codec flags that moved into the MPEG video encoders' own flag set.
constexpr std::array<std::string_view, 1> kMovedVideoFlags { "mv0" };

const std::string_view kPipePrefix = "\\\\.\\pipe\\";

bool isCodecOption(std::string_view option)
{
    if (option == "-vcodec" || option == "-acodec" || option == "-scodec")
        return true;
    for (std::string_view name : { std::string_view("-c"), std::string_view("-codec") }) {
        if (option == name || (option.starts_with(name) && option.size() > name.size() && option[name.size()] == ':'))
            return true;
    }
    return false;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::optional<long long> parseStreamNumber(std::string_view text)
{
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty() || text.size() > 15)
        return std::nullopt;
    for (unsigned char c : text) {
        if (base == 10 ? !std::isdigit(c) : !std::isxdigit(c))
            return std::nullopt;
    }
    return std::stoll(std::string(text), nullptr, base);
}

// "0:#2" -> "0:2", also with a leading "-" (a negative map) or a trailing "?" (optional map).
std::string streamChoiceByNumber(const std::string& value)
{
    std::string_view text = value;
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const bool optional = text.ends_with('?');
    if (optional)
        text.remove_suffix(1);
    const size_t marker = text.find(":#");
    if (marker == std::string_view::npos || !allDigits(text.substr(0, marker)))
        return value;
    const auto number = parseStreamNumber(text.substr(marker + 2));
    if (!number)
        return value;
    return std::string(negative ? "-" : "") + std::string(text.substr(0, marker)) + ":" + std::to_string(*number)
        + (optional ? "?" : "");
}

template <size_t N> std::string renamed(const std::string& value, const std::array<Rename, N>& table)
{
    for (const Rename& rename : table) {
        if (value == rename.from)
            return std::string(rename.to);
    }
    return value;
}

// Splits "+loop+mv0" into its flags with their signs; a first flag without a sign sets the whole value.
std::vector<std::string> splitFlags(const std::string& value)
{
    std::vector<std::string> flags;
    std::string current;
    for (char c : value) {
        if ((c == '+' || c == '-') && !current.empty()) {
            flags.push_back(current);
            current.clear();
        }
        current += c;
    }
    if (!current.empty())
        flags.push_back(current);
    return flags;
}

bool isMovedVideoFlag(const std::string& flag)
{
    std::string_view name = flag;
    if (name.starts_with('+') || name.starts_with('-'))
        name.remove_prefix(1);
    return std::find(kMovedVideoFlags.begin(), kMovedVideoFlags.end(), name) != kMovedVideoFlags.end();
}

// Appends "-flags" with what this ffmpeg still knows there, and the moved flags as video encoder flags.
void appendFlags(const std::string& value, std::vector<std::string>& out)
{
    std::string kept;
    std::string moved;
    for (const std::string& flag : splitFlags(value)) {
        std::string& target = isMovedVideoFlag(flag) ? moved : kept;
        target += (flag.front() == '+' || flag.front() == '-') ? flag : "+" + flag;
    }
    if (!kept.empty() || moved.empty()) {
        out.push_back("-flags");
        out.push_back(kept.empty() ? value : kept);
    }
    if (!moved.empty()) {
        out.push_back("-mpv_flags:v");
        out.push_back(moved);
    }
}

// Gives each option of an output its encoder's own name where the encoder has one. The encoder is the video
// encoder that output names last, wherever the option stands among its options.
void useEncodersOwnNames(std::vector<std::string>& arguments)
{
    size_t outputStart = 1;
    std::string encoder;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument.front() != '-' || takesNoValue(argument) || i + 1 >= arguments.size()) {
            // A plain word ends an output: its file name.
            if (argument.empty() || argument.front() != '-') {
                for (size_t option = outputStart; option < i; ++option) {
                    for (const EncoderOwnName& name : kEncoderOwnNames) {
                        if (encoder == name.encoder && arguments[option] == name.shared)
                            arguments[option] = std::string(name.own);
                    }
                }
                outputStart = i + 1;
                encoder.clear();
            }
            continue;
        }
        if (argument == "-i")
            outputStart = i + 2;
        else if (isVideoCodecOption(argument))
            encoder = arguments[i + 1];
        ++i;
    }
}

// This ffmpeg meets an output frame rate by dropping a frame only once the picture lags more than a frame
// behind, so a lowered rate makes the picture late and the output up to two frames longer than its source;
// parts joined into one file add that up, and their sound falls out of step. The frame-rate filter keeps
// each frame on its time: it ends the picture's filters (before the graph's output label).
void keepFramesOnTime(std::vector<std::string>& arguments)
{
    const OutputOptions output = outputOptions(arguments);
    if (!output.rate || output.copiesVideo)
        return;
    const std::string filter = "fps=" + arguments[*output.rate];
    if (output.graph) {
        std::string& graph = arguments[*output.graph];
        const size_t label = graph.ends_with(']') ? graph.rfind('[') : std::string::npos;
        graph.insert(label == std::string::npos ? graph.size() : label, "," + filter);
    } else if (output.videoFilter) {
        arguments[*output.videoFilter] += "," + filter;
    } else {
        arguments.insert(arguments.begin() + std::ptrdiff_t(*output.rate) + 1, { "-vf", filter });
    }
}

// Seconds as a filter option reads them, to the microsecond.
std::string filterSeconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

// AVI, RealMedia, Flash movies and DV lay their sound out end to end from the picture's start, so a sound
// that starts after its picture (as cameras and editors write it) would play that much early all through, and
// DV's writer refuses such a run outright. The resampler puts the silence in front of the sound once, at its
// start, as the containers that time each packet keep it. A copied sound cannot take it; nor does a file of
// sound alone need it. The filter graph of the vectors is the picture's, so the sound's filter is "-af".
// Nor can those containers mark an encoder's lead-in (MP3's, AC-3's), which would be heard before the sound: the
// sound is cut at its start by as much, at the output's sample rate, and the writer keeps the encoder's times before
// zero as they are, where it would otherwise move the picture a frame later by them.
void keepSoundInPlace(std::vector<std::string>& arguments)
{
    const OutputOptions output = outputOptions(arguments);
    if (!laysSoundEndToEnd(output.format) || output.copiesAudio || output.noAudio || output.noVideo)
        return;
    const double leadIn = output.sampleRate
        ? KoCoreHD::heardLeadIn(output.format, output.audioEncoder, arguments[*output.sampleRate])
        : 0;
    std::string filter = "aresample=async=1:first_pts=0";
    if (leadIn > 0)
        filter += ",atrim=start=" + filterSeconds(leadIn) + ",asetpts=PTS-STARTPTS";
    if (output.audioFilter)
        arguments[*output.audioFilter] = filter + "," + arguments[*output.audioFilter];
    else
        arguments.insert(arguments.end() - 1, { "-af", filter });
    if (leadIn > 0)
        arguments.insert(arguments.end() - 1, { "-avoid_negative_ts", "disabled" });
}

// The builders bound the engine's threads with the output's "-threads" (the user's core choice) and give
// no count when the engine may use every core. This ffmpeg takes that count for the encoder and for a
// filter chain of the output only: each input's decoder and a filter graph would still start a thread per
// core. The same count goes to each input that names none of its own and to the graph, so that the choice
// bounds every stage; decoders and the scaler give the same pictures on any number of threads.
void boundEveryStage(std::vector<std::string>& arguments)
{
    const OutputOptions output = outputOptions(arguments);
    if (!output.threads)
        return;
    const std::string count = arguments[*output.threads];
    bool inputHasCount = false;
    for (size_t i = 1; i + 1 < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument.front() != '-' || takesNoValue(argument))
            continue;
        if (argument == "-threads") {
            inputHasCount = true;
        } else if (argument == "-i") {
            if (!inputHasCount) {
                arguments.insert(arguments.begin() + std::ptrdiff_t(i), { "-threads", count });
                i += 2;
            }
            inputHasCount = false;
        } else if (argument == "-filter_complex") {
            arguments.insert(arguments.begin() + std::ptrdiff_t(i), { "-filter_complex_threads", count });
            i += 2;
        }
        ++i;
    }
}

// The first argument after the head of a builders' vector: its engine switch "-d" is no option of ffmpeg.
size_t firstOption(const std::vector<std::string>& vector)
{
    return vector.size() > 1 && vector[1] == "-d" ? 2 : 1;
}

// The options of the input that ends at `input` (its "-i") begin after the previous input's "-i" and value.
size_t inputOptionsStart(const std::vector<std::string>& arguments, size_t first, size_t input)
{
    size_t start = first;
    for (size_t i = first; i < input; ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument.front() != '-' || takesNoValue(argument))
            continue;
        if (argument == "-i")
            start = i + 2;
        ++i;
    }
    return start;
}

// Makes the input whose "-i" stands at `input` read raw frames at `rate`: its format, codec and rate are
// replaced, and the frames' layout is named before the "-i".
void readRawFrames(
    std::vector<std::string>& out, size_t first, size_t input, const PipeFrames& frames, const std::string& rate)
{
    std::vector<std::string> options;
    for (size_t i = inputOptionsStart(out, first, input); i < input; ++i) {
        const std::string& argument = out[i];
        if (argument.size() < 2 || argument.front() != '-' || takesNoValue(argument) || i + 1 >= input) {
            options.push_back(argument);
            continue;
        }
        const std::string& value = out[++i];
        if (argument == "-f" || isCodecOption(argument) || (argument == "-r" && !rate.empty()))
            continue;
        options.push_back(argument);
        options.push_back(value);
    }
    options.insert(options.end(),
        { "-f", "rawvideo", "-pix_fmt", "bgra", "-s",
            std::to_string(frames.width) + "x" + std::to_string(frames.height) });
    if (!rate.empty())
        options.insert(options.end(), { "-r", rate });
    const size_t start = inputOptionsStart(out, first, input);
    out.erase(out.begin() + std::ptrdiff_t(start), out.begin() + std::ptrdiff_t(input));
    out.insert(out.begin() + std::ptrdiff_t(start), options.begin(), options.end());
}

} // namespace

bool takesNoValue(std::string_view option)
{
    return std::find(kOptionsWithoutValue.begin(), kOptionsWithoutValue.end(), option) != kOptionsWithoutValue.end();
}

std::string pipeReadRate(const std::vector<std::string>& vector)
{
    const size_t first = firstOption(vector);
    if (const OutputOptions output = outputOptions(vector, first); output.rate)
        return vector[*output.rate];
    std::string inputRate;
    for (size_t i = first; i + 1 < vector.size(); ++i) {
        const std::string& argument = vector[i];
        if (argument.size() < 2 || argument.front() != '-' || takesNoValue(argument))
            continue;
        const std::string& value = vector[++i];
        if (argument == "-r")
            inputRate = value;
        else if (argument == "-i" && isPipeText(value))
            return inputRate;
        else if (argument == "-i")
            inputRate.clear();
    }
    return {};
}

bool isAudioCodecOption(std::string_view option)
{
    return option == "-c" || option == "-c:a" || option == "-acodec" || option == "-codec" || option == "-codec:a";
}

bool laysSoundEndToEnd(std::string_view format)
{
    constexpr std::array kEndToEndFormats { std::string_view("avi"), std::string_view("rm"), std::string_view("swf"),
        std::string_view("dv") };
    return std::find(kEndToEndFormats.begin(), kEndToEndFormats.end(), format) != kEndToEndFormats.end();
}

bool isPipeText(const std::string& argument)
{
    return std::string_view(argument).starts_with(kPipePrefix) && argument.size() > kPipePrefix.size();
}

Translation translateArguments(const std::vector<std::string>& vector, const TranslationContext& context)
{
    Translation result;
    if (vector.empty()) {
        result.error = "empty argument vector";
        return result;
    }
    std::vector<std::string>& out = result.arguments;
    out = { context.ffmpegPath, "-progress", "pipe:1", "-nostats" };

    const size_t first = out.size();
    std::string inputFormat; // the "-f" given for the next input
    for (size_t i = firstOption(vector); i < vector.size(); ++i) {
        const std::string& argument = vector[i];
        const bool optionWithValue
            = argument.size() > 1 && argument.front() == '-' && !takesNoValue(argument) && i + 1 < vector.size();
        const std::string& text = optionWithValue ? vector[++i] : argument;
        std::string value = text;
        if (isPipeText(text)) {
            const auto pipe = context.pipes.find(text);
            if (pipe == context.pipes.end()) {
                result.error = "no FIFO is set for the pipe " + text;
                return result;
            }
            value = pipe->second;
        }
        if (!optionWithValue) {
            out.push_back(value);
            continue;
        }

        if (argument == "-i") {
            if (const auto frames = context.pipeFrames.find(text); frames != context.pipeFrames.end())
                readRawFrames(out, first, out.size(), frames->second, pipeReadRate(vector));
            if (inputFormat == "concat") {
                out.push_back("-safe");
                out.push_back("0");
            }
            inputFormat.clear();
        } else if (argument == "-f") {
            inputFormat = value;
        } else if (argument == "-map") {
            value = streamChoiceByNumber(value);
        } else if (isCodecOption(argument)) {
            if (context.hasEncoder && !context.hasEncoder(value))
                value = renamed(value, kEncoderFallbacks);
        } else if (argument == "-me_method") {
            value = renamed(value, kMotionSearchRenames);
        } else if (argument == "-flags") {
            appendFlags(value, out);
            continue;
        }
        out.push_back(argument);
        out.push_back(value);
    }
    readFromBeforeTheTrim(out);
    useEncodersOwnNames(out);
    keepFramesOnTime(out);
    keepSoundInPlace(out);
    boundEveryStage(out);
    return result;
}

} // namespace AVEncoder
