/*
 * Checks the arithmetic behind a job's progress figures with tables of cases: seconds elapsed,
 * percent, time left, the position in a two-pass job and the phases of a merge. The functions get
 * plain numbers, so a clock at its wrap or ten hours of media can be tried without an engine or
 * any waiting. The tables build on one another: time left starts from the elapsed seconds, and the
 * figures of a phase combine both with its share of the bar.
 */
#include "jobs/ProgressRule.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ProgressRule;

namespace {

constexpr uint32_t MostSeconds = std::numeric_limits<uint32_t>::max();
// A span is the percent where a phase starts and the width it fills. Members and join of a pair
// make up 100 together, so a join at a third on 90 and 10 stands at 90 + 3 = 93.
constexpr Span FfmpegMembers { 0, 90 };
constexpr Span FfmpegJoin { 90, 10 };
constexpr Span MencoderMembers { 0, 70 };
constexpr Span MencoderJoin { 70, 30 };

} // namespace

TEST(ProgressRule, ElapsedSecondsIsTheDistanceOnTheTickAcrossItsWrap)
{
    struct Case {
        const char* name;
        uint32_t start;
        uint32_t now;
        uint32_t elapsed;
    };
    // The expected values are those of unsigned 32-bit subtraction: from 0xFFFFFFF0 to 0x10 is
    // 0x20, or 32 seconds. The last start, 5000 - 10000, wraps to a huge value, and the distance
    // still comes out as 10000.
    const Case cases[] = {
        { "same second", 500, 500, 0 },
        { "forward", 500, 540, 40 },
        { "start just below the wrap", 0xFFFFFFF0u, 0x10u, 0x20u },
        { "clock at 0", 0xFFFFFFFFu, 0, 1 },
        { "start and clock at 0", 0, 0, 0 },
        { "ten thousand seconds back from a young clock", 5000u - 10000u, 5000, 10000 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(elapsedSeconds(c.start, c.now), c.elapsed) << c.name;
}

TEST(ProgressRule, TimeLeftAndPercentOfEachKindOfJob)
{
    struct Case {
        const char* name;
        Span span;
        uint32_t start;
        uint32_t now;
        int64_t done;
        uint32_t total;
        std::optional<int32_t> percent;
        uint32_t remaining;
    };
    // Time left is the elapsed time multiplied by the share of the bar still open and divided by
    // the share filled, cut to whole seconds. Members on 70 at half fill 35 percent in 40 s, so 40
    // * 65 / 35 gives 74. With no total, nothing done or a negative position it is 0. One second
    // of 36000 done after a day would give more than 32 bits hold, so the largest value stands in.
    const Case cases[] = {
        // One phase: 40 s did half of 300 s.
        { "one phase at half", WholeBar, 100, 140, 150, 300, 50, 40 },
        { "one phase across the wrap", WholeBar, 0xFFFFFFF0u, 0x18u, 150, 300, 50, 40 },
        { "clock at 0", WholeBar, 0xFFFFFFD8u, 0, 150, 300, 50, 40 },
        { "nothing done yet", WholeBar, 100, 140, 0, 300, 0, 0 },
        { "total of 0", WholeBar, 100, 140, 150, 0, std::nullopt, 0 },
        { "total and position of 0", WholeBar, 100, 140, 0, 0, std::nullopt, 0 },
        { "position past the total", WholeBar, 100, 140, 310, 300, 103, 0 },
        { "position at the total", WholeBar, 100, 140, 300, 300, 100, 0 },
        { "negative position", WholeBar, 100, 140, -20, 300, -6, 0 },
        { "percent cut toward zero", WholeBar, 100, 107, 57, 100, 57, 5 },
        // A merge's members: the time left is that of the whole job, join included.
        { "members on 90", FfmpegMembers, 100, 140, 150, 300, 45, 48 },
        { "members on 70", MencoderMembers, 100, 140, 150, 300, 35, 74 },
        { "ten hours of media", MencoderMembers, 5000u - 10000u, 5000, 18000, 36000, 35, 18571 },
        { "ten hours, a second done after a day", MencoderMembers, 0, 86400, 1, 36000, 0, MostSeconds },
        // The join counts from its own start and fills the rest of the bar.
        { "join at a third on 90", FfmpegJoin, 1000, 1020, 100, 300, 93, 40 },
        { "join at half on 70", MencoderJoin, 1000, 1020, 50, 100, 85, 20 },
        { "join not started", MencoderJoin, 1000, 1020, 0, 100, 70, 0 },
        // Copies by sectors: a DVD's 2,295,104 sectors after an hour.
        { "copy by sectors", WholeBar, 0, 3600, 573776, 2295104, 25, 10800 },
        // A title copied by whole percents: 30 percent in 90 s.
        { "copy by percent", WholeBar, 10, 100, 30, 100, 30, 210 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(percent(c.span, c.done, c.total), c.percent);
        EXPECT_EQ(remainingSeconds(c.span, elapsedSeconds(c.start, c.now), c.done, c.total), c.remaining);
    }
}

TEST(ProgressRule, APercentFarPastASmallTotalStaysInTheRecordsRange)
{
    // Times 100, both positions leave the 32-bit range; the percent is held at the nearer limit
    // instead of wrapping round.
    EXPECT_EQ(percent(WholeBar, std::numeric_limits<int32_t>::max(), 1), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(percent(WholeBar, std::numeric_limits<int32_t>::min(), 1), std::numeric_limits<int32_t>::min());
}

TEST(ProgressRule, TwoPassesCountEachPassAsHalfOfTheWork)
{
    struct Case {
        int32_t pass;
        int32_t position;
        int32_t passSeconds;
        int64_t counted;
    };
    // The first pass counts half its position, cut down: 51 gives 25. The second adds a full pass
    // before halving: (100 + 50) / 2 is 75. In the last case the sum no longer fits 32 signed
    // bits, though its half does.
    const Case cases[] = {
        { 1, 0, 100, 0 },
        { 1, 51, 100, 25 },
        { 2, 0, 100, 50 },
        { 2, 50, 100, 75 },
        { 2, 100, 100, 100 },
        // Ten hours in both passes do not overflow.
        { 2, 36000, 36000, 36000 },
        { 2, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
            std::numeric_limits<int32_t>::max() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(twoPassPosition(c.pass, c.position, c.passSeconds), c.counted)
            << "pass " << c.pass << " at " << c.position;
}

TEST(ProgressRule, EachPhaseOfAJobFillsItsPartOfTheBar)
{
    // The single runs get these shares too, yet half of one reads 50 percent and not 35: the
    // shares count for two-phase jobs alone.
    constexpr MergeShares Shares { MencoderMembers, MencoderJoin };
    struct Case {
        const char* name;
        PhaseState state;
        std::optional<int32_t> percent;
        std::optional<uint32_t> remaining;
        uint32_t joinStart;
    };
    // Positions 150 for the running run and 60 for the join tell which of them a phase counts.
    const Case cases[] = {
        { "single run at half",
            { .position = 150, .joinPosition = 60, .totalSeconds = 300, .startSeconds = 100, .now = 140 }, 50, 40, 0 },
        { "single run without a total", { .position = 150, .startSeconds = 100, .now = 140 }, std::nullopt, 0, 0 },
        { "single run keeps a join start it never uses",
            { .position = 150, .totalSeconds = 300, .startSeconds = 100, .joinStartSeconds = 7, .now = 140 }, 50, 40,
            7 },
        { "members count the titles done before the running one",
            { .twoPhase = true,
                .position = 50,
                .joinPosition = 60,
                .doneSeconds = 100,
                .totalSeconds = 300,
                .startSeconds = 100,
                .joinStartSeconds = 120,
                .now = 140 },
            35, 74, 140 },
        { "members without a total still move the join start",
            { .twoPhase = true, .position = 50, .startSeconds = 100, .now = 140 }, std::nullopt, 0, 140 },
        { "join's first poll starts its clock",
            { .twoPhase = true,
                .joining = true,
                .position = 150,
                .joinPosition = 60,
                .totalSeconds = 120,
                .startSeconds = 100,
                .now = 1000 },
            85, 0, 1000 },
        { "join counts its own position from its own start",
            { .twoPhase = true,
                .joining = true,
                .position = 150,
                .joinPosition = 60,
                .totalSeconds = 120,
                .startSeconds = 100,
                .joinStartSeconds = 1000,
                .now = 1020 },
            85, 20, 1000 },
        { "join without a total changes nothing",
            { .twoPhase = true,
                .joining = true,
                .position = 150,
                .joinPosition = 60,
                .startSeconds = 100,
                .joinStartSeconds = 1000,
                .now = 1020 },
            std::nullopt, std::nullopt, 1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhaseProgress progress = phaseProgress(c.state, Shares);
        EXPECT_EQ(progress.percent, c.percent);
        EXPECT_EQ(progress.remainingSeconds, c.remaining);
        // This value carries over from poll to poll. While members run it moves along with the
        // clock, the join's first poll sets it to 1000, and at 1020 that same 1000 gives 20 s
        // elapsed and, at half, 20 s left.
        EXPECT_EQ(progress.joinStartSeconds, c.joinStart);
    }
}
