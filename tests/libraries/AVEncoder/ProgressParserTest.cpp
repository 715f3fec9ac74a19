/*
 * Feeds ffmpeg's key=value progress lines to the parser one by one and checks the samples it
 * gives. Values gather in the parser until a progress= line closes the block, and they stay for
 * the next block, so the order of lines matters and tests that feed lines use a parser of their
 * own.
 */
#include "AVEncoder/ProgressParser.h"

#include <gtest/gtest.h>

#include <vector>

using AVEncoder::ProgressParser;
using AVEncoder::ProgressSample;

namespace {

std::vector<ProgressSample> feedAll(ProgressParser& parser, const std::vector<const char*>& lines)
{
    std::vector<ProgressSample> samples;
    for (const char* line : lines) {
        if (const auto sample = parser.feed(line))
            samples.push_back(*sample);
    }
    return samples;
}

} // namespace

TEST(ProgressParser, EachBlockGivesFrameFpsAndWholeSeconds)
{
    ProgressParser parser;
    const auto samples = feedAll(parser,
        { "frame=12", "fps=24.50", "stream_0_0_q=28.0", "bitrate= 512.3kbits/s", "total_size=48", "out_time_us=1500000",
            "out_time_ms=1500000", "out_time=00:00:01.500000", "dup_frames=0", "drop_frames=0", "speed=1.02x",
            "progress=continue", "frame=80", "fps=25.00", "out_time_us=3200000", "out_time=00:00:03.200000",
            "progress=end" });
    ASSERT_EQ(samples.size(), 2u);
    // 1.5 s and 3.2 s are cut to whole seconds, 1 and 3; progress=end, not continue, sets the last
    // field.
    EXPECT_EQ(samples[0], (ProgressSample { 12, 24.5f, 1, false }));
    EXPECT_EQ(samples[1], (ProgressSample { 80, 25.0f, 3, true }));
}

TEST(ProgressParser, UnknownValuesKeepThePreviousBlocksAndStartTimesCountAsZero)
{
    ProgressParser parser;
    const auto samples = feedAll(parser,
        { "frame=0", "fps=0.00", "out_time_us=-23000", "out_time=-00:00:00.023000", "progress=continue", "frame=40",
            "fps=N/A", "out_time_us=N/A", "out_time=N/A", "progress=continue", "out_time=01:01:05.900000",
            "progress=continue" });
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0], (ProgressSample { 0, 0.0f, 0, false }));
    // N/A leaves the frame rate and the time of the block before; the frame count is new.
    EXPECT_EQ(samples[1], (ProgressSample { 40, 0.0f, 0, false }));
    // 01:01:05.9 is 3600 + 60 + 5 = 3665 s, with the fraction dropped.
    EXPECT_EQ(samples[2], (ProgressSample { 40, 0.0f, 3665, false }));
}

TEST(ProgressParser, LinesThatAreNoProgressAreIgnored)
{
    ProgressParser parser;
    EXPECT_TRUE(feedAll(parser, { "", "garbage", "frame=abc", "frame=", "fps=1.5x", "=5" }).empty());
    const auto samples = feedAll(parser, { "progress=continue" });
    ASSERT_EQ(samples.size(), 1u);
    // The bad lines left no trace: a block closed right after them still holds the default values.
    EXPECT_EQ(samples[0], (ProgressSample {}));
}

TEST(ProgressParser, ClockTexts)
{
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // parseClock wants all three parts and keeps sign and fraction: 01:02:03.5 is 3600 + 120 + 3.5
    // = 3723.5.
    const Case cases[] = {
        { "00:00:02.000000000", 2.0 },
        { "01:02:03.5", 3723.5 },
        { "-00:00:00.5", -0.5 },
        { "2.5", std::nullopt },
        { "00:xx:01", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AVEncoder::parseClock(c.text), c.seconds) << c.text;
}
