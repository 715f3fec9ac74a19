#include "ArgumentTranslator.h"

#include "CopiedSoundFrames.h"
#include "HeardLeadIn.h"
#include "MixedTitleRate.h"
#include "NewRateLag.h"
#include "OutputLength.h"
#include "PictureFit.h"
#include "PictureHolds.h"
#include "ReorderedPictures.h"
#include "SharedText/Utf16Text.h"
#include "TextParts.h"
#include "TitleContext.h"
#include "TitleDump.h"
#include "TitleJoin.h"
#include "iforead/reader/TitleStreamCopy.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace KoCoreHD {

namespace {

const std::string DvdNavPrefix = "dvdnav://";
const std::string DvdPrefix = "dvd://";
const std::string FixPtsRate = "fixpts=";
// A seek to the title's first instant; mencoder takes a seek to 0 for none.
const std::string TitleStartSeek = "0.001";
// How mencoder reads a title's framed copy from a pipe: as a program stream, without probing, which would seek back.
const std::vector<std::string> FramedStreamReading = { "-demuxer", "mpegps" };
// What reads a title mixing film and video frame for frame. softpulldown makes the film's repeated fields
// frames of their own and reads the decoder's flags, so it comes before any other filter. It weaves each frame
// top field first, the bottom field always from the picture just read: a picture shown bottom field first
// meets the top field of the picture before, and a title that starts on one has no top field for its first
// frame, which shows every other line dark; two frames in five of a film mix two pictures. kerndeint keeps
// each frame's bottom field and rebuilds its top field from it, wholly in the first frame and elsewhere where
// it moved since the frame before, so every frame shows one whole picture; unlike a deinterlacer that waits
// for the next frame, it holds none back, and the title keeps its frames and its timing.
const std::string FieldsAsFramesChain = "softpulldown,kerndeint";
// libass draws a subtitle file at the times of the frames handed to it, where mencoder's own drawing reads the
// title's stream clock, which starts where the disc's first picture lies and starts again in every cell. Its
// subtitles are drawn as mencoder's own are: white, their bottom where "-subpos" puts it, in its units of the
// script's height.
const std::vector<std::string> FrameTimedSubtitles = { "-ass", "-ass-color", "ffffff00" };
constexpr double SubtitleScriptHeight = 288;
// The clock of the MPEG program and transport streams: their writers time every packet in its ticks.
constexpr double MpegClockTicks = 90000;

// mencoder started inside a title decodes the first picture from part of its data and writes that smeared frame
// before the real one: its output's picture starts a frame before the unit's, a frame at the rate the title is
// read, a film's at its own. At a new rate, where mencoder times an NTSC title's first pictures by their fields
// (until it tells a film, or throughout when told to), as long as the unit's first picture shows.
constexpr int LandingLeadFrames = 1;
constexpr double NtscFieldSeconds = 1001.0 / 60000;
const std::map<std::string, double> TitleFrameSeconds
    = { { PalTitleRate, 1.0 / 25 }, { NtscTitleRate, 1001.0 / 30000 }, { NtscFilmRate, 1001.0 / 24000 } };

// Options whose value is copied unread; knowing them keeps a value such as a path from being taken as an
// option.
const char* const PlainValueOptions[] = { "-dvd-device", "-passlogfile", "-sub", "-ffourcc", "-af", "-ss", "-endpos",
    "-ofps", "-vc", "-ac", "-lavdopts", "-subpos", "-subfont-text-scale" };

// The sound encoders a vector names, by mencoder's "-oac" name or its lavc "acodec", with ffmpeg's of the same
// kind. Those that Debian's mencoder lacks or writes badly are always ffmpeg's, the first stage keeping PCM; a
// sound that needs silence put into it is encoded by ffmpeg too, since mencoder's only means, its delay filter,
// keeps the sound's length and so loses as much of its end.
struct SoundEncoder {
    const char* ffmpeg;
    bool mencoderLacks;
};
const std::map<std::string, SoundEncoder> SoundEncoders = { { "faac", { "aac", true } }, { "libfaac", { "aac", true } },
    { "aac", { "aac", true } }, { "ac3_fixed", { "ac3", true } }, { "wmav2", { "wmav2", true } },
    { "mp3lame", { "libmp3lame", false } }, { "mp3", { "libmp3lame", false } },
    { "libmp3lame", { "libmp3lame", false } }, { "mp2", { "mp2", false } }, { "pcm", { "pcm_s16le", false } } };

// The container ffmpeg writes an audio-only output in, by its encoder.
const std::map<std::string, std::string> AudioOnlyContainers
    = { { "aac", "adts" }, { "ac3", "ac3" }, { "wmav2", "asf" }, { "pcm_s16le", "wav" } };

const char* const AudioLavcKeys[] = { "acodec", "abitrate", "aglobal" };

std::string keyOf(const std::string& item)
{
    return item.substr(0, item.find('='));
}

std::optional<std::string> valueOf(const std::vector<std::string>& items, const std::string& key)
{
    for (const std::string& item : items) {
        if (keyOf(item) == key && item.size() > key.size())
            return item.substr(key.size() + 1);
    }
    return std::nullopt;
}

// The sound a vector asks mencoder to encode: its encoder's name ("-oac", or lavc's "acodec") and bit rate in
// kb/s as the encoder's own options give it.
struct AskedSound {
    std::string encoder;
    std::string bitrate;
};

AskedSound askedSound(const std::string& audioCodec, const std::vector<std::string>& lavcItems,
    const std::string& faacOptions, const std::string& lameOptions)
{
    if (audioCodec == "lavc")
        return { valueOf(lavcItems, "acodec").value_or(""), valueOf(lavcItems, "abitrate").value_or("") };
    if (audioCodec == "faac")
        return { audioCodec, valueOf(split(faacOptions, ':'), "br").value_or("") };
    if (audioCodec == "mp3lame")
        return { audioCodec, valueOf(split(lameOptions, ':'), "br").value_or("") };
    return { audioCodec, {} };
}

void removeKeys(std::vector<std::string>& items, std::initializer_list<std::string> keys)
{
    std::erase_if(
        items, [&](const std::string& item) { return std::find(keys.begin(), keys.end(), keyOf(item)) != keys.end(); });
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string milliseconds(double seconds)
{
    return std::to_string(std::lround(seconds * 1000));
}

// The seconds of sound that gaps leave out inside the sound, after its start.
double outlastingSound(const std::vector<SoundGap>& gaps)
{
    double seconds = 0;
    for (const SoundGap& gap : gaps)
        seconds += gap.at > 0 ? std::max(0.0, -gap.seconds) : 0;
    return seconds;
}

// ffmpeg's filters that put the gaps' silence into the sound, and for a run that ends after a length, end the
// sound there with the picture instead of that much later. A sound that only starts late is delayed whole, one
// that only starts before the picture cut there; otherwise each stretch between two gaps is cut out and delayed
// by its gap, and the stretches joined again.
std::string silenceFilters(const std::vector<SoundGap>& gaps, const std::string& length)
{
    const auto delay = [](double seconds) { return "adelay=delays=" + milliseconds(seconds) + ":all=1"; };
    std::string filters;
    if (gaps.size() == 1 && gaps.front().at == 0) {
        const double seconds = gaps.front().seconds;
        filters = seconds > 0 ? delay(seconds) : "atrim=start=" + filterSeconds(-seconds) + ",asetpts=PTS-STARTPTS";
    } else {
        std::vector<SoundGap> stretches = gaps; // each from its `at` to the next one's, after its silence
        if (stretches.front().at > 0)
            stretches.insert(stretches.begin(), SoundGap {});
        const size_t count = stretches.size();
        filters = "asplit=" + std::to_string(count);
        for (size_t i = 0; i < count; ++i)
            filters += "[s" + std::to_string(i) + "]";
        for (size_t i = 0; i < count; ++i) {
            // A lead before the picture is left out of the first stretch.
            const double from = stretches[i].at + std::max(0.0, -stretches[i].seconds);
            std::vector<std::string> bounds;
            if (from > 0)
                bounds.push_back("start=" + filterSeconds(from));
            if (i + 1 < count)
                bounds.push_back("end=" + filterSeconds(stretches[i + 1].at));
            filters += ";[s" + std::to_string(i) + "]atrim=" + join(bounds, ':');
            if (from > 0)
                filters += ",asetpts=PTS-STARTPTS";
            if (stretches[i].seconds > 0)
                filters += "," + delay(stretches[i].seconds);
            filters += "[p" + std::to_string(i) + "]";
        }
        filters += ";";
        for (size_t i = 0; i < count; ++i)
            filters += "[p" + std::to_string(i) + "]";
        filters += "concat=n=" + std::to_string(count) + ":v=0:a=1";
    }
    if (plainSeconds(length))
        filters += ",atrim=end=" + length;
    return filters;
}

// The filters that move each packet of a copied sound behind the gaps before it, in the ticks of the MPEG
// clock: ffmpeg hands them the packets timed as the output's writer times them. The packets of sound that
// belongs nowhere, inside the sound, are left out first. A sound that ends at `end` seconds ends there as moved:
// ffmpeg's "-t" ends a copied stream by its times before these filters move them, and so would cut a sound
// moved earlier short by as much (and let one moved later run on).
std::string silenceShift(const std::vector<SoundGap>& gaps, std::optional<double> end)
{
    const auto ticks = [](double seconds) { return std::to_string(std::llround(seconds * MpegClockTicks)); };
    std::vector<std::string> dropped;
    std::string shift = "setts=ts=TS";
    for (const SoundGap& gap : gaps) {
        shift += "+gte(TS\\," + ticks(gap.at) + ")*" + ticks(gap.seconds);
        if (gap.seconds < 0 && gap.at > 0)
            dropped.push_back("gte(pts\\," + ticks(gap.at) + ")*lt(pts\\," + ticks(gap.at - gap.seconds) + ")");
    }
    if (!dropped.empty())
        shift = "noise=drop=" + join(dropped, '+') + "," + shift;
    return end ? shift + ",noise=drop=gte(pts\\," + ticks(*end) + ")" : shift;
}

// "fixpts=R" → "fixpts=fps=R" in a filter chain; Debian's mencoder reads a bare value as no option.
std::string fixFilterChain(const std::string& chain)
{
    std::vector<std::string> filters = split(chain, ',');
    for (std::string& filter : filters) {
        if (filter.starts_with(FixPtsRate) && !filter.starts_with(FixPtsRate + "fps="))
            filter = FixPtsRate + "fps=" + filter.substr(FixPtsRate.size());
    }
    return join(filters, ',');
}

// The chain with its timing filter counting the frames from 0 at `rate`, so that each frame reaches the
// subtitle drawing at its time from the run's start, where a bare fixpts hands them on without a time;
// appended when the chain has none.
std::string framesCountedChain(const std::string& chain, const std::string& rate)
{
    std::vector<std::string> filters = chain.empty() ? std::vector<std::string> {} : split(chain, ',');
    const std::string counted = "fixpts=fps=" + rate;
    bool found = false;
    for (std::string& filter : filters) {
        if (keyOf(filter) == "fixpts") {
            filter = counted;
            found = true;
        }
    }
    if (!found)
        filters.push_back(counted);
    return join(filters, ',');
}

// Leaves an option and its value out of the arguments, and moves the slots that point past it.
void eraseOption(
    std::vector<std::string>& arguments, const std::string& option, std::initializer_list<std::optional<size_t>*> moved)
{
    const auto found = std::find(arguments.begin(), arguments.end(), option);
    const size_t at = size_t(found - arguments.begin());
    arguments.erase(found, found + 2);
    for (std::optional<size_t>* slot : moved) {
        if (*slot && **slot > at)
            **slot -= 2;
    }
}

void replaceValue(std::vector<std::string>& arguments, const std::string& option, const std::string& value)
{
    const auto found = std::find(arguments.begin(), arguments.end(), option);
    if (found != arguments.end() && found + 1 != arguments.end())
        found[1] = value;
}

// A join of converted files as the concat reader makes it, or nothing for a sound or container it is not known
// to write, which mencoder then joins.
std::optional<JoinRequest> joinRequest(const std::vector<std::string>& files, const std::string& audioCodec,
    const std::vector<std::string>& lavcItems, const std::string& faacOptions, const std::string& lameOptions,
    const std::string& container, const std::string& mpegOptions, const std::string& lavfFormat,
    const std::string& fourcc)
{
    JoinRequest request { files, {}, {}, {}, fourcc };
    if (container == "mpeg" && mpegOptions.starts_with("format=dvd"))
        request.container = "dvd";
    else if (container == "lavf")
        request.container = lavfFormat;
    else if (container == "avi" || container == "asf")
        request.container = container;
    if (audioCodec == "copy") {
        request.soundEncoder = "copy";
    } else if (audioCodec == "faac" || audioCodec == "mp3lame" || audioCodec == "lavc") {
        const AskedSound asked = askedSound(audioCodec, lavcItems, faacOptions, lameOptions);
        if (const auto known = SoundEncoders.find(asked.encoder); known != SoundEncoders.end())
            request.soundEncoder = known->second.ffmpeg;
        request.soundBitrate = asked.bitrate;
    }
    if (request.container.empty() || request.soundEncoder.empty())
        return std::nullopt;
    return request;
}

} // namespace

std::string decodeOutputPath(const std::string& text)
{
    if (text.empty() || text.size() % 4 != 0 || !std::all_of(text.begin(), text.end(), isHexDigit))
        return text;
    std::u16string units;
    for (size_t i = 0; i < text.size(); i += 4)
        units.push_back(char16_t(std::stoul(text.substr(i, 4), nullptr, 16)));
    return SharedText::utf8FromUtf16(units);
}

TranslatedRun translateVector(const std::vector<std::string>& vector, const TranslationContext& context)
{
    TranslatedRun run;
    if (vector.empty()) {
        run.error = "an empty vector";
        return run;
    }
    // The options that are read and rewritten; everything else keeps its place.
    std::vector<std::string> out = { "-noconfig", "all" };
    std::vector<std::string> lavcItems;
    std::optional<size_t> lavcSlot; // where the merged "-lavcopts" value goes in out
    std::optional<size_t> audioCodecSlot, videoEncoderOptionsSlot, containerSlot, aspectSlot, filterChainSlot,
        sourceSlot;
    std::string audioCodec, videoCodec, container, mpegOptions, lavfFormat, faacOptions, lameOptions, fourcc;
    std::string sampleRate = "48000", channels = "2";
    bool disc = false, noSound = false, seeks = false, hasSyncLimit = false, forcesDecoder = false;
    bool cached = false; // the vector asks for the cache: it is not in safe mode
    std::string outputText, outputRate;
    std::string seekText = "0", lengthText; // "-ss" and "-endpos"
    // Where the output's picture and sound start on the title's timeline, when the run knows it.
    struct Origins {
        double picture = 0;
        double sound = 0;
        std::vector<SoundGap> gaps; // of the title's sound as mencoder writes it from `sound`
    };
    std::optional<Origins> origins;
    double pictureLag = 0; // how late the run shows each picture, which its sound waits for
    bool readsToEnd = false; // a run that starts at its unit stops so near the title's end that it reads to it
    bool burnsSubtitleFile = false;
    std::string subtitlePosition; // "-subpos"
    std::vector<std::string> files; // the source files a vector names, as a join names its titles' outputs

    for (size_t i = 1; i < vector.size(); ++i) {
        const std::string& argument = vector[i];
        const bool hasValue = i + 1 < vector.size();
        const std::string value = hasValue ? vector[i + 1] : std::string();
        auto takeValue = [&] { ++i; };
        if (argument.starts_with(DvdNavPrefix) || argument.starts_with(DvdPrefix)) {
            disc = true;
            sourceSlot = out.size();
            out.push_back(DvdPrefix + argument.substr(argument.find("://") + 3));
        } else if (argument == "-o") {
            outputText = value;
            takeValue();
        } else if (argument == "-cache") {
            cached = true;
            out.push_back("-nocache");
            takeValue();
        } else if (argument == "-aid" || argument == "-sid") {
            const auto& ids = argument == "-aid" ? context.audioIds : context.subtitleIds;
            const auto position = listPosition(value);
            if (!position || *position >= ids.size()) {
                run.error = "the title has no stream " + value + " for " + argument;
                return run;
            }
            out.insert(out.end(), { argument, std::to_string(ids[*position]) });
            takeValue();
        } else if (argument == "-vf") {
            filterChainSlot = out.size() + 1;
            out.insert(out.end(), { argument, fixFilterChain(value) });
            takeValue();
        } else if (argument == "-aspect") {
            aspectSlot = out.size() + 1;
            out.insert(out.end(), { argument, value });
            takeValue();
        } else if (argument == "-lavcopts") {
            if (!lavcSlot) {
                out.push_back("-lavcopts");
                lavcSlot = out.size();
                out.emplace_back();
            }
            for (const std::string& item : split(value, ':')) {
                if (!item.empty())
                    lavcItems.push_back(item);
            }
            takeValue();
        } else if (argument == "-x264encopts" || argument == "-xvidencopts") {
            out.push_back(argument);
            videoEncoderOptionsSlot = out.size();
            out.push_back(value);
            takeValue();
        } else if (argument == "-oac") {
            out.push_back(argument);
            audioCodecSlot = out.size();
            out.push_back(value);
            audioCodec = value;
            takeValue();
        } else if (argument == "-ovc") {
            out.insert(out.end(), { argument, value });
            videoCodec = value;
            takeValue();
        } else if (argument == "-faacopts") {
            faacOptions = value;
            takeValue();
        } else if (argument == "-lameopts") {
            lameOptions = value;
            out.insert(out.end(), { argument, value });
            takeValue();
        } else if (argument == "-of") {
            containerSlot = out.size();
            container = value;
            takeValue();
        } else if (argument == "-mpegopts") {
            mpegOptions = value;
            takeValue();
        } else if (argument == "-lavfopts") {
            lavfFormat = valueOf(split(value, ':'), "format").value_or("");
            takeValue();
        } else if (argument == "-ffourcc") {
            fourcc = value;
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
            (argument == "-srate" ? sampleRate : channels) = value;
            out.insert(out.end(), { argument, value });
            takeValue();
        } else if (std::find(std::begin(PlainValueOptions), std::end(PlainValueOptions), argument)
            != std::end(PlainValueOptions)) {
            seeks = seeks || argument == "-ss";
            forcesDecoder = forcesDecoder || argument == "-vc";
            if (argument == "-ofps")
                outputRate = value;
            if (argument == "-ss")
                seekText = value;
            if (argument == "-endpos")
                lengthText = value;
            burnsSubtitleFile = burnsSubtitleFile || argument == "-sub";
            if (argument == "-subpos")
                subtitlePosition = value;
            out.insert(out.end(), { argument, value });
            takeValue();
        } else {
            if (!argument.starts_with('-'))
                files.push_back(argument);
            noSound = noSound || argument == "-nosound";
            hasSyncLimit = hasSyncLimit || argument == "-mc";
            out.push_back(argument);
        }
    }
    if (outputText.empty()) {
        run.error = "the vector names no output";
        return run;
    }
    // The sound the vector asks for, as its options name it before any is rewritten.
    const AskedSound asked = askedSound(audioCodec, lavcItems, faacOptions, lameOptions);
    // ffmpeg makes the sound, and can leave out a part of it.
    const bool soundCut = !noSound && (SoundEncoders.contains(asked.encoder) || audioCodec == "copy");
    run.outputIsNullDevice = outputText == "null";
    run.output = run.outputIsNullDevice ? context.nullDevice : decodeOutputPath(outputText);
    const bool copied = videoCodec == "copy";
    const bool audioOnly = videoCodec == "frameno" || videoCodec.empty();
    // A trim is read from the unit that holds its start (below), not sought by mencoder. The decoders a command
    // names outside safe mode for mencoder's own seek would keep its timing correction, which repeats pictures
    // from the unit on and shows the trim's picture late; its own decoders keep it frame for frame, as a title
    // read from its start.
    const auto seek = plainSeconds(seekText);
    const bool landsAtUnit = disc && seeks && !copied && TitleFrameSeconds.contains(context.titleRate)
        && context.landing && seek && *seek > 0;
    if (landsAtUnit && cached && forcesDecoder) {
        for (const char* named : { "-vc", "-ac" }) {
            const auto found = std::find(out.begin(), out.end(), named);
            if (found != out.end())
                out.erase(found, found + 2);
        }
        forcesDecoder = false;
    }
    // A title with its sound made by ffmpeg, or without sound, is held where a player holds its pictures, at its own
    // rate or a new one (mencoder repeats and leaves out pictures by the title's times, on which the holds lie); a
    // copied picture is held by the copy of the title's stream (TitleDump.h).
    const auto titleFrame = TitleFrameSeconds.find(context.titleRate);
    const bool holdsPictures = disc && !copied && !audioOnly && !run.outputIsNullDevice
        && titleFrame != TitleFrameSeconds.end() && !forcesDecoder;
    const std::vector<Interval> titleHolds = holdsPictures ? context.pictureHolds : std::vector<Interval> {};
    const double holdFrame = holdsPictures ? titleFrame->second : 0;
    // A frame of the output's pictures, among which the holds are placed.
    const double outputFrame
        = holdsPictures && framesASecond(outputRate) > 0 ? 1 / framesASecond(outputRate) : holdFrame;
    // The writer of the output.
    const bool dvdLayout = container == "mpeg" && mpegOptions.starts_with("format=dvd");
    const std::string writer = dvdLayout ? "dvd" : container == "lavf" ? lavfFormat : container;
    // The holds of a run that writes from `origin` on the title to the end of a length (none: the title's end); a
    // hold after the title's last picture has no picture after it to move on. A writer that cannot hold them
    // writes the title as mencoder reads it.
    const auto runHolds = [&](double origin, std::optional<double> length) {
        if (!writerHoldsPictures(writer))
            return std::vector<Interval> {};
        std::optional<double> end = context.pictureEnd;
        if (length)
            end = std::min(origin + *length, end.value_or(origin + *length));
        return holdsWithin(titleHolds, origin, end, holdFrame);
    };
    std::vector<SoundGap> unheldGaps; // the sound's gaps where the run holds no picture
    if (disc) {
        // Without it a full-size title keeps a fraction of a second of its sound.
        out.push_back("-ni");
        // Opening a title, mencoder decodes the first picture from part of its data and shows that smeared
        // frame before the real one; after a seek to the start it reads the title whole. A copied picture
        // would lose a frame to the seek. mencoder also ends an MPEG picture only where the next start code
        // begins, so that it loses a title's last picture where the disc ends the title with none. A run that reads
        // the whole title reads the disc reader's framed copy of it instead, through a pipe, which ends with a start
        // code, and seeks past the copy's lead as it would seek to the start of the disc. A trim keeps the disc (from
        // such a copy mencoder would end a length with less sound than picture), and so do the disc's own
        // subtitles, whose colours its structure holds, a copied sound, whose frames mencoder writes otherwise from
        // such a copy, and a title the disc reader did not read.
        const bool subtitleTrack = std::find(out.begin(), out.end(), "-sid") != out.end();
        if (!seeks && lengthText.empty() && !copied && !forcesDecoder && !audioOnly && !subtitleTrack
            && audioCodec != "copy" && !context.titleRate.empty() && !context.titleStream.empty()) {
            const DiscTitle title = discTitleOf(vector);
            run.titleStreamCopy = { title.disc, std::to_string(title.title), "--framed-stream", context.titleStream };
            out[*sourceSlot] = context.titleStream;
            const auto device = std::find(out.begin(), out.end(), "-dvd-device");
            if (device != out.end() && device + 1 != out.end())
                std::copy(FramedStreamReading.begin(), FramedStreamReading.end(), device);
            else
                out.insert(out.end(), FramedStreamReading.begin(), FramedStreamReading.end());
            out.insert(out.end(), { "-sb", std::to_string(FramedStreamLead) });
        } else if (!seeks && !copied) {
            out.insert(out.end(), { "-ss", TitleStartSeek });
            seekText = TitleStartSeek;
        }
        // A trim is read from the unit that holds its start, so that the run knows where its picture and sound
        // start; its length then runs to the trim's end. The frames between the unit's start and the trim's
        // stay: mencoder leaves out no frame it has read without losing the sound. A copied sound cannot be
        // cut there, and is encoded again (below).
        const auto frame = TitleFrameSeconds.find(context.titleRate);
        const bool frameForFrame
            = !context.titleRate.empty() && !forcesDecoder && (outputRate.empty() || outputRate == context.titleRate);
        if (landsAtUnit) {
            const TitleLanding& landing = *context.landing;
            const bool ntsc = context.titleRate == NtscTitleRate || context.titleRate == NtscFilmRate;
            const double pictureLead
                = ntsc && !frameForFrame ? landing.pictureFields * NtscFieldSeconds : LandingLeadFrames * frame->second;
            const double pictureOrigin = landing.picture - pictureLead;
            const auto found = std::find(out.begin(), out.end(), "-ss");
            *found = "-sb";
            found[1] = std::to_string(landing.byte);
            // mencoder writes as much sound as picture: for a sound whose lead before the picture ffmpeg cuts
            // to reach the trim's end, mencoder runs on by the lead, a first pass alike, and ffmpeg ends the
            // picture at the trim's end. So it does by the sound of a cell that outlasts its picture, which
            // ffmpeg leaves out.
            const double lead = soundCut ? std::max(0.0, pictureOrigin - landing.sound) : 0;
            std::vector<SoundGap> gaps = soundGaps(context.soundPieces, landing.sound);
            const double outlasting = soundCut ? outlastingSound(gaps) : 0;
            if (const auto length = plainSeconds(lengthText)) {
                lengthText = filterSeconds(*seek + *length - pictureOrigin);
                const double read = *seek + *length - pictureOrigin + lead + outlasting;
                replaceValue(out, "-endpos", filterSeconds(read));
                // mencoder started inside a title hangs, its closing summary held back, when it stops within a
                // frame or so of the title's end, or after its last picture with sound left: such a run reads to
                // the title's end (below).
                const double end = pictureOrigin + read;
                readsToEnd = (context.titleSeconds > 0 && end >= context.titleSeconds - 1)
                    || (context.pictureEnd && end > *context.pictureEnd - frame->second);
            }
            run.pictureHolds = runHolds(pictureOrigin, plainSeconds(lengthText));
            unheldGaps = gaps;
            if (!run.pictureHolds.empty())
                gaps = soundGaps(heldPieces(context.soundPieces, titleHolds, holdFrame),
                    heldTime(landing.sound, titleHolds, holdFrame));
            origins = Origins { pictureOrigin, landing.sound, std::move(gaps) };
            run.landing = landing;
        }
        // mencoder's MPEG-2 decoder tells the display aspect only after the picture chain is set up, so a
        // scale to "-2" would count the title's pixels square: the aspect the disc states comes first.
        // mencoder takes "-aspect" for the source's shape, where a vector names the frame it wants: the title
        // keeps its own shape, a crop its sample shape, and the picture is fitted into that frame.
        if (const auto title = readShape(context.titleAspect)) {
            const auto frame = aspectSlot ? readShape(out[*aspectSlot]) : std::nullopt;
            if (!aspectSlot)
                out.insert(out.end(), { "-aspect", context.titleAspect });
            else if (frame)
                out[*aspectSlot] = context.titleAspect;
            if (filterChainSlot && (frame || !aspectSlot))
                out[*filterChainSlot] = fitPictureIntoFrame(out[*filterChainSlot], frame, *title);
        }
        // A title kept at its own rate becomes one output frame per picture, at the rate named, since mencoder
        // starts a film at the rate of its repeated fields; a copied picture keeps its own flags. A copied film
        // is timed at its rate all the same: the writer would time each picture at the 29.97 its stream names,
        // and the picture would end a fifth before the sound. mencoder's timing correction doubles the first
        // frame behind the decoder's delay and later drops frames to catch up, so the picture lags and loses
        // frames. A new rate needs its repeats and the forced decoder of safe mode, which leaves out frames, its
        // correction.
        if (frameForFrame) {
            if (outputRate.empty() && (!copied || context.titleRate == NtscFilmRate))
                out.insert(out.end(), { "-ofps", context.titleRate });
            if (context.fieldsAsFrames && !copied) {
                if (filterChainSlot)
                    out[*filterChainSlot] = FieldsAsFramesChain + "," + out[*filterChainSlot];
                else
                    out.insert(out.end(), { "-vf", FieldsAsFramesChain });
            }
            if (!hasSyncLimit)
                out.insert(out.end(), { "-mc", "0" });
            out.push_back("-noskip");
        } else if (!context.titleRate.empty() && !forcesDecoder && !copied && !hasSyncLimit) {
            // At a new rate mencoder repeats and leaves out pictures by the title's own frame times; its timing
            // correction would instead pull the picture towards where it takes the sound to be, which drifts a
            // fifth of a second and more over a title. What it leaves is its one frame for the decoder's delay:
            // the first picture is shown twice, and the title follows late (`newRatePictureLag`); its sound waits.
            out.insert(out.end(), { "-mc", "0" });
        }
        if (!copied) {
            const std::vector<std::string> fieldTimed = fieldTimedReading(context, frameForFrame, outputRate);
            out.insert(out.end(), fieldTimed.begin(), fieldTimed.end());
            const bool timedAlone = !forcesDecoder && !hasSyncLimit;
            pictureLag = newRatePictureLag(context, frameForFrame, outputRate, timedAlone);
            if (timedAlone)
                pictureLag += reorderedPictureLag(writer, videoCodec,
                    videoEncoderOptionsSlot ? out[*videoEncoderOptionsSlot] : std::string {},
                    outputRate.empty() ? context.titleRate : outputRate);
        }
        // The title's frames counted at the rate the chain reads them give their times on its timeline from the
        // seek, which is where the file's subtitles go; a seek moves them with it.
        const std::string countingRate = subtitleCountingRate(context, frameForFrame, outputRate);
        if (burnsSubtitleFile && !copied && !countingRate.empty()) {
            if (filterChainSlot)
                out[*filterChainSlot] = framesCountedChain(out[*filterChainSlot], countingRate);
            else
                out.insert(out.end(), { "-vf", framesCountedChain({}, countingRate) });
            out.insert(out.end(), FrameTimedSubtitles.begin(), FrameTimedSubtitles.end());
            if (const auto position = plainSeconds(subtitlePosition); position && *position <= 100) {
                const long margin = std::lround(SubtitleScriptHeight * (100 - *position) / 100);
                out.insert(out.end(), { "-ass-force-style", "MarginV=" + std::to_string(margin) });
            }
            if (origins)
                out.insert(out.end(), { "-subdelay", filterSeconds(-origins->picture) });
            else if (const auto seek = plainSeconds(seekText); seek && *seek > 0 && seekText != TitleStartSeek)
                out.insert(out.end(), { "-subdelay", "-" + seekText });
        }
    }

    if (!disc && copied && !noSound && files.size() > 1 && !run.outputIsNullDevice) {
        if (auto request = joinRequest(
                files, audioCodec, lavcItems, faacOptions, lameOptions, container, mpegOptions, lavfFormat, fourcc))
            return titleJoinRun(*request, run.output);
    }

    // mencoder times each stream of its output from the output's start by what it has written of it, and
    // corrects the picture against the sound only by dropping or doubling frames, which a title read frame
    // for frame does without: where the title holds its sound after its picture, the sound would be heard
    // that much early from there on. The run puts that silence back, less what a seek leaves out of the title.
    run.soundAlone = audioOnly && !noSound;
    const auto start = plainSeconds(seekText);
    if (disc && !noSound && !run.outputIsNullDevice && !audioOnly && origins) {
        // The sound is written from its first packet in the unit, the picture from a frame before the unit's:
        // the sound's head before the picture is cut, or silence put before a sound that starts later.
        const double shift = origins->sound - origins->picture;
        run.soundGaps = origins->gaps;
        delaySound(run.soundGaps, shift);
        delaySound(unheldGaps, shift);
    } else if (disc && !run.outputIsNullDevice && !audioOnly && !origins && start) {
        // A run from the title's first sector writes from its first frame.
        const double origin = *start < SoundGapThreshold ? 0 : *start;
        run.pictureHolds = runHolds(origin, plainSeconds(lengthText));
        if (!noSound) {
            unheldGaps = soundGaps(context.soundPieces, *start);
            run.soundGaps = run.pictureHolds.empty() ? unheldGaps
                                                     : soundGaps(heldPieces(context.soundPieces, titleHolds, holdFrame),
                                                         heldTime(*start, titleHolds, holdFrame));
        }
    }
    // A copied sound cannot be given silence, and mencoder's writer starts it with the picture: a copy of the
    // title's stream keeps it where it lies, and so every picture and sound frame of a title copied as it is,
    // each still held as a player holds it. The copy is the reader's, not mencoder's: it reads on by no sound.
    const bool copiedSound = audioCodec == "copy";
    if (disc && copied && (copiedSound || noSound) && dvdLayout && !run.outputIsNullDevice)
        return titleDumpRun(out, run.output, context.intermediate, context.pictureHolds,
            titleFrame != TitleFrameSeconds.end() ? titleFrame->second : 0);

    // mencoder writes as much sound as picture: a run from the title's start that ends after a length, where a sound
    // outlasts its picture (a still's), reads on by that sound, as a trim from its unit does, a first pass alike.
    // Where the writer does not hold the still, that sound is left out and ffmpeg ends the output at the length
    // (`readsOn`); where it does, that sound is kept under the held still, and the hold's shift ends the picture at the
    // length and the sound's filters the sound at the length held.
    bool readsOn = false;
    if (const auto length = plainSeconds(lengthText); disc && soundCut && !audioOnly && !origins && start && length) {
        const double outlasting = outlastingSound(soundGaps(context.soundPieces, *start));
        if (outlasting > 0) {
            replaceValue(out, "-endpos", filterSeconds(*length + outlasting));
            readsOn = run.pictureHolds.empty();
        }
    }
    bool leadInHeard = false;
    if (disc && !noSound && !run.outputIsNullDevice && !audioOnly) {
        // A lead-in mencoder's encoder puts before the sound and the writer leaves to be heard is ffmpeg's to leave
        // out, where mencoder does not pull the picture towards the sound by itself (as in safe mode): ffmpeg
        // encodes the sound, cut at its start by what its writer would still leave heard.
        const auto encoder = SoundEncoders.find(asked.encoder);
        const bool timedAlone = !forcesDecoder && !hasSyncLimit;
        leadInHeard
            = encoder != SoundEncoders.end() && timedAlone && mencoderLeadInHeard(writer, encoder->second.ffmpeg);
        const double leadIn = leadInHeard ? heardLeadIn(writer, encoder->second.ffmpeg, sampleRate) : 0;
        // mencoder's own encoder would put the lead-in back: ffmpeg encodes such a sound however little it moves.
        for (std::vector<SoundGap>* moved : { &run.soundGaps, &unheldGaps }) {
            delaySound(*moved, pictureLag - leadIn);
            if (leadIn > 0 && moved->empty())
                moved->push_back({ 0, pictureLag - leadIn });
        }
    }
    // ffmpeg ends a held output as much later as it holds its pictures.
    const std::string heldLength = !run.pictureHolds.empty() && plainSeconds(lengthText)
        ? filterSeconds(*plainSeconds(lengthText) + heldSeconds(run.pictureHolds))
        : lengthText;
    const std::vector<SoundGap>& gaps = run.soundGaps;
    const bool holding = !run.pictureHolds.empty();

    // The audio encoder: twolame for MP2, PCM for what ffmpeg encodes in a second stage, which is also where a
    // sound that needs silence put into it is encoded.
    std::string secondStageEncoder;
    const auto knownEncoder = SoundEncoders.find(asked.encoder);
    if (audioCodec == "lavc" && asked.encoder == "mp2" && gaps.empty() && !holding) {
        out[*audioCodecSlot] = "twolame";
        if (!asked.bitrate.empty())
            out.insert(out.begin() + long(*audioCodecSlot) + 1, { "-twolameopts", "br=" + asked.bitrate });
        if (lavcSlot && *lavcSlot > *audioCodecSlot)
            *lavcSlot += 2;
        if (videoEncoderOptionsSlot && *videoEncoderOptionsSlot > *audioCodecSlot)
            *videoEncoderOptionsSlot += 2;
        if (containerSlot && *containerSlot > *audioCodecSlot)
            *containerSlot += 2;
        removeKeys(lavcItems, { "acodec", "abitrate", "aglobal" });
    } else if (knownEncoder != SoundEncoders.end()
        && (knownEncoder->second.mencoderLacks || !gaps.empty() || holding || leadInHeard)) {
        secondStageEncoder = knownEncoder->second.ffmpeg;
    } else if (audioCodec == "pcm" && container == "rawaudio" && run.output.ends_with(".wav")) {
        secondStageEncoder = "pcm_s16le";
    }
    // A copied sound beside a new picture is copied by ffmpeg, which moves its packets behind the silence, in
    // the containers whose writers time them in the ticks of the MPEG clock. Others (AVI) lay their sound out
    // end to end, so a copy there cannot hold silence: the sound is encoded again as the disc's own kind, with
    // the silence put into it. In the MPEG clock the sound is copied by ffmpeg even without silence, each frame
    // stamped after the one before: the DVD writer that mencoder drives times a copied sound by what it has
    // written, up to a tenth of a second late, and its transport stream writer keeps mencoder's stamps, up to a
    // frame early (CopiedSoundFrames.h).
    // A copy read from a unit starts where mencoder does not tell, 40 to 60 ms before the unit's first sound packet:
    // a trim that starts at its unit has its sound encoded again as the disc's own kind, its lead cut there. So has
    // one that reads on past its length: ffmpeg's "-t" ends a copy by its times before they are moved. A sound alone
    // has no picture to keep in step with, and stays a copy.
    const bool landedCopy = copiedSound && !copied && (origins || readsOn) && !noSound && !audioOnly;
    const bool mpegClock = stampsEverySoundFrame(writer);
    if (copiedSound && !copied
        && (landedCopy || !gaps.empty() || holding || (mpegClock && !noSound && !run.outputIsNullDevice)))
        secondStageEncoder = mpegClock && !landedCopy ? "copy" : "ac3";
    // Another sound that ffmpeg encodes beside a picture leaves its encoder's lead-in to be heard where the writer
    // cannot mark it (an AC-3 block in AVI): the sound is cut at its start by as much. An MP3's is weighed above.
    const bool besidePicture = !noSound && !audioOnly && !run.outputIsNullDevice;
    const double secondStageLeadIn = besidePicture && !mencoderLeadInHeard(writer, secondStageEncoder)
        ? heardLeadIn(writer, secondStageEncoder, sampleRate)
        : 0;
    if (secondStageLeadIn > 0) {
        for (std::vector<SoundGap>* moved : { &run.soundGaps, &unheldGaps }) {
            if (!moved->empty() && moved->front().at == 0)
                moved->front().seconds -= secondStageLeadIn;
            else
                moved->insert(moved->begin(), { 0, -secondStageLeadIn });
        }
    }
    if (!secondStageEncoder.empty() && secondStageEncoder != "copy") {
        out[*audioCodecSlot] = "pcm";
        for (const char* key : AudioLavcKeys)
            removeKeys(lavcItems, { key });
    }

    // Two-pass marks of x264 and Xvid live in their own options.
    if (videoEncoderOptionsSlot && videoCodec != "lavc") {
        if (const auto pass = valueOf(lavcItems, "vpass")) {
            out[*videoEncoderOptionsSlot] += ":pass=" + *pass;
            removeKeys(lavcItems, { "vpass" });
        }
    }
    // Debian's libavcodec takes these FLV flags only as encoder flags.
    std::string flags;
    for (const char* flag : { "mv0", "cbp" }) {
        if (std::find(lavcItems.begin(), lavcItems.end(), flag) != lavcItems.end())
            flags += std::string("+") + (std::string(flag) == "cbp" ? "cbp_rd" : flag);
    }
    if (!flags.empty()) {
        removeKeys(lavcItems, { "mv0", "cbp" });
        lavcItems.push_back("o=mpv_flags=" + flags);
    }

    // The container, then the output.
    // A picture without sound is held by ffmpeg all the same.
    const bool twoStage = (!secondStageEncoder.empty() && !noSound && !run.outputIsNullDevice) || (noSound && holding);
    // Only ffmpeg holds a picture: a run that mencoder ends alone writes the title as it reads it.
    if (!twoStage && holding) {
        run.pictureHolds.clear();
        run.soundGaps = unheldGaps;
    }
    std::vector<std::string> containerOptions;
    std::string finalContainer = writer;
    if (dvdLayout && !twoStage) {
        // mencoder's own MPEG writer loses frames of a copied title.
        containerOptions = { "-of", "lavf", "-lavfopts", "format=dvd" };
    } else if (twoStage || (!secondStageEncoder.empty() && run.outputIsNullDevice)) {
        // A first pass to the null device keeps its PCM sound, which MP4 or ASF would refuse.
        containerOptions = audioOnly ? std::vector<std::string> { "-of", "rawaudio" }
                                     : std::vector<std::string> { "-of", "lavf", "-lavfopts", "format=matroska" };
    } else if (!container.empty()) {
        containerOptions = { "-of", container };
        if (container == "lavf")
            containerOptions.insert(containerOptions.end(), { "-lavfopts", "format=" + lavfFormat });
        if (container == "mpeg" && !mpegOptions.empty())
            containerOptions.insert(containerOptions.end(), { "-mpegopts", mpegOptions });
    }
    // A run that reads to the title's end has ffmpeg end the output where the trim does; a first pass reads the
    // frames of its second.
    if (readsToEnd && (twoStage || run.outputIsNullDevice))
        eraseOption(out, "-endpos", { &lavcSlot, &containerSlot, &videoEncoderOptionsSlot });
    if (twoStage && !fourcc.empty()) {
        // The intermediate is Matroska; the four-character code goes to the second stage.
        eraseOption(out, "-ffourcc", { &lavcSlot, &containerSlot, &videoEncoderOptionsSlot });
    }
    // mencoder crashes writing an x264 stream into Matroska unless x264 puts its headers up front, as the
    // transport-stream options leave out.
    const bool matroska = containerSlot && containerOptions.size() == 4 && containerOptions[3] == "format=matroska";
    if (matroska && videoCodec == "x264" && videoEncoderOptionsSlot) {
        std::string& options = out[*videoEncoderOptionsSlot];
        const std::vector<std::string> items = split(options, ':');
        if (std::find(items.begin(), items.end(), "global_header") == items.end())
            options += ":global_header";
    }
    if (lavcSlot) {
        if (lavcItems.empty()) {
            out.erase(out.begin() + long(*lavcSlot) - 1, out.begin() + long(*lavcSlot) + 1);
            if (containerSlot && *containerSlot > *lavcSlot)
                *containerSlot -= 2;
        } else {
            out[*lavcSlot] = join(lavcItems, ':');
        }
    }
    if (containerSlot)
        out.insert(out.begin() + long(*containerSlot), containerOptions.begin(), containerOptions.end());

    if (twoStage) {
        std::vector<std::string> ffmpeg = { "-hide_banner", "-nostdin", "-y" };
        if (audioOnly)
            ffmpeg.insert(ffmpeg.end(), { "-f", "s16le", "-ar", sampleRate, "-ac", channels });
        ffmpeg.insert(ffmpeg.end(), { "-i", context.intermediate });
        if (!audioOnly) {
            ffmpeg.insert(ffmpeg.end(), { "-map", "0:v:0", "-c:v", "copy" });
            if (!fourcc.empty())
                ffmpeg.insert(ffmpeg.end(), { "-tag:v", fourcc });
            // mencoder's Matroska writer stamps each picture with its place in coding order, which ffmpeg takes
            // for display times: with B-frames (Xvid's by default) its guessed decoding times run backwards,
            // and AVI, which places each picture by its decoding time, would show the pictures unevenly.
            // AVI holds pictures in coding order one a frame, as the stamps name them; ffmpeg's own guess of the
            // first decoding time, a frame before the stamps start, would otherwise move every later picture a
            // frame behind its sound.
            // Each picture is shown as late as its sound waits (`pictureLag`), and so is each hold's place.
            const bool avi = finalContainer == "avi";
            const PictureHoldShift held = pictureHoldShift(
                laterBy(run.pictureHolds, pictureLag), outputFrame, finalContainer, avi, plainSeconds(lengthText));
            if (avi)
                ffmpeg.insert(ffmpeg.end(), { "-bsf:v", held.filter, "-avoid_negative_ts", "disabled" });
            else if (!run.pictureHolds.empty())
                ffmpeg.insert(ffmpeg.end(), { "-bsf:v", held.filter });
            ffmpeg.insert(ffmpeg.end(), held.writerOptions.begin(), held.writerOptions.end());
        }
        if (!noSound)
            ffmpeg.insert(ffmpeg.end(), { "-map", "0:a:0?" });
        // A sound that waits for a late picture would run as much past the title's last picture: it ends there,
        // later by the holds before it.
        const std::optional<double> lagEnd
            = !noSound && pictureLag > 0 && !plainSeconds(lengthText) && context.pictureEnd && start
            ? std::optional<double>(*context.pictureEnd - *start + heldSeconds(run.pictureHolds))
            : std::nullopt;
        // A copied sound moved behind its silence would outlast a picture that ends after a length. Its frames are
        // stamped end to end before they are moved.
        const bool shiftedCopy = secondStageEncoder == "copy" && !gaps.empty();
        if (secondStageEncoder == "copy") {
            std::string filters = soundFramesEndToEnd();
            if (shiftedCopy) {
                const std::optional<double> length = plainSeconds(heldLength);
                filters += "," + silenceShift(gaps, length ? length : lagEnd);
            }
            ffmpeg.insert(ffmpeg.end(), { "-bsf:a", filters });
        } else if (!gaps.empty()) {
            ffmpeg.insert(ffmpeg.end(), { "-af", silenceFilters(gaps, heldLength) });
        }
        if ((origins || readsOn) && plainSeconds(heldLength) && !audioOnly)
            ffmpeg.insert(ffmpeg.end(), { "-t", heldLength });
        else if (lagEnd && !shiftedCopy)
            ffmpeg.insert(ffmpeg.end(), { "-t", filterSeconds(*lagEnd) });
        if (!noSound)
            ffmpeg.insert(ffmpeg.end(), { "-c:a", secondStageEncoder });
        if (!noSound && !asked.bitrate.empty() && secondStageEncoder != "pcm_s16le" && secondStageEncoder != "copy")
            ffmpeg.insert(ffmpeg.end(), { "-b:a", asked.bitrate + "k" });
        if (audioOnly)
            finalContainer = AudioOnlyContainers.at(secondStageEncoder);
        ffmpeg.insert(ffmpeg.end(), { "-f", finalContainer, run.output });
        run.secondStage = std::move(ffmpeg);
        out.insert(out.end(), { "-o", context.intermediate });
    } else {
        out.insert(out.end(), { "-o", run.output });
    }
    run.firstStage = std::move(out);
    return run;
}

} // namespace KoCoreHD
