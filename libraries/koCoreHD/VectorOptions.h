#pragma once

#include "ArgumentTranslator.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// Where the options that later rules rewrite lie among mencoder's arguments.
struct OptionPlaces {
    std::optional<size_t> lavc; // the merged "-lavcopts" value
    std::optional<size_t> audioCodec; // the value of "-oac"
    std::optional<size_t> videoEncoderOptions; // the value of "-x264encopts" or "-xvidencopts"
    std::optional<size_t> container; // where the container's options go, "-of" left out
    std::optional<size_t> aspect; // the value of "-aspect"
    std::optional<size_t> filterChain; // the value of "-vf"
    std::optional<size_t> source; // the title, "dvd://N"
};

// A mencoder-style vector read once: mencoder's arguments as far as they are kept or rewritten as Debian's takes
// them, where the options lie that later rules rewrite, and what the vector asks. The container's options, the
// lavc options and the output are placed last, when the run is known.
struct VectorOptions {
    std::vector<std::string> arguments = { "-noconfig", "all" };
    OptionPlaces places;
    std::vector<std::string> lavcItems; // the items of every "-lavcopts", in order
    std::string audioCodec; // "-oac"
    std::string videoCodec; // "-ovc"
    std::string container; // "-of"
    std::string mpegOptions; // "-mpegopts"
    std::string lavfFormat; // the format of "-lavfopts"
    std::string faacOptions; // "-faacopts"
    std::string lameOptions; // "-lameopts"
    std::string fourcc; // "-ffourcc"
    std::string sampleRate = "48000"; // "-srate"
    std::string channels = "2"; // "-channels"
    std::string outputText; // "-o" as given
    std::string outputRate; // "-ofps"
    std::string seekText = "0"; // "-ss"
    std::string lengthText; // "-endpos"
    std::string subtitlePosition; // "-subpos"
    std::vector<std::string> files; // the source files a vector names, as a join names its titles' outputs
    bool disc = false; // the source is a title
    bool noSound = false; // "-nosound"
    bool seeks = false; // "-ss"
    bool hasSyncLimit = false; // "-mc"
    bool namesDecoders = false; // "-vc", as safe mode and a trim outside it name
    bool cached = false; // "-cache": not in safe mode
    bool burnsSubtitleFile = false; // "-sub"

    bool copiesPicture() const { return videoCodec == "copy"; }
    // An output of sound alone: no picture encoder, or mencoder's frame numbers in its place.
    bool soundOnly() const { return videoCodec == "frameno" || videoCodec.empty(); }
    // The MPEG program stream in the DVD layout.
    bool dvdLayout() const { return container == "mpeg" && mpegOptions.starts_with("format=dvd"); }
    // The output's writer: "dvd", lavf's format or mencoder's container.
    std::string writer() const;
    // mencoder leaves the picture's timing to the title: no limit on its correction.
    bool timedAlone() const { return !hasSyncLimit; }
    bool namesOption(const std::string& option) const;

    // Leaves an option out of the arguments with its value, or puts items in, moving the places after them.
    void eraseOption(const std::string& option);
    void eraseAt(size_t at, size_t count);
    void insertAt(size_t at, const std::vector<std::string>& items);
    void replaceValue(const std::string& option, const std::string& value);
};

// The vector read; an error when it cannot be run.
struct ReadVector {
    VectorOptions options;
    std::string error;
};
ReadVector readVector(const std::vector<std::string>& vector, const TranslationContext& context);

// The lavc item's key ("acodec" of "acodec=mp2") and value after its key.
std::string itemKey(const std::string& item);
std::optional<std::string> itemValue(const std::vector<std::string>& items, const std::string& key);
void removeItems(std::vector<std::string>& items, std::initializer_list<std::string> keys);

} // namespace KoCoreHD
