#include "TrimSeek.h"

#include "ArgumentTranslator.h"
#include "OutputOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace AVEncoder {

namespace {

// Options that place an input on the timeline otherwise than a plain seek does: arguments naming one are left as
// they are, as are those that keep the inputs' own times ("-copyts").
constexpr std::array<std::string_view, 4> kPlacingOptions { "-sseof", "-to", "-itsoffset", "-stream_loop" };

struct Input {
    size_t at = 0; // its "-i"
    std::optional<size_t> seek; // the place of its "-ss" value
    std::optional<size_t> length; // the place of its "-t" value
    bool placed = false; // it names a placing option
};

std::optional<double> plainSeconds(const std::string& text)
{
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() ? std::optional<double>(seconds) : std::nullopt;
}

// Seconds as ffmpeg reads a time, to the microsecond, without trailing zeros.
std::string secondsText(double seconds)
{
    std::array<char, 32> text {};
    const auto [end, error]
        = std::to_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed, 6);
    std::string result(text.data(), error == std::errc() ? end : text.data());
    result.erase(result.find_last_not_of('0') + 1);
    if (result.ends_with('.'))
        result.pop_back();
    return result;
}

std::vector<Input> inputsOf(const std::vector<std::string>& arguments)
{
    std::vector<Input> inputs;
    Input next;
    for (size_t i = 1; i + 1 < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument.front() != '-' || takesNoValue(argument))
            continue;
        if (argument == "-i") {
            next.at = i;
            inputs.push_back(next);
            next = Input {};
        } else if (argument == "-ss") {
            next.seek = i + 1;
        } else if (argument == "-t") {
            next.length = i + 1;
        } else if (std::find(kPlacingOptions.begin(), kPlacingOptions.end(), argument) != kPlacingOptions.end()) {
            next.placed = true;
        }
        ++i;
    }
    return inputs;
}

} // namespace

void readFromBeforeTheTrim(std::vector<std::string>& arguments)
{
    const std::vector<Input> inputs = inputsOf(arguments);
    const auto seeking = std::find_if(inputs.begin(), inputs.end(), [](const Input& input) { return input.seek; });
    if (seeking == inputs.end() || std::find(arguments.begin(), arguments.end(), "-copyts") != arguments.end()
        || std::any_of(inputs.begin(), inputs.end(),
            [&](const Input& input) { return input.placed || (input.seek && &input != &*seeking); }))
        return;
    const OutputOptions output = outputOptions(arguments);
    const std::optional<double> start = plainSeconds(arguments[*seeking->seek]);
    if (output.noVideo || output.copiesVideo || !start || *start <= 0)
        return;

    const double lead = std::min(*start, TrimLeadSeconds);
    const std::string leadText = *start > TrimLeadSeconds ? secondsText(lead) : arguments[*seeking->seek];
    std::vector<std::string> outputSeek { "-ss", leadText };
    if (seeking->length)
        outputSeek.insert(outputSeek.end(), { "-t", arguments[*seeking->length] });

    std::vector<std::string> read;
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        const bool seekValue = i + 1 == *seeking->seek;
        if (seekValue || (seeking->length && i + 1 == *seeking->length)) {
            // The input's own start moves back by the lead; its length is the output's.
            if (seekValue && *start > lead)
                read.insert(read.end(), { "-ss", secondsText(*start - lead) });
            ++i;
            continue;
        }
        const bool otherInput = i != seeking->at
            && std::any_of(inputs.begin(), inputs.end(), [i](const Input& input) { return input.at == i; });
        if (otherInput)
            read.insert(read.end(), { "-itsoffset", leadText });
        read.push_back(arguments[i]);
    }
    read.insert(read.end(), outputSeek.begin(), outputSeek.end());
    read.push_back(arguments.back());
    arguments = std::move(read);
}

} // namespace AVEncoder
