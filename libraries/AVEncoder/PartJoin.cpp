/*
 * Keeps sound and pictures together when parts are joined by copying into a container that lays
 * its sound end to end. cutPartsToTheirPictures finds the concat list in the arguments, reads the
 * packet times of its parts, lets partCuts choose how many sound frames each part keeps, and swaps
 * the list for one with those cuts. If the join is of another kind, or the list or a part cannot
 * be read, the arguments stay as they were.
 */
#include "PartJoin.h"

#include "ArgumentTranslator.h"
#include "LocalMedia/LocalInput.h"
#include "koCoreHD/ConcatData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace AVEncoder {

namespace {

double seconds(int64_t time, AVRational base)
{
    return double(time) * av_q2d(base);
}

// Seconds as the concat list reads them, to the microsecond.
std::string listSeconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// One quoted path of a list line from `at` on: '...' pieces and backslash-escaped characters, up to the line's end.
std::optional<std::string> unquoted(std::string_view text)
{
    // The list line 'it'\''s.mp4' is read as the piece "it", an escaped quote and the piece
    // "s.mp4", giving it's.mp4. A bare character outside quotes or a quote left open gives
    // nothing.
    std::string path;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\'') {
            const size_t close = text.find('\'', at + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            path += text.substr(at + 1, close - at - 1);
            at = close + 1;
        } else if (text[at] == '\\' && at + 1 < text.size()) {
            path += text[at + 1];
            at += 2;
        } else {
            return std::nullopt;
        }
    }
    return path;
}

// The place of the concat input's list in the arguments when they copy its sound into a container that lays its sound
// out end to end; nothing otherwise (another input, an encoded sound, no sound).
std::optional<size_t> endToEndJoinList(const std::vector<std::string>& arguments)
{
    std::optional<size_t> list;
    std::string format;
    std::string nextInputFormat;
    bool copiesSound = false;
    for (size_t i = 1; i + 1 < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-an")
            return std::nullopt;
        if (argument.size() < 2 || argument.front() != '-' || takesNoValue(argument))
            continue;
        if (argument == "-i") {
            // An input format counts only when it stands before the input. A second input, or a
            // first one not read as concat, ends the search.
            if (list || nextInputFormat != "concat")
                return std::nullopt;
            list = i + 1;
        } else if (argument == "-f") {
            (list ? format : nextInputFormat) = arguments[i + 1];
        } else if (list && isAudioCodecOption(argument)) {
            // A later sound encoder option overrides an earlier one.
            copiesSound = arguments[i + 1] == "copy";
        }
        ++i;
    }
    if (!list || !copiesSound)
        return std::nullopt;
    // Without a format option after the input, the container is guessed from the output's name,
    // the last argument.
    if (format.empty()) {
        const AVOutputFormat* guessed = av_guess_format(nullptr, arguments.back().c_str(), nullptr);
        format = guessed ? guessed->name : "";
    }
    return laysSoundEndToEnd(format) ? list : std::nullopt;
}

} // namespace

