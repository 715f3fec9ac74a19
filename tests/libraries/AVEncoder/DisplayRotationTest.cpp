#include "AVEncoder/DisplayRotation.h"

extern "C" {
#include <libavutil/display.h>
}

#include <gtest/gtest.h>

#include <array>

namespace {

using Matrix = std::array<int32_t, 9>;

// A matrix as a container stores it for a picture to be shown turned clockwise by the angle, and mirrored.
Matrix stored(double clockwise, bool mirrored = false)
{
    Matrix matrix {};
    av_display_rotation_set(matrix.data(), clockwise);
    if (mirrored)
        av_display_matrix_flip(matrix.data(), 1, 0);
    return matrix;
}

} // namespace

// The probe and the snapshot both read this: the probe's sizes follow the turn, the snapshot turns the
// picture itself only where a turn is all the engine does.
TEST(DisplayTurn, ReadsTheEnginesQuarterTurnAndWhetherTurningAloneShowsIt)
{
    struct Case {
        const char* name;
        Matrix matrix;
        AVEncoder::DisplayTurn turn;
    };
    const Case cases[] = {
        { "upright", stored(0), { 0, true } },
        { "phone held upright", stored(90), { 90, true } },
        { "upside down", stored(180), { 180, true } },
        { "turned the other way", stored(-90), { 270, true } },
        { "within a degree of a quarter", stored(90.4), { 90, true } },
        { "just under a full turn", stored(359.6), { 0, true } },
        { "an angle the engine turns within the picture", stored(45), { 0, false } },
        { "mirrored and turned", stored(90, true), { 90, false } },
        { "no scale", Matrix {}, { 0, false } },
    };
    for (const Case& c : cases) {
        const AVEncoder::DisplayTurn turn = AVEncoder::displayTurn(c.matrix.data());
        EXPECT_EQ(turn.clockwise, c.turn.clockwise) << c.name;
        EXPECT_EQ(turn.onlyTurned, c.turn.onlyTurned) << c.name;
    }
    const AVEncoder::DisplayTurn none = AVEncoder::displayTurn(static_cast<const int32_t*>(nullptr));
    EXPECT_EQ(none.clockwise, 0);
    EXPECT_TRUE(none.onlyTurned);
}
