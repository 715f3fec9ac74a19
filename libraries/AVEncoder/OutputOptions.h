#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace AVEncoder {

// Whether an option names an output's video encoder ("-c" and "-codec" name its sound encoder too).
bool isVideoCodecOption(std::string_view option);

// Where the output's options stand in an argument list: the place of each option's value.
struct OutputOptions {
    std::optional<size_t> rate; // "-r" of the output
    std::optional<size_t> videoFilter; // "-vf" of the output
    std::optional<size_t> graph; // "-filter_complex"
    std::optional<size_t> threads; // "-threads" of the output
    std::optional<size_t> audioFilter; // "-af" of the output
    std::optional<size_t> sampleRate; // "-ar" of the output
    std::string format; // "-f" of the output
    std::string audioEncoder; // the sound's encoder the output names
    bool copiesVideo = false;
    bool copiesAudio = false;
    bool noVideo = false; // "-vn"
    bool noAudio = false; // "-an"
};

// The output's options: those after the last input (an input's own "-r" stands before its "-i"); the filter graph
// wherever it stands. The scan starts at `first`, past the program name and any engine switch.
OutputOptions outputOptions(const std::vector<std::string>& arguments, size_t first = 1);

} // namespace AVEncoder
