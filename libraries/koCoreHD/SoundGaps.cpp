#include "SoundGaps.h"

#include <algorithm>

namespace KoCoreHD {

std::vector<SoundGap> soundGaps(const std::vector<Interval>& pieces, double seek)
{
    std::vector<SoundGap> gaps;
    double written = 0; // seconds of sound mencoder has written before the piece
    double added = 0; // seconds of silence put in before it
    for (const Interval& piece : pieces) {
        const double from = std::max(piece.start, seek);
        if (piece.end <= from)
            continue;
        // A piece that starts before the sound before it has ended (a still picture's sound that outlasts its
        // frame) can only follow it.
        const double missing = (from - seek) - (written + added);
        if (missing >= SoundGapThreshold) {
            gaps.push_back({ written, missing });
            added += missing;
        }
        written += piece.end - from;
    }
    return gaps;
}

} // namespace KoCoreHD
