/*
 * Builds the ffmpeg filter text that puts gaps right, one way for a sound being encoded and one
 * for a sound copied packet by packet. Both read each gap's place in the sound as written, before
 * any gap is applied, so no gap's `at` has to allow for the gaps before it.
 */
#include "SilenceFilters.h"

#include "OutputLength.h"
#include "TextParts.h"

#include <algorithm>
#include <cmath>

namespace KoCoreHD {

namespace {

// The clock of the MPEG program and transport streams: their writers time every packet in its ticks.
constexpr double MpegClockTicks = 90000;

std::string milliseconds(double seconds)
{
    return std::to_string(std::lround(seconds * 1000));
}

} // namespace

std::string silenceFilters(const std::vector<SoundGap>& gaps, const std::string& length)
{
    const auto delay = [](double seconds) { return "adelay=delays=" + milliseconds(seconds) + ":all=1"; };
    std::string filters;
    // `gaps` must hold at least one gap, since its first is read on either path.
    if (gaps.size() == 1 && gaps.front().at == 0) {
        const double seconds = gaps.front().seconds;
        filters = seconds > 0 ? delay(seconds) : "atrim=start=" + filterSeconds(-seconds) + ",asetpts=PTS-STARTPTS";
    } else {
        std::vector<SoundGap> stretches = gaps; // each from its `at` to the next one's, after its silence
        // An empty gap at 0 stands for the sound before the first real one. A single gap of 2 s at
        // 10 s thus gives two stretches, 0 to 10 and 10 to the end, the second delayed by 2000 ms.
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
            // A stretch keeps its old times after the cut, so they restart at zero before the
            // delay and the joining.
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
    // Cut after the joining, so the length counts the silence put in.
    if (plainSeconds(length))
        filters += ",atrim=end=" + length;
    return filters;
}

std::string silenceShift(const std::vector<SoundGap>& gaps, std::optional<double> end)
{
    const auto ticks = [](double seconds) { return std::to_string(std::llround(seconds * MpegClockTicks)); };
    std::vector<std::string> dropped;
    std::string shift = "setts=ts=TS";
    for (const SoundGap& gap : gaps) {
        // The terms add up: a packet takes the shift of each gap at or before its own unmoved
        // time. Half a second of silence at 1 s adds 45000 ticks from tick 90000 on.
        shift += "+gte(TS\\," + ticks(gap.at) + ")*" + ticks(gap.seconds);
        if (gap.seconds < 0 && gap.at > 0)
            dropped.push_back("gte(pts\\," + ticks(gap.at) + ")*lt(pts\\," + ticks(gap.at - gap.seconds) + ")");
    }
    // Dropping comes before `setts` because its bounds are in unmoved times; the drop at `end`
    // follows it, to compare moved ones.
    if (!dropped.empty())
        shift = "noise=drop=" + join(dropped, '+') + "," + shift;
    return end ? shift + ",noise=drop=gte(pts\\," + ticks(*end) + ")" : shift;
}

} // namespace KoCoreHD
