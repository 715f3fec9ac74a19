#pragma once

#include <cstdint>
#include <optional>

// The rules by which the engines turn what they have done into the progress record's percent and time
// left. Pure functions of their arguments: the job reads its clock and counters, these do the sums.
namespace ProgressRule {

// Seconds from `start` to `now` on the 32-bit seconds tick, right also when the tick wrapped in between.
uint32_t elapsedSeconds(uint32_t start, uint32_t now);

// The part of the bar that one phase of a job fills: a single run fills all of it; a merge fills a first
// share with its members and the rest with the join.
struct Span {
    int32_t from = 0;
    int32_t width = 100;
};
constexpr Span WholeBar { 0, 100 };

// from + width × done / total, cut toward zero and kept inside the record's range; nothing without a total.
std::optional<int32_t> percent(Span span, int64_t done, uint32_t total);

// The seconds left until the bar is full, when `elapsed` seconds since the phase began did `done` of
// the phase's `total`: elapsed × total × (100 − from) / (done × width) − elapsed, cut toward zero. A first
// share thus estimates the whole job, the last share its own phase. 0 while nothing is done and once `done`
// passes `total`; at most the largest count the record holds.
uint32_t remainingSeconds(Span span, uint32_t elapsed, int64_t done, uint32_t total);

// The position a run of a two-pass conversion counts for: half of the first pass's position, and the
// first pass's length plus the second pass's position, halved.
int64_t twoPassPosition(int32_t pass, int32_t position, int32_t passSeconds);

// How a merge's bar is shared between its members and its join.
struct MergeShares {
    Span members;
    Span join;
};

// Where a job stands when its progress is polled.
struct PhaseState {
    bool twoPhase = false; // a merge: its members, then the join of their outputs
    bool joining = false; // a merge whose members have all run
    int64_t position = 0; // the running run's position as a member or a single run counts it
    int64_t joinPosition = 0; // the join's position
    uint32_t doneSeconds = 0; // the media length of the members already converted
    uint32_t totalSeconds = 0;
    uint32_t startSeconds = 0; // the job's start on the seconds tick
    uint32_t joinStartSeconds = 0; // the join's start on the seconds tick; 0 before it is known
    uint32_t now = 0;
};

// What a poll gives the progress record; an empty value leaves the record's value as it was.
struct PhaseProgress {
    std::optional<int32_t> percent;
    std::optional<uint32_t> remainingSeconds;
    // The join's start for the next poll: every poll of the members moves it on, so that the join's time
    // counts from the last poll before it.
    uint32_t joinStartSeconds = 0;
};

// The percent and time left of a single run over the whole bar, of a merge's members over their share
// (the time left then estimates the whole job) or of its join over the rest, timed from the join's start.
// A join without a total changes nothing.
PhaseProgress phaseProgress(const PhaseState& state, const MergeShares& shares);

} // namespace ProgressRule
