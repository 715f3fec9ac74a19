#pragma once

#include <cstdint>

// The slideshow's frames on the clock of the engine that reads the pipe. The show is timed in 25ths of a
// second: each still picture for its display time, each transition frame for one. The engine reads the pipe
// at the rate its output keeps, so each frame is written as many times as output frames fall within its
// span, rounded as the engine's frame-rate filter rounds a frame's time to the output's clock: the output
// holds the very frames it would have kept of the show at 25 frames per second, for the same length, and
// a frame the output would drop is not written at all. At 25 frames per second each frame is written once
// per 25th.
class FrameTimeline {
public:
    static constexpr int SlotsPerSecond = 25;

    // The engine's rate as a fraction; both parts positive.
    FrameTimeline(int32_t numerator, int32_t denominator);

    // How many times the next frame of the show, lasting `span` 25ths, is written.
    int64_t copies(int64_t span);

private:
    int64_t m_numerator;
    int64_t m_denominator;
    int64_t m_slots = 0; // the show's length so far, in 25ths
    int64_t m_written = 0; // the frames written so far
};
