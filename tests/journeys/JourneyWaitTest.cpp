// The journeys' wait that follows the work it waits for: it lasts while the work moves on to looks it has not
// shown, and ends when the work stops or only goes round, as a preview played over and over does.

#include "support/JourneyProgram.h"
#include "support/TestSupport.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// The wait's stall, and the looks it takes at most in that time (one a poll of 50 ms), with room to spare; a
// busy machine takes fewer.
constexpr int StallMs = 500;
int looksWithinAStall()
{
    return TestSupport::scaledTimeout(StallMs) / 50 * 4 + 20;
}

} // namespace

TEST(JourneyWait, WorkThatMovesOnIsWaitedForUntilTheConditionHolds)
{
    int looks = 0;
    EXPECT_TRUE(JourneyProgram::waitWhileProgressing(
        [&] { return looks >= 40; }, [&] { return QByteArray::number(looks++); }, StallMs));
}

TEST(JourneyWait, WorkThatOnlyGoesRoundEndsTheWait)
{
    // A clock of three looks shown over and over: the guard ends a wait that would follow it for good.
    const int guard = looksWithinAStall();
    int looks = 0;
    const bool held = JourneyProgram::waitWhileProgressing(
        [&] { return looks >= guard; }, [&] { return QByteArray::number(looks++ % 3); }, StallMs);
    EXPECT_FALSE(held) << "the wait followed the clock round " << looks / 3 << " times";
}

TEST(JourneyWait, WorkThatStopsEndsTheWait)
{
    EXPECT_FALSE(
        JourneyProgram::waitWhileProgressing([] { return false; }, [] { return QByteArray("00:00:07"); }, StallMs));
}