// Reads the part's packets to the end without decoding them. Gives nothing unless the part has
// both a picture and a sound stream, each with at least one timed packet.
std::optional<PartTimes> readPartTimes(const std::string& path)
{
    const LocalInput::Input input = LocalInput::open(path);
    if (!input)
        return std::nullopt;
    const int picture = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int sound = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (picture < 0 || sound < 0)
        return std::nullopt;
    PartTimes times;
    if (input->start_time != AV_NOPTS_VALUE)
        times.start = seconds(input->start_time, AV_TIME_BASE_Q);
    bool pictureSeen = false;
    double soundEnd = 0;
    AVPacket* packet = av_packet_alloc();
    while (packet && av_read_frame(input.get(), packet) >= 0) {
        const AVRational base = input->streams[packet->stream_index]->time_base;
        // Decoding time and showing time differ where pictures are stored out of showing order;
        // when a packet lacks one, the other stands in.
        const int64_t decoded = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        const int64_t shown = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (packet->stream_index == picture && decoded != AV_NOPTS_VALUE) {
            // A picture without a length of its own lasts a frame of the stream's rate.
            const AVRational rate = input->streams[picture]->avg_frame_rate;
            // With no packet length and a rate of 25/1, the picture ends 0.04 seconds after it is
            // shown.
            const double end = seconds(shown, base)
                + (packet->duration > 0 || rate.num <= 0 ? seconds(packet->duration, base) : av_q2d(av_inv_q(rate)));
            // The largest values are kept because the last packet read need not hold the latest
            // time. The first picture sets them outright, so times below zero are kept too.
            times.lastPictureDecoded
                = pictureSeen ? std::max(times.lastPictureDecoded, seconds(decoded, base)) : seconds(decoded, base);
            times.pictureEnd = pictureSeen ? std::max(times.pictureEnd, end) : end;
            pictureSeen = true;
        } else if (packet->stream_index == sound && shown != AV_NOPTS_VALUE) {
            times.soundFrames.push_back(seconds(shown, base));
            soundEnd = seconds(shown + packet->duration, base);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    if (!pictureSeen || times.soundFrames.empty())
        return std::nullopt;
    // The end of the last frame closes the list: n frames give n + 1 entries, and entry k is where
    // the first k frames end.
    times.soundFrames.push_back(soundEnd);
    return times;
}

// Chooses per part the count of sound frames that brings the whole sound so far closest to the
// whole picture so far, so one part's rounding is evened out in the next. Take two parts with 1
// second of pictures, sound frames at 0, 0.3, 0.6 and 0.9 ending at 1.2, and the last picture
// decoded at 0.5. The first keeps 3 frames (0.9 against 1.0), the second all 4 (2.1 against 2.0).
// Each part needs at least one entry in soundFrames.
std::vector<PartCut> partCuts(const std::vector<PartTimes>& parts)
{
    std::vector<PartCut> cuts;
    double pictures = 0;
    double sound = 0;
    for (const PartTimes& part : parts) {
        pictures += part.pictureEnd - part.start;
        const std::vector<double>& frames = part.soundFrames;
        const size_t count = frames.size() - 1;
        // Every frame that the reader meets before the last picture is read with it.
        size_t kept
            = size_t(std::upper_bound(frames.begin(), frames.end() - 1, part.lastPictureDecoded) - frames.begin());
        // The distance in seconds between total sound and total pictures if this part kept
        // `frameCount` frames.
        const auto missing
            = [&](size_t frameCount) { return std::abs(sound + frames[frameCount] - frames.front() - pictures); };
        for (size_t more = kept + 1; more <= count; ++more) {
            if (missing(more) < missing(kept))
                kept = more;
        }
        PartCut cut { part.pictureEnd - part.start, std::nullopt };
        // The cut falls midway between the last packet to keep and the first frame to drop, so
        // rounding to microseconds does not move it across either. With 3 frames kept in the
        // example, that is (0.6 + 0.9) / 2 = 0.75. A part that keeps all its sound needs no cut.
        if (kept < count)
            cut.outpoint = (std::max(part.lastPictureDecoded, kept > 0 ? frames[kept - 1] : 0.0) + frames[kept]) / 2;
        sound += frames[kept] - frames.front();
        cuts.push_back(cut);
    }
    return cuts;
}

// Accepts nothing but file lines and empty ones. Any other directive refuses the whole list, since
// cutList writes a new one from the paths alone and would lose it.
std::optional<std::vector<std::string>> listedFiles(const std::string& list)
{
    std::vector<std::string> files;
    std::istringstream lines(list);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        constexpr std::string_view head = "file ";
        if (!line.starts_with(head))
            return std::nullopt;
        const std::optional<std::string> path = unquoted(std::string_view(line).substr(head.size()));
        if (!path)
            return std::nullopt;
        files.push_back(*path);
    }
    return files;
}

std::string cutList(const std::vector<std::string>& files, const std::vector<PartCut>& cuts)
{
    std::string list;
    for (size_t i = 0; i < files.size() && i < cuts.size(); ++i) {
        list += KoCoreHD::concatEntry(files[i]);
        // The reader meets the part's packets in the order of their decoding times, as the cut counts them, not
        // in the order the part's writer laid them out.
        list += "option fflags +sortdts\n";
        // The stated length makes the next part start where this part's pictures end, whatever its
        // sound lasts.
        list += "duration " + listSeconds(cuts[i].seconds) + "\n";
        if (cuts[i].outpoint)
            list += "outpoint " + listSeconds(*cuts[i].outpoint) + "\n";
    }
    return list;
}

void cutPartsToTheirPictures(std::vector<std::string>& arguments, const std::string& workingFolder)
{
    const std::optional<size_t> listAt = endToEndJoinList(arguments);
    if (!listAt)
        return;
    // A list path that is already absolute replaces the working folder in this join.
    const std::filesystem::path listPath = std::filesystem::path(workingFolder) / arguments[*listAt];
    std::ifstream file(listPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::optional<std::vector<std::string>> files = listedFiles(text.str());
    if (!file || !files || files->empty())
        return;
    std::vector<PartTimes> parts;
    for (std::string& path : *files) {
        // The reader takes a part's relative name from the list's folder.
        path = (listPath.parent_path() / path).string();
        // One part that cannot be timed gives up the whole change, because the running totals need
        // every part.
        std::optional<PartTimes> times = readPartTimes(path);
        if (!times)
            return;
        parts.push_back(std::move(*times));
    }
    // The list is replaced before the insertion, which moves its index on by two. The new option
    // goes in front of "-i" so that it applies to the concat input.
    arguments[*listAt] = KoCoreHD::concatData(cutList(*files, partCuts(parts)));
    arguments.insert(arguments.begin() + std::ptrdiff_t(*listAt) - 1, { "-protocol_whitelist", "file,data" });
}

} // namespace AVEncoder
