#include "SoundGaps.h"

#include <algorithm>

namespace KoCoreHD {

std::vector<SoundGap> soundGaps(const std::vector<Interval>& pieces, double seek)
{
    std::vector<SoundGap> gaps;
    double written = 0; // seconds of sound mencoder has written before the piece
    double added = 0; // seconds of silence put in before it
    for (const Interval& piece : pieces) {
        const double from = seek < SoundGapThreshold ? piece.start : std::max(piece.start, seek);
        if (piece.end <= from)
            continue;
        const double missing = (from - seek) - (written + added);
        const bool lead = written == 0 && added == 0 && missing <= -SoundGapThreshold;
        // Elsewhere, a piece that starts before the sound before it has ended (a still picture's sound that
        // outlasts its frame, a chapter's sound stored after it) can only follow it.
        if (missing >= SoundGapThreshold || lead) {
            gaps.push_back({ written, missing });
            added += missing;
        }
        written += piece.end - from;
    }
    return gaps;
}

} // namespace KoCoreHD
