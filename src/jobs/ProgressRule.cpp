/*
 * Turns an engine's counters into a percent and a time left. phaseProgress picks the span,
 * position and start time that fit the job's phase and hands them to percent and remainingSeconds.
 * Nothing is kept between calls, so the caller has to pass the returned joinStartSeconds back in
 * the next PhaseState.
 */
#include "jobs/ProgressRule.h"

#include <algorithm>
#include <limits>

namespace ProgressRule {

uint32_t elapsedSeconds(uint32_t start, uint32_t now)
{
    // Unsigned arithmetic is modular: a start just below the wrap and a clock just past it are close.
    return now - start;
}

std::optional<int32_t> percent(Span span, int64_t done, uint32_t total)
{
    if (total == 0)
        return std::nullopt;
    // Multiplying before dividing keeps the fraction: span {80, 20} with 30 of 60 done gives 80 +
    // 600 / 60 = 90, where 30 / 60 first would give 0.
    const int64_t value = span.from + span.width * done / int64_t(total);
    return int32_t(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t remainingSeconds(Span span, uint32_t elapsed, int64_t done, uint32_t total)
{
    if (done <= 0 || done > int64_t(total) || span.width <= 0 || span.from < 0 || span.from + span.width > 100)
        return 0;
    // elapsed × total fits 64 bits; the share's factor goes to quotient and remainder apart, so that the
    // sums of a long disc polled after hours of work stay exact.
    constexpr uint64_t most = std::numeric_limits<uint32_t>::max();
    const uint64_t numerator = uint64_t(elapsed) * total;
    const uint64_t denominator = uint64_t(done) * uint64_t(span.width);
    const uint64_t left = uint64_t(100 - span.from);
    const uint64_t quotient = numerator / denominator;
    // left is at least 1 here, so the result would pass the cap even after elapsed is taken off;
    // up to this bound quotient × left cannot overflow.
    if (quotient > 2 * most)
        return uint32_t(most);
    const uint64_t whole = quotient * left + numerator % denominator * left / denominator;
    // whole is never below elapsed, since done ≤ total and width ≤ left. On the whole bar, 60
    // seconds for 30 of 120 give quotient 2 and remainder 1200, so 200 + 40 - 60 = 180.
    return uint32_t(std::min(whole - elapsed, most));
}

int64_t twoPassPosition(int32_t pass, int32_t position, int32_t passSeconds)
{
    // With passes of 100 seconds, position 40 counts as 20 in pass 1 and as 70 in pass 2.
    return pass == 1 ? position / 2 : (int64_t(position) + passSeconds) / 2;
}

PhaseProgress phaseProgress(const PhaseState& state, const MergeShares& shares)
{
    PhaseProgress result;
    result.joinStartSeconds = state.joinStartSeconds;
    if (!state.twoPhase) {
        result.percent = percent(WholeBar, state.position, state.totalSeconds);
        result.remainingSeconds = remainingSeconds(
            WholeBar, elapsedSeconds(state.startSeconds, state.now), state.position, state.totalSeconds);
    } else if (!state.joining) {
        const int64_t done = int64_t(state.doneSeconds) + state.position;
        result.percent = percent(shares.members, done, state.totalSeconds);
        result.remainingSeconds
            = remainingSeconds(shares.members, elapsedSeconds(state.startSeconds, state.now), done, state.totalSeconds);
        result.joinStartSeconds = state.now;
    } else if (state.totalSeconds != 0) {
        if (result.joinStartSeconds == 0)
            result.joinStartSeconds = state.now;
        result.percent = percent(shares.join, state.joinPosition, state.totalSeconds);
        result.remainingSeconds = remainingSeconds(
            shares.join, elapsedSeconds(result.joinStartSeconds, state.now), state.joinPosition, state.totalSeconds);
    }
    return result;
}

} // namespace ProgressRule
