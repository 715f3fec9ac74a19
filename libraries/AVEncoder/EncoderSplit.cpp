#include "EncoderSplit.h"

#include "ArgumentTranslator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <sstream>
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

// The scaler turns full-range pictures into limited range and says so, which the pipe would not carry.
constexpr std::string_view kFullRange = "pc";

// Where two runs finish sooner than one: on this many cores of the job, with an output of at most this
// part of the source's pixels.
constexpr int kSplitMinimumCores = 4;
constexpr int64_t kSplitMinimumShrink = 8;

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

// The filters a chain may hold: each hands on its pictures' colour description as it got it, and the
// scaler and the padding set the size the encoder gets. A scaler with options of its own could also change
// the colour description.
constexpr std::array<std::string_view, 6> kSplitFilters { "scale", "crop", "pad", "yadif", "pp", "fps" };

struct Size {
    int width = 0;
    int height = 0;
};

// "W:H" at the start of a filter's options.
std::optional<Size> leadingSize(const std::string& options)
{
    static const std::regex size(R"((\d{1,5}):(\d{1,5})(:.*)?)");
    std::smatch match;
    if (!std::regex_match(options, match, size))
        return std::nullopt;
    return Size { std::stoi(match[1].str()), std::stoi(match[2].str()) };
}

// A graph of one chain: "[0:N]filters[label]".
struct Graph {
    int stream = 0;
    std::string label;
    bool scales = false;
    std::optional<Size> output; // the size of the chain's pictures, where one of its filters sets it
};

std::optional<Graph> oneChainGraph(const std::string& text)
{
    static const std::regex chain(R"(\[0:(\d{1,4})\]([^\[\];]+)\[([^\[\]]+)\])");
    static const std::regex filter(R"(([a-z]+)(=(.*))?)");
    std::smatch match;
    if (!std::regex_match(text, match, chain))
        return std::nullopt;
    Graph graph { std::stoi(match[1].str()), "[" + match[3].str() + "]", false, std::nullopt };
    std::stringstream filters(match[2].str());
    std::string item;
    while (std::getline(filters, item, ',')) {
        std::smatch parts;
        if (!std::regex_match(item, parts, filter) || !isOneOf(parts[1].str(), kSplitFilters))
            return std::nullopt;
        const std::string name = parts[1].str();
        const std::string options = parts[3].str();
        if (name == "scale") {
            const std::optional<Size> size = leadingSize(options);
            if (!size || options.find(':', options.find(':') + 1) != std::string::npos)
                return std::nullopt;
            graph.scales = true;
        }
        if (name == "scale" || name == "crop" || name == "pad")
            graph.output = leadingSize(options);
    }
    return graph;
}

// The arguments cut at their one input: what stands before it, the input, and the output's options and path.
struct Layout {
    std::vector<Argument> head; // program options and the input's options
    std::string source;
    std::vector<Argument> output; // the output's options
    std::string outputPath;
    Graph graph;

    // The last value the output's options give `name`.
    std::optional<std::string> outputValue(std::string_view name) const
    {
        std::optional<std::string> found;
        for (const Argument& argument : output) {
            if (argument.name == name)
                found = argument.value;
        }
        return found;
    }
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

// x264 under a rate cap (VBV) on more than one thread sizes each picture by how far the other threads have
// got, so its pictures differ from run to run wherever the cap binds, one run against itself as well. In
// a bit-rate mode under a cap it binds all the time.
bool capBindsRate(const Layout& layout)
{
    const auto given = [&](std::string_view name) {
        const std::optional<std::string> value = layout.outputValue(name);
        return value && !value->empty() && value->find_first_not_of("0.") != std::string::npos;
    };
    return given("-maxrate") && given("-bufsize") && !given("-crf") && !given("-qp");
}

// The cores the job may use: the output's thread count, within the machine's.
int jobCores(const Layout& layout, int machineCores)
{
    const std::optional<std::string> threads = layout.outputValue("-threads");
    int count = 0;
    if (threads && std::all_of(threads->begin(), threads->end(), [](unsigned char c) { return std::isdigit(c); })
        && !threads->empty() && threads->size() < 4)
        count = std::stoi(*threads);
    return count > 0 ? std::min(count, machineCores) : machineCores;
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
    out.insert(out.end(), { "-i", layout.source, "-itsoffset", std::to_string(picture.delayMicroseconds) + "us" });
    // Raw pictures in NUT carry no colour description: the pipe's are named as the source's, which the chain
    // handed on unchanged, so that the encoder writes what it would write in one run.
    const ColourDescription& colour = picture.colour;
    for (const auto& [option, value] :
        { std::pair { "-color_range", &colour.range }, std::pair { "-color_primaries", &colour.primaries },
            std::pair { "-color_trc", &colour.transfer }, std::pair { "-colorspace", &colour.matrix } }) {
        if (!value->empty())
            out.insert(out.end(), { option, *value });
    }
    out.insert(out.end(), { "-f", "nut", "-i", pipe });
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

// Whether two runs finish sooner than one (EncoderSplit.h has the measurements).
bool splitPays(int cores, int64_t sourcePixels, int64_t outputPixels)
{
    return cores >= kSplitMinimumCores && outputPixels * kSplitMinimumShrink <= sourcePixels;
}

} // namespace

std::optional<SplitArguments> splitArguments(const std::vector<std::string>& arguments, const std::string& pipePath,
    const SourcePictureReader& readPicture, int machineCores)
{
    if (arguments.empty())
        return std::nullopt;
    const std::optional<Layout> layout = layoutOf(readArguments(arguments));
    if (!layout || !layout->graph.scales || !layout->graph.output || capBindsRate(*layout))
        return std::nullopt;
    const std::optional<SourcePicture> picture = readPicture(layout->source, layout->graph.stream);
    if (!picture || picture->pixelFormat != kSplitPixelFormat || picture->delayMicroseconds < 0
        || picture->colour.range == kFullRange)
        return std::nullopt;
    const Size output = *layout->graph.output;
    if (!splitPays(jobCores(*layout, machineCores), int64_t(picture->width) * picture->height,
            int64_t(output.width) * output.height))
        return std::nullopt;
    return SplitArguments { decoderArguments(arguments.front(), *layout, pipePath),
        encoderArguments(arguments.front(), *layout, pipePath, *picture) };
}

} // namespace AVEncoder
