/*
 * Feeds a program's output line by line to ProgramLines and records what its two receivers get.
 * Lines gathered by take are given out by handOn: the log lines joined into one block, and the
 * last status line as one sample. Which lines count as status depends on the format chosen at
 * construction, mencoder's unless ffmpeg's is asked for.
 */
#include "koCoreHD/ProgramLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KoCoreHD::ProgramLines;
using KoCoreHD::ProgressSample;

namespace {

struct Handed {
    std::vector<std::string> blocks;
    std::vector<ProgressSample> progress;
};

} // namespace

// Each log line ends in a newline within its block, an empty line too. Status lines between two
// warnings vanish from the log, and the position at 1 s gives way to the one at 2 s.
TEST(KoCoreProgramLines, EachReadGivesOneLogBlockAndItsLastStatus)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> blocks;
        std::vector<ProgressSample> progress;
    };
    const Case cases[] = {
        { "log lines only", { "MEncoder", "", "[dvd @ 0x1]buffer underflow" },
            { "MEncoder\n\n[dvd @ 0x1]buffer underflow\n" }, {} },
        { "status lines only", { "Pos:   1.0s     25f ( 1%)  5.00fps", "Pos:   2.0s     50f ( 2%) 10.00fps" }, {},
            { { 2, 50, 10 } } },
        { "both, the log kept in order",
            { "Pos:   1.0s     25f ( 1%)", "warning 1", "Pos:   2.0s     50f ( 2%)", "warning 2" },
            { "warning 1\nwarning 2\n" }, { { 2, 50, 0 } } },
        // A status line that cannot be read is still no log line; the position waits for the next read.
        { "last status unreadable", { "Pos:   2.0s     50f ( 2%)", "Pos: garbled" }, {}, {} },
        { "nothing read", {}, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handed handed;
        // Both receivers write to handed by reference, so it has to be declared before lines and
        // outlive it.
        ProgramLines lines([&](const ProgressSample& sample) { handed.progress.push_back(sample); },
            [&](const std::string& block) { handed.blocks.push_back(block); });
        for (const std::string& line : c.lines)
            lines.take(line);
        lines.handOn();
        EXPECT_EQ(handed.blocks, c.blocks);
        EXPECT_EQ(handed.progress, c.progress);
        // What was handed on is not handed again.
        lines.handOn();
        // A second call with no new lines must add neither an empty block nor the old sample
        // again.
        EXPECT_EQ(handed.blocks.size(), c.blocks.size());
        EXPECT_EQ(handed.progress.size(), c.progress.size());
    }
}

// With no receiver, a "Pos:" line is still recognised and kept out of the log. ffmpeg's line goes
// into it, being no status in mencoder's format.
TEST(KoCoreProgramLines, WithoutAProgressReceiverStatusLinesAreDropped)
{
    std::vector<std::string> blocks;
    ProgramLines lines(nullptr, [&](const std::string& block) { blocks.push_back(block); });
    lines.take("frame=   25 fps=0.0");
    lines.take("Pos:   1.0s     25f ( 1%)");
    lines.handOn();
    EXPECT_EQ(blocks, std::vector<std::string> { "frame=   25 fps=0.0\n" });
}

// The roles are swapped here: "Pos:" is now log text, and time=00:00:02.00 gives the 2 s.
TEST(KoCoreProgramLines, FfmpegsStatusLinesTellTheProgressWhenAskedFor)
{
    std::vector<std::string> blocks;
    std::vector<ProgressSample> progress;
    ProgramLines lines([&](const ProgressSample& sample) { progress.push_back(sample); },
        [&](const std::string& block) { blocks.push_back(block); }, KoCoreHD::FfmpegStatus);
    lines.take("frame=   25 fps=0.0 q=-1.0 size=  256kB time=00:00:01.00");
    lines.take("Pos:   1.0s     25f ( 1%)");
    lines.take("frame=   50 fps=50 q=-1.0 size=  512kB time=00:00:02.00");
    lines.handOn();
    EXPECT_EQ(blocks, std::vector<std::string> { "Pos:   1.0s     25f ( 1%)\n" });
    EXPECT_EQ(progress, (std::vector<ProgressSample> { { 2, 50, 50 } }));
}
