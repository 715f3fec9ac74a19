#include "EncoderSplit.h"

#include "ArgumentTranslator.h"

#include <algorithm>
#include <array>
#include <regex>
#include <string_view>

namespace AVEncoder {

namespace {

// Options anywhere in the arguments that keep one run.
constexpr std::array<std::string_view, 18> kOneRunOptions { "-ss", "-sseof", "-t", "-to", "-itsoffset", "-copyts",
    "-re", "-stream_loop", "-pass", "-passlogfile", "-vframes", "-frames", "-frames:v", "-vf", "-filter:v", "-lavfi",
    "-filter_complex_script", "-vn" };

// Encoders whose output from two runs was found identical to that of one.
constexpr std::array<std::string_view, 1> kSplitEncoders { "libx264" };

constexpr std::array<std::string_view, 5> kVideoCodecOptions { "-c:v", "-vcodec", "-codec:v", "-c", "-codec" };

// The pictures every split encoder takes as they are.
constexpr std::string_view kSplitPixelFormat = "yuv420p";

// Options of the output that belong to the decoding run instead.
constexpr std::array<std::string_view, 2> kGraphOptions { "-filter_complex", "-filter_complex_threads" };

template <size_t N> bool isOneOf(std::string_view text, const std::array<std::string_view, N>& table)
{
    return std::find(table.begin(), table.end(), text) != table.end();
}

// One element of the arguments: an option with its value, an option without one, or a path.
struct Argument {
    std::string name;
    std::optional<std::string> value;

    bool isPath() const { return name.size() < 2 || name.front() != '-'; }
    void appendTo(std::vector<std::string>& out) const
    {
        out.push_back(name);
        if (value)
            out.push_back(*value);
    }
};

std::vector<Argument> readArguments(const std::vector<std::string>& arguments)
{
    std::vector<Argument> read;
    for (size_t i = 1; i < arguments.size(); ++i) {
        Argument argument { arguments[i], std::nullopt };
        if (!argument.isPath() && !takesNoValue(argument.name) && i + 1 < arguments.size())
            argument.value = arguments[++i];
        read.push_back(std::move(argument));
    }
    return read;
}

// A graph of one chain: "[0:N]filters[label]".
struct Graph {
    int stream = 0;
    std::string label;
};

std::optional<Graph> oneChainGraph(const std::string& text)
{
    static const std::regex chain(R"(\[0:(\d{1,4})\][^\[\];]+\[([^\[\]]+)\])");
    std::smatch match;
    if (!std::regex_match(text, match, chain))
        return std::nullopt;
    return Graph { std::stoi(match[1].str()), "[" + match[2].str() + "]" };
}

// The arguments cut at their one input: what stands before it, the input, and the output's options and path.
struct Layout {
    std::vector<Argument> head; // program options and the input's options
    std::string source;
    std::vector<Argument> output; // the output's options
    std::string outputPath;
    Graph graph;
};

std::optional<Layout> layoutOf(const std::vector<Argument>& arguments)
{
    Layout layout;
    int inputs = 0;
    int graphs = 0;
    int graphMaps = 0;
    std::string encoder;
    std::vector<const Argument*> paths;
    for (const Argument& argument : arguments) {
        if (isOneOf(argument.name, kOneRunOptions))
            return std::nullopt;
        if (argument.isPath()) {
            paths.push_back(&argument);
        } else if (argument.name == "-i") {
            ++inputs;
            layout.source = argument.value.value_or("");
        } else if (inputs == 0) {
            // A forced input format is a list, a device or a generator, not an ordinary file.
            if (argument.name == "-f")
                return std::nullopt;
            layout.head.push_back(argument);
        } else {
            layout.output.push_back(argument);
            if (argument.name == "-filter_complex") {
                ++graphs;
                if (const auto graph = oneChainGraph(argument.value.value_or("")))
                    layout.graph = *graph;
                else
                    return std::nullopt;
            } else if (isOneOf(argument.name, kVideoCodecOptions)) {
                encoder = argument.value.value_or("");
            }
        }
    }
    for (const Argument& argument : layout.output)
        graphMaps += argument.name == "-map" && argument.value == layout.graph.label;
    const bool oneOutputLast = paths.size() == 1 && paths.front() == &arguments.back();
    if (inputs != 1 || graphs != 1 || graphMaps != 1 || !oneOutputLast || !isOneOf(encoder, kSplitEncoders))
        return std::nullopt;
    layout.outputPath = paths.front()->name;
    if (layout.outputPath == "-" || layout.outputPath.starts_with("pipe:") || layout.source.starts_with("pipe:"))
        return std::nullopt;
    return layout;
}

std::vector<std::string> decoderArguments(const std::string& ffmpeg, const Layout& layout, const std::string& pipe)
{
    std::vector<std::string> out { ffmpeg };
    for (const Argument& argument : layout.head) {
        if (argument.name != "-progress")
            argument.appendTo(out);
    }
    out.insert(out.end(), { "-i", layout.source });
    for (const Argument& argument : layout.output) {
        if (isOneOf(argument.name, kGraphOptions) || argument.name == "-threads")
            argument.appendTo(out);
    }
    // The pipe's path names an existing file, which ffmpeg would ask about before writing into it.
    out.insert(out.end(), { "-map", layout.graph.label, "-c:v", "rawvideo", "-f", "nut", "-y", pipe });
    return out;
}

std::vector<std::string> encoderArguments(
    const std::string& ffmpeg, const Layout& layout, const std::string& pipe, const SourcePicture& picture)
{
    std::vector<std::string> out { ffmpeg };
    for (const Argument& argument : layout.head)
        argument.appendTo(out);
    out.insert(out.end(),
        { "-i", layout.source, "-itsoffset", std::to_string(picture.delayMicroseconds) + "us", "-f", "nut", "-i",
            pipe });
    for (const Argument& argument : layout.output) {
        if (isOneOf(argument.name, kGraphOptions))
            continue;
        if (argument.name == "-map" && argument.value == layout.graph.label)
            out.insert(out.end(), { "-map", "1:0" });
        else
            argument.appendTo(out);
    }
    out.push_back(layout.outputPath);
    return out;
}

} // namespace

std::optional<SplitArguments> splitArguments(
    const std::vector<std::string>& arguments, const std::string& pipePath, const SourcePictureReader& readPicture)
{
    if (arguments.empty())
        return std::nullopt;
    const std::optional<Layout> layout = layoutOf(readArguments(arguments));
    if (!layout)
        return std::nullopt;
    const std::optional<SourcePicture> picture = readPicture(layout->source, layout->graph.stream);
    if (!picture || picture->pixelFormat != kSplitPixelFormat || picture->delayMicroseconds < 0)
        return std::nullopt;
    return SplitArguments { decoderArguments(arguments.front(), *layout, pipePath),
        encoderArguments(arguments.front(), *layout, pipePath, *picture) };
}

} // namespace AVEncoder
