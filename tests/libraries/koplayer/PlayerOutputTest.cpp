/*
 * Feeds single lines of player output to the parser and checks the kind, number and text it makes
 * of each. A table holds the accepted forms next to near misses, which must come back as Other
 * with no number or text, so that a caller never acts on half a line.
 */
#include "koplayer/PlayerOutput.h"

#include <gtest/gtest.h>

using KoPlayer::PlayerLine;
using Kind = KoPlayer::PlayerLine::Kind;

TEST(PlayerOutput, ReadsTheLinesThePlayerAnswers)
{
    struct Case {
        const char* line;
        int title;
        Kind kind;
        int number;
        const char* text;
    };
    // Fractions are cut, not rounded: 5.9 gives 5 and 19.07 gives 19. The start time alone is in
    // milliseconds, so 1.433 gives 1433, and 9999999 seconds would be 9999999000, too large for a
    // 32-bit int. In a status line only the last percentage is the cache fill; when it is missing,
    // the earlier ones must not be taken for it.
    const Case cases[] = {
        { "ID_LENGTH=10.00", 0, Kind::Length, 10, "" },
        { "ID_DVD_TITLE_2_LENGTH=12.000", 2, Kind::Length, 12, "" },
        { "ID_DVD_TITLE_1_LENGTH=1.000", 2, Kind::Other, 0, "" }, // another title's length
        { "ID_VIDEO_WIDTH=320", 0, Kind::Width, 320, "" },
        { "ID_VIDEO_HEIGHT=240", 0, Kind::Height, 240, "" },
        { "ID_START_TIME=10.00", 0, Kind::StartTime, 10000, "" },
        { "ID_START_TIME=1.433", 0, Kind::StartTime, 1433, "" },
        { "ID_START_TIME=9999999.00", 0, Kind::Other, 0, "" },
        { "Starting playback...", 0, Kind::Started, 0, "" },
        { "ANS_TIME_POSITION=5.9", 0, Kind::Position, 5, "" },
        { "ANS_TIME_POSITION=nan", 0, Kind::Other, 0, "" },
        { "Cache fill: 19.07% (1600000 bytes)", 0, Kind::CacheFill, 19, "" },
        { "A:   1.2 V:   1.2 A-V:  0.000 ct:  0.000  30/ 30  2%  1%  0.4% 0 0 47%", 0, Kind::CacheFill, 47, "" },
        { "A:   1.2 V:   1.2 A-V:  0.000 ct:  0.000  30/ 30  2%  1%  0.4% 0 0 ", 0, Kind::Other, 0, "" },
        { "A:   0.1 V:   0.0 A-V:  0.028 ct: -0.000   2/  2 ??% ??% ??,?% 0 0 83% \x1b[J", 0, Kind::CacheFill, 83, "" },
        { "A:   0.1 V:   0.0 A-V:  0.028 ct: -0.000   2/  2 ??% ??% ??,?% 0 0 \x1b[J", 0, Kind::Other, 0, "" },
        { "*** screenshot 'shot0003.png' ***", 0, Kind::Screenshot, 0, "shot0003.png" },
        { "*** screenshot '' ***", 0, Kind::Other, 0, "" },
        { "ID_LENGTH=-4", 0, Kind::Other, 0, "" },
    };
    for (const Case& c : cases) {
        const PlayerLine parsed = KoPlayer::parsePlayerLine(c.line, c.title);
        EXPECT_EQ(parsed.kind, c.kind) << c.line;
        EXPECT_EQ(parsed.number, c.number) << c.line;
        EXPECT_EQ(parsed.text, c.text) << c.line;
    }
}
