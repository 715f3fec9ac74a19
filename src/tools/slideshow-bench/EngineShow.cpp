#include "EngineShow.h"

#include "TransformEffect/TransformEffectApi.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// The engine's transition nearest each of the module's kinds, in the module's order: cross-fade, fade
// through black, wipes, pushes and covers entering from the left, right, top and bottom, iris, zoom, barn
// doors opening across and down, blinds. The engine has no cover; its slide, which moves both pictures, stands
// in for it.
constexpr std::array<const char*, TRANSFORM_EFFECT_KINDS> EngineTransitions {
    "fade", "fadeblack", //
    "wiperight", "wipeleft", "wipedown", "wipeup", //
    "slideright", "slideleft", "slidedown", "slideup", //
    "slideright", "slideleft", "slidedown", "slideup", //
    "circleopen", "zoomin", "vertopen", "horzopen", "hlslice", //
};

// A path that a graph names as it stands, without the graph's two levels of escaping.
bool plainPath(const std::string& path)
{
    return !path.empty() && std::all_of(path.begin(), path.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-';
    });
}

std::string showGraph(const std::vector<std::string>& pictures, int secondsPerPicture, int framesPerSecond)
{
    const size_t count = pictures.size();
    std::string graph;
    // Each picture is converted once into the engine's transition's own format, then held as the same frame
    // for its whole time: every frame is then converted once, for the encoder, as on the program's side.
    for (size_t i = 0; i < count; ++i) {
        const int seconds = secondsPerPicture + (i > 0 ? 1 : 0) + (i + 1 < count ? 1 : 0);
        graph += "movie=" + pictures[i] + ",format=yuv444p,setsar=1,settb=1/" + std::to_string(framesPerSecond)
            + ",loop=loop=" + std::to_string(seconds * framesPerSecond - 1) + ":size=1,setpts=N/"
            + std::to_string(framesPerSecond) + "/TB[p" + std::to_string(i) + "];";
    }
    // The transition into picture i starts a second before its still time.
    std::string last = "p0";
    for (size_t i = 1; i < count; ++i) {
        const std::string joined = "x" + std::to_string(i);
        graph += "[" + last + "][p" + std::to_string(i)
            + "]xfade=transition=" + EngineTransitions[i % EngineTransitions.size()]
            + ":duration=1:offset=" + std::to_string(int(i) * (secondsPerPicture + 1) - 1) + "[" + joined + "];";
        last = joined;
    }
    return graph + "[" + last + "]null[show]";
}

} // namespace

std::vector<std::string> engineShowVector(const std::vector<std::string>& programVector,
    const std::vector<std::string>& fittedPictures, int secondsPerPicture, int framesPerSecond)
{
    if (fittedPictures.empty() || !std::all_of(fittedPictures.begin(), fittedPictures.end(), plainPath))
        return {};
    const auto pipe = std::find(programVector.begin(), programVector.end(), "image2pipe");
    if (pipe == programVector.begin() || pipe == programVector.end() || *(pipe - 1) != "-f")
        return {};
    const auto input = std::find(pipe, programVector.end(), "-i");
    if (input == programVector.end() || input + 1 == programVector.end())
        return {};
    std::vector<std::string> vector(programVector.begin(), pipe - 1);
    vector.insert(vector.end(),
        { "-filter_complex", showGraph(fittedPictures, secondsPerPicture, framesPerSecond), "-map", "[show]" });
    vector.insert(vector.end(), input + 2, programVector.end());
    return vector;
}
