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

// ffmpeg times a copied picture's packets in the reader's clock, the Matroska intermediate's milliseconds, until its
// writer has written its header, which waits for every encoder of the output to start; when no packet of the
// picture came before the header, the writer's own clock from then on. Which one a run gets depends on the order in
// which the intermediate brings picture and sound and on how soon the sound's filters give their first frame, and
// the filter's time base (TB) names neither. A packet's duration, a frame in the clock it comes in, tells them
// apart: the writers' clocks count at least 16 times as fast. The MPEG writers count 90,000 a second; the
// QuickTime family is told the 16,000 it counts for a Matroska picture by itself, so that a held output joins
// others of its kind; ASF and FLV count milliseconds as the reader does. AVI's clock, a frame, is the one TB names.
constexpr double IntermediateTicks = 1000;
constexpr double QuickTimeTicks = 16000;
const std::map<std::string, double> WriterTicks = { { "dvd", 90000 }, { "mpeg", 90000 }, { "mpegts", 90000 },
    { "mp4", QuickTimeTicks }, { "mov", QuickTimeTicks }, { "ipod", QuickTimeTicks }, { "3gp", QuickTimeTicks },
    { "psp", QuickTimeTicks }, { "asf", IntermediateTicks }, { "flv", IntermediateTicks } };
const std::set<std::string> QuickTime = { "mp4", "mov", "ipod", "3gp", "psp" };

// The ticks a second of the clock a packet comes in, as an expression of its duration (`duration`: the name the
// filter gives it): a frame of `frame` seconds lasts more than four of the reader's ticks only in the writer's.
std::string packetTicks(double writerTicks, double frame, const std::string& duration)
{
    char ticks[96];
    if (writerTicks == IntermediateTicks)
        std::snprintf(ticks, sizeof ticks, "%lld", std::llround(writerTicks));
    else
        std::snprintf(ticks, sizeof ticks, "if(gt(%s\\,%lld)\\,%lld\\,%lld)", duration.c_str(),
            std::llround(4 * frame * IntermediateTicks), std::llround(writerTicks), std::llround(IntermediateTicks));
    return ticks;
}

} // namespace

bool writerHoldsPictures(const std::string& container, double frame)
{
    const auto ticks = WriterTicks.find(container);
    if (ticks == WriterTicks.end())
        return container == "avi";
    const double milliseconds = frame * IntermediateTicks;
    return ticks->second == IntermediateTicks || std::abs(milliseconds - std::round(milliseconds)) < 1e-6;
}

PictureHoldShift pictureHoldShift(const std::vector<Interval>& holds, double frame, const std::string& container,
    bool byPresentation, std::optional<double> length)
{
    const auto ticks = WriterTicks.find(container);
    // "STAMP >= seconds", in the packet's clock (`base`: the time base's name where it is the one named; `duration`:
    // the packet's duration's name).
    const auto from
        = [&](const std::string& stamp, const std::string& base, const std::string& duration, double seconds) {
              if (ticks != WriterTicks.end())
                  return "gte(" + stamp + "\\," + filterSeconds(seconds) + "*"
                      + packetTicks(ticks->second, frame, duration) + ")";
              return "gte(" + stamp + "*" + base + "\\," + filterSeconds(seconds) + ")";
          };
    const auto moved = [&](const std::string& stamp) {
        std::string expression = stamp;
        for (const Interval& hold : holds) {
            const std::string seconds = filterSeconds(hold.end - hold.start);
            const std::string by = ticks != WriterTicks.end()
                ? seconds + "*" + packetTicks(ticks->second, frame, "DURATION")
                : seconds + "/TB";
            expression += "+" + from(stamp, "TB", "DURATION", hold.start - frame / 2) + "*" + by;
        }
        return expression;
    };
    PictureHoldShift shift;
    if (length && !holds.empty())
        shift.filter = "noise=drop=" + from("pts", "tb", "duration", *length - frame / 2) + ",";
    shift.filter += byPresentation ? "setts=ts=" + moved("PTS") : "setts=pts=" + moved("PTS") + ":dts=" + moved("DTS");
    if (!holds.empty() && QuickTime.contains(container))
        shift.writerOptions = { "-video_track_timescale", std::to_string(int(QuickTimeTicks)) };
    return shift;
}

} // namespace KoCoreHD
