#include "PictureHolds.h"

#include "TextParts.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace KoCoreHD {

double heldTime(double seconds, const std::vector<Interval>& holds, double frame)
{
    double held = seconds;
    for (const Interval& hold : holds) {
        if (seconds >= hold.start - frame / 2)
            held += hold.end - hold.start;
    }
    return held;
}

std::vector<Interval> heldPieces(const std::vector<Interval>& pieces, const std::vector<Interval>& holds, double frame)
{
    std::vector<Interval> held;
    for (const Interval& piece : pieces) {
        const double moved = heldTime(piece.start, holds, frame) - piece.start;
        held.push_back({ piece.start + moved, piece.end + moved });
    }
    return held;
}

std::vector<Interval> holdsWithin(
    const std::vector<Interval>& holds, double origin, std::optional<double> end, double frame)
{
    std::vector<Interval> within;
    for (const Interval& hold : holds) {
        if (hold.start - frame / 2 > origin && (!end || hold.start < *end))
            within.push_back({ hold.start - origin, hold.end - origin });
    }
    return within;
}

std::vector<Interval> laterBy(const std::vector<Interval>& holds, double seconds)
{
    std::vector<Interval> later;
    for (const Interval& hold : holds)
        later.push_back({ hold.start + seconds, hold.end + seconds });
    return later;
}

double heldSeconds(const std::vector<Interval>& holds)
{
    double seconds = 0;
    for (const Interval& hold : holds)
        seconds += hold.end - hold.start;
    return seconds;
}

namespace {

// ffmpeg hands a copied picture's packets to its filters in the reader's clock, the Matroska intermediate's
// milliseconds, until its writer has written its header (which waits for every encoder of the output to start), and
// from then on in the writer's own clock unless a packet of the picture had come out of the filters before. Which
// one a run gets depends on how many pictures the intermediate brings before its first sound; the filter's time base
// (TB) names neither, and mencoder's Matroska writer gives a picture a duration only where a frame lasts whole
// milliseconds. A run keeps the clock it gets: setts hands a packet on only once the next one has come in, so the
// only packet that can come in the other clock is the first, which lies at the run's start in either. mencoder
// writes a packet a frame (harddup, -noskip), and the pictures' pace tells the clocks apart: from the first packet
// on, the packets come on by about a frame each, more than four frames of the reader's ticks only in a writer's
// clock, which counts at least 16 times as fast. The first packet, which has no pace yet, is taken in the writer's
// clock: a time of the reader's counted in it lies far earlier, so it moves only where it should.
// The MPEG writers count 90,000 a second; the QuickTime family is told the 16,000 it counts for a Matroska picture
// by itself, so that a held output joins others of its kind; ASF and FLV count milliseconds as the reader does.
// AVI's clock, a frame, is the one TB names.
constexpr double IntermediateTicks = 1000;
constexpr double QuickTimeTicks = 16000;
const std::map<std::string, double> WriterTicks = { { "dvd", 90000 }, { "mpeg", 90000 }, { "mpegts", 90000 },
    { "mp4", QuickTimeTicks }, { "mov", QuickTimeTicks }, { "ipod", QuickTimeTicks }, { "3gp", QuickTimeTicks },
    { "psp", QuickTimeTicks }, { "asf", IntermediateTicks }, { "flv", IntermediateTicks } };
const std::set<std::string> QuickTime = { "mp4", "mov", "ipod", "3gp", "psp" };

// The names a filter gives a packet's count from zero, its decoding time and the first packet's decoding time.
struct PacketNames {
    std::string count;
    std::string dts;
    std::string startDts;
};
const PacketNames SettsNames = { "N", "DTS", "STARTDTS" };
const PacketNames NoiseNames = { "n", "dts", "startdts" };

// The ticks a second of the clock a packet comes in, as an expression of the filter's names for it: pictures
// `frame` seconds apart come on by more than four of the reader's ticks a packet only in the writer's clock.
std::string packetTicks(double writerTicks, double frame, const PacketNames& names)
{
    char ticks[128];
    if (writerTicks == IntermediateTicks)
        std::snprintf(ticks, sizeof ticks, "%lld", std::llround(writerTicks));
    else
        std::snprintf(ticks, sizeof ticks, "if(gte(%s-%s\\,%s*%lld)\\,%lld\\,%lld)", names.dts.c_str(),
            names.startDts.c_str(), names.count.c_str(), std::llround(4 * frame * IntermediateTicks),
            std::llround(writerTicks), std::llround(IntermediateTicks));
    return ticks;
}

} // namespace

bool isQuickTimeWriter(const std::string& container)
{
    return QuickTime.contains(container);
}

bool writerHoldsPictures(const std::string& container)
{
    return container == "avi" || WriterTicks.contains(container);
}

PictureHoldShift pictureHoldShift(const std::vector<Interval>& holds, double frame, const std::string& container,
    bool byPresentation, std::optional<double> length)
{
    const auto ticks = WriterTicks.find(container);
    // "STAMP >= seconds", in the packet's clock (`base`: the time base's name where it is the one named; `names`:
    // the filter's names of the packet).
    const auto from = [&](const std::string& stamp, const std::string& base, const PacketNames& names, double seconds) {
        if (ticks != WriterTicks.end())
            return "gte(" + stamp + "\\," + filterSeconds(seconds) + "*" + packetTicks(ticks->second, frame, names)
                + ")";
        return "gte(" + stamp + "*" + base + "\\," + filterSeconds(seconds) + ")";
    };
    const auto moved = [&](const std::string& stamp) {
        std::string expression = stamp;
        for (const Interval& hold : holds) {
            const std::string seconds = filterSeconds(hold.end - hold.start);
            const std::string by = ticks != WriterTicks.end()
                ? seconds + "*" + packetTicks(ticks->second, frame, SettsNames)
                : seconds + "/TB";
            expression += "+" + from(stamp, "TB", SettsNames, hold.start - frame / 2) + "*" + by;
        }
        return expression;
    };
    PictureHoldShift shift;
    if (length && !holds.empty())
        shift.filter = "noise=drop=" + from("pts", "tb", NoiseNames, *length - frame / 2) + ",";
    shift.filter += byPresentation ? "setts=ts=" + moved("PTS") : "setts=pts=" + moved("PTS") + ":dts=" + moved("DTS");
    if (!holds.empty() && QuickTime.contains(container))
        shift.writerOptions = { "-video_track_timescale", std::to_string(int(QuickTimeTicks)) };
    return shift;
}

std::string pictureHoldFilter(const std::vector<Interval>& holds, double frame)
{
    std::string expression = "PTS";
    for (const Interval& hold : holds)
        expression += "+gte(T\\," + filterSeconds(hold.start - frame / 2) + ")*" + filterSeconds(hold.end - hold.start)
            + "/TB";
    return "setpts=" + expression;
}

} // namespace KoCoreHD
