#include "PictureHolds.h"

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

double heldSeconds(const std::vector<Interval>& holds)
{
    double seconds = 0;
    for (const Interval& hold : holds)
        seconds += hold.end - hold.start;
    return seconds;
}

namespace {

// ffmpeg hands a copied stream's filter the packets in the clock its writer times them in, but names the reader's
// as the filter's time base (TB), so a shift is written in the writer's ticks: 90,000 a second for the MPEG
// writers, and for the QuickTime family the 16,000 it counts for a Matroska picture by itself, told so that a held
// output joins others of its kind. AVI's clock, a frame, is the one TB names. An MPEG writer that waits for an
// encoder hands the packets in the reader's clock instead, which it does not tell.
constexpr double QuickTimeTicks = 16000;
const std::map<std::string, double> WriterTicks
    = { { "dvd", 90000 }, { "mpeg", 90000 }, { "mpegts", 90000 }, { "mp4", QuickTimeTicks }, { "mov", QuickTimeTicks },
          { "ipod", QuickTimeTicks }, { "3gp", QuickTimeTicks }, { "psp", QuickTimeTicks } };
const std::set<std::string> QuickTime = { "mp4", "mov", "ipod", "3gp", "psp" };

} // namespace

bool writerHoldsPictures(const std::string& container, bool everyStreamCopied)
{
    return container == "avi" || QuickTime.contains(container)
        || (WriterTicks.contains(container) && everyStreamCopied);
}

PictureHoldShift pictureHoldShift(const std::vector<Interval>& holds, double frame, const std::string& container,
    bool byPresentation, std::optional<double> length)
{
    const auto ticks = WriterTicks.find(container);
    // "STAMP >= seconds", in the writer's clock (`base`: the time base's name where it is the one named).
    const auto from = [&](const std::string& stamp, const std::string& base, double seconds) {
        char term[64];
        if (ticks != WriterTicks.end())
            std::snprintf(term, sizeof term, "\\,%lld)", std::llround(seconds * ticks->second));
        else
            std::snprintf(term, sizeof term, "*%s\\,%.3f)", base.c_str(), seconds);
        return "gte(" + stamp + term;
    };
    const auto moved = [&](const std::string& stamp) {
        std::string expression = stamp;
        for (const Interval& hold : holds) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.3f/TB", hold.end - hold.start);
            const std::string by = ticks != WriterTicks.end()
                ? std::to_string(std::llround((hold.end - hold.start) * ticks->second))
                : std::string(seconds);
            expression += "+" + from(stamp, "TB", hold.start - frame / 2) + "*" + by;
        }
        return expression;
    };
    PictureHoldShift shift;
    if (length && !holds.empty())
        shift.filter = "noise=drop=" + from("pts", "tb", *length - frame / 2) + ",";
    shift.filter += byPresentation ? "setts=ts=" + moved("PTS") : "setts=pts=" + moved("PTS") + ":dts=" + moved("DTS");
    if (!holds.empty() && QuickTime.contains(container))
        shift.writerOptions = { "-video_track_timescale", std::to_string(int(QuickTimeTicks)) };
    return shift;
}

} // namespace KoCoreHD
