/*
 * Walks an argument list once and notes the index of each option's value, so that a caller can
 * find it again in the same list. The indexes hold until arguments are inserted or removed.
 */
#include "OutputOptions.h"

#include "ArgumentTranslator.h"

namespace AVEncoder {

bool isVideoCodecOption(std::string_view option)
{
    return option == "-c" || option == "-c:v" || option == "-vcodec" || option == "-codec" || option == "-codec:v";
}

OutputOptions outputOptions(const std::vector<std::string>& arguments, size_t first)
{
    OutputOptions found;
    // The last argument, where the output's name stands, is not read as an option.
    for (size_t i = first; i + 1 < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        found.noVideo = found.noVideo || argument == "-vn";
        found.noAudio = found.noAudio || argument == "-an";
        if (argument.size() < 2 || argument.front() != '-' || takesNoValue(argument))
            continue;
        // Stepping onto the value keeps one that starts with a dash from being read as an option,
        // and leaves `i` at the index to note.
        const std::string& value = arguments[++i];
        if (argument == "-i") {
            // What stood before an input was that input's own.
            const std::optional<size_t> graph = found.graph;
            found = OutputOptions {};
            found.graph = graph;
        } else if (argument == "-r") {
            found.rate = i;
        } else if (argument == "-vf") {
            found.videoFilter = i;
        } else if (argument == "-filter_complex") {
            found.graph = i;
        } else if (argument == "-threads") {
            found.threads = i;
        } else if (argument == "-af") {
            found.audioFilter = i;
        } else if (argument == "-ar") {
            found.sampleRate = i;
        } else if (argument == "-f") {
            found.format = value;
        }
        // A repeated option overrides the earlier one.
        if (isVideoCodecOption(argument))
            found.copiesVideo = value == "copy";
        if (isAudioCodecOption(argument)) {
            found.copiesAudio = value == "copy";
            found.audioEncoder = value;
        }
    }
    return found;
}

} // namespace AVEncoder
