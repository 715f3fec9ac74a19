/*
 * Turns a mencoder-style vector into arguments for Debian's mencoder in one pass from left to
 * right, and notes what the vector asks for. While it appends arguments, the pass records the
 * indices of values that later rules rewrite. Those indices stay right only if every later
 * insertion or removal goes through insertAt, eraseAt or eraseOption, which shift them. The
 * output, the container's options and the lavc items are held in fields until they can be placed.
 */
#include "VectorOptions.h"

#include "MplayerDecoders/MpegVideoDecoder.h"
#include "TextParts.h"

#include <algorithm>

namespace KoCoreHD {

namespace {

const std::string DvdNavPrefix = "dvdnav://";
const std::string DvdPrefix = "dvd://";
const std::string FixPtsRate = "fixpts=";

// Options whose value is copied unread (but a video decoder's, below); knowing them keeps a value such as a path
// from being taken as an option.
const char* const PlainValueOptions[] = { "-dvd-device", "-passlogfile", "-sub", "-ffourcc", "-af", "-ss", "-endpos",
    "-ofps", "-vc", "-ac", "-lavdopts", "-subpos", "-subfont-text-scale" };

// "fixpts=R" → "fixpts=fps=R" in a filter chain; Debian's mencoder reads a bare value as no option.
std::string fixFilterChain(const std::string& chain)
{
    // The filters are handled one by one, so "fixpts=25" is found anywhere in the chain and
    // becomes "fixpts=fps=25". An item that already has "fps=" stays as it is, which makes a
    // second pass harmless.
    std::vector<std::string> filters = split(chain, ',');
    for (std::string& filter : filters) {
        if (filter.starts_with(FixPtsRate) && !filter.starts_with(FixPtsRate + "fps="))
            filter = FixPtsRate + "fps=" + filter.substr(FixPtsRate.size());
    }
    return join(filters, ',');
}

// Each field of OptionPlaces has to be listed here. One left out would keep its old index when
// arguments are inserted or erased before it, and a later rule would then rewrite the wrong
// argument.
std::vector<std::optional<size_t>*> allPlaces(OptionPlaces& places)
{
    return { &places.lavc, &places.audioCodec, &places.videoEncoderOptions, &places.container, &places.aspect,
        &places.filterChain, &places.source };
}

} // namespace

std::string itemKey(const std::string& item)
{
    // Without an equals sign, find returns npos and substr gives the whole item, so a bare flag is
    // its own key.
    return item.substr(0, item.find('='));
}

std::optional<std::string> itemValue(const std::vector<std::string>& items, const std::string& key)
{
    for (const std::string& item : items) {
        // The size check passes over a bare key, which has no value to cut out. "format=" passes
        // it and gives an empty string, which differs from nothing found. With duplicates, the
        // first item that has a value wins.
        if (itemKey(item) == key && item.size() > key.size())
            return item.substr(key.size() + 1);
    }
    return std::nullopt;
}

void removeItems(std::vector<std::string>& items, std::initializer_list<std::string> keys)
{
    std::erase_if(items,
        [&](const std::string& item) { return std::find(keys.begin(), keys.end(), itemKey(item)) != keys.end(); });
}

std::string VectorOptions::writer() const
{
    // The DVD layout is asked first because its container is plain "mpeg" and would otherwise be
    // returned as that. For "lavf" the format inside it is the answer.
    return dvdLayout() ? "dvd" : container == "lavf" ? lavfFormat : container;
}

bool VectorOptions::namesOption(const std::string& option) const
{
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

void VectorOptions::eraseOption(const std::string& option)
{
    const auto found = std::find(arguments.begin(), arguments.end(), option);
    // Only the first occurrence goes. An option that is the last argument has no value behind it,
    // so the count falls from 2 to 1 and the erase stays within the vector.
    if (found != arguments.end())
        eraseAt(size_t(found - arguments.begin()), std::min<size_t>(2, size_t(arguments.end() - found)));
}

// The span from `at` must lie within the arguments. Erasing 2 items at index 4 moves a place at 9
// to 7, while a place before index 4 stays.
void VectorOptions::eraseAt(size_t at, size_t count)
{
    arguments.erase(arguments.begin() + long(at), arguments.begin() + long(at + count));
    for (std::optional<size_t>* place : allPlaces(places)) {
        if (*place && **place > at)
            **place -= count;
    }
}

void VectorOptions::insertAt(size_t at, const std::vector<std::string>& items)
{
    arguments.insert(arguments.begin() + long(at), items.begin(), items.end());
    for (std::optional<size_t>* place : allPlaces(places)) {
        // Equality counts here, unlike in eraseAt: an insertion at a place's own index pushes its
        // value to the right. Two items put in at 6 move a place at 6 to 8.
        if (*place && **place >= at)
            **place += items.size();
    }
}

void VectorOptions::replaceValue(const std::string& option, const std::string& value)
{
    const auto found = std::find(arguments.begin(), arguments.end(), option);
    // The value is overwritten where it stands, so no place moves. An option that is absent, or
    // last and without a value, changes nothing.
    if (found != arguments.end() && found + 1 != arguments.end())
        found[1] = value;
}

ReadVector readVector(const std::vector<std::string>& vector, const TranslationContext& context)
{
    ReadVector read;
    if (vector.empty()) {
        read.error = "an empty vector";
        return read;
    }
    VectorOptions& options = read.options;
    std::vector<std::string>& out = options.arguments;
    OptionPlaces& places = options.places;
    for (size_t i = 1; i < vector.size(); ++i) {
        const std::string& argument = vector[i];
        const bool hasValue = i + 1 < vector.size();
        const std::string value = hasValue ? vector[i + 1] : std::string();
        // Steps over the value so that the loop does not read it as an argument of its own. For an
        // option at the vector's end the value is empty and the step merely ends the loop.
        auto takeValue = [&] { ++i; };
        if (argument.starts_with(DvdNavPrefix) || argument.starts_with(DvdPrefix)) {
            options.disc = true;
            places.source = out.size();
            out.push_back(DvdPrefix + argument.substr(argument.find("://") + 3));
        } else if (argument == "-o") {
            options.outputText = value;
            takeValue();
        } else if (argument == "-cache") {
            options.cached = true;
            // The cache size is dropped with the option; only the flag remembers that a cache was
            // asked for.
            out.push_back("-nocache");
            takeValue();
        } else if (argument == "-aid" || argument == "-sid") {
            const auto& ids = argument == "-aid" ? context.audioIds : context.subtitleIds;
            // The vector counts streams by their position in the title's list, while mencoder
            // wants the stream's id. With audio ids 128 and 129, position 1 gives "-aid 129". A
            // position outside the list ends the read at once, with the options only partly
            // filled.
            const auto position = listPosition(value);
            if (!position || *position >= ids.size()) {
                read.error = "the title has no stream " + value + " for " + argument;
                return read;
            }
            out.insert(out.end(), { argument, std::to_string(ids[*position]) });
            takeValue();
        } else if (argument == "-vf") {
            // The place is that of the value, one past the option's name. With only the two
            // default arguments present, "-vf" lands at 2 and its chain at 3.
            places.filterChain = out.size() + 1;
            out.insert(out.end(), { argument, fixFilterChain(value) });
            takeValue();
        } else if (argument == "-aspect") {
            places.aspect = out.size() + 1;
            out.insert(out.end(), { argument, value });
            takeValue();
        } else if (argument == "-lavcopts") {
            // The first "-lavcopts" reserves the option and an empty value; later ones only add
            // their items to the list, so mencoder gets a single option. The reserved value has to
            // be filled from the items before the arguments are used.
            if (!places.lavc) {
                out.push_back("-lavcopts");
                places.lavc = out.size();
                out.emplace_back();
            }
            for (const std::string& item : split(value, ':')) {
                if (!item.empty())
                    options.lavcItems.push_back(item);
            }
            takeValue();
        } else if (argument == "-x264encopts" || argument == "-xvidencopts") {
            out.push_back(argument);
            places.videoEncoderOptions = out.size();
            out.push_back(value);
            takeValue();
        } else if (argument == "-oac") {
            out.push_back(argument);
            places.audioCodec = out.size();
            out.push_back(value);
            options.audioCodec = value;
            takeValue();
        } else if (argument == "-ovc") {
            out.insert(out.end(), { argument, value });
            options.videoCodec = value;
            takeValue();
        } else if (argument == "-faacopts") {
            options.faacOptions = value;
            takeValue();
        } else if (argument == "-lameopts") {
            options.lameOptions = value;
            out.insert(out.end(), { argument, value });
            takeValue();
        } else if (argument == "-of") {
            // This place marks a gap and not a value: nothing is appended, so the index is that of
            // whatever argument comes next, or the end.
            places.container = out.size();
            options.container = value;
            takeValue();
        } else if (argument == "-mpegopts") {
            options.mpegOptions = value;
            takeValue();
        } else if (argument == "-lavfopts") {
            options.lavfFormat = itemValue(split(value, ':'), "format").value_or("");
            takeValue();
        } else if (argument == "-ffourcc") {
            options.fourcc = value;
            out.insert(out.end(), { argument, value });
            takeValue();
        } else if (argument == "-font") {
            // With fontconfig on, mencoder takes the value for a font pattern and draws in its default
            // font; a font file is drawn as it is only with fontconfig off.
            if (!value.empty())
                out.push_back("-nofontconfig");
            out.insert(out.end(), { argument, value });
            takeValue();
        } else if (argument == "-subcp") {
            out.insert(out.end(), { argument, value == "ansi" && !context.charset.empty() ? context.charset : value });
            takeValue();
        } else if (argument == "-srate" || argument == "-channels") {
            (argument == "-srate" ? options.sampleRate : options.channels) = value;
            out.insert(out.end(), { argument, value });
            takeValue();
        } else if (std::find(std::begin(PlainValueOptions), std::end(PlainValueOptions), argument)
            != std::end(PlainValueOptions)) {
            // The flags are or-ed because this branch runs for each plain option: with a bare
            // assignment, an "-endpos" after "-ss" would clear `seeks` again.
            options.seeks = options.seeks || argument == "-ss";
            options.namesDecoders = options.namesDecoders || argument == "-vc";
            if (argument == "-ofps")
                options.outputRate = value;
            if (argument == "-ss")
                options.seekText = value;
            if (argument == "-endpos")
                options.lengthText = value;
            options.burnsSubtitleFile = options.burnsSubtitleFile || argument == "-sub";
            if (argument == "-subpos")
                options.subtitlePosition = value;
            // Safe mode's libmpeg2 would hand on every other picture: ffmpeg's decoder of the same streams instead.
            out.insert(
                out.end(), { argument, argument == "-vc" ? MplayerDecoders::workingVideoDecoder(value) : value });
            takeValue();
        } else {
            if (!argument.starts_with('-'))
                options.files.push_back(argument);
            options.noSound = options.noSound || argument == "-nosound";
            options.hasSyncLimit = options.hasSyncLimit || argument == "-mc";
            out.push_back(argument);
        }
    }
    // An "-o" at the vector's end has an empty value and so counts as no output too.
    if (options.outputText.empty())
        read.error = "the vector names no output";
    return read;
}

} // namespace KoCoreHD
