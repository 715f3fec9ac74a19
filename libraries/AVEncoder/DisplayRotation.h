#pragma once

#include <cstdint>

struct AVStream;

namespace AVEncoder {

// How the engine shows a video stream's stored pictures, as the stream's display matrix asks (phones store
// portrait clips turned): the one reading of that matrix for the probe and the snapshot alike.
struct DisplayTurn {
    // The clockwise quarter turn the engine gives the pictures: 0, 90, 180 or 270. The engine turns a picture
    // whose matrix is within a degree of a quarter turn by that turn; any other angle it turns within the
    // picture's own size, which counts as none here.
    int clockwise = 0;
    // False when the engine does more than that turn: it mirrors the picture as well, or turns it by an
    // angle that is no quarter turn. A caller that can only turn cannot show such a picture as the engine
    // does.
    bool onlyTurned = true;
};

// The turn of a display matrix of nine 32-bit numbers as the container stores it; null: no matrix.
DisplayTurn displayTurn(const int32_t* matrix);
// The turn of the stream's own display matrix, as the engine reads it.
DisplayTurn displayTurn(const AVStream* stream);

// Whether a quarter turn shows the stored height across.
constexpr bool isSideways(int clockwise)
{
    return clockwise == 90 || clockwise == 270;
}

} // namespace AVEncoder
