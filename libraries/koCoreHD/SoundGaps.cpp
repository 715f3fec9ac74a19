#include "SoundGaps.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace KoCoreHD {

namespace {

// Less than the filters' milliseconds name: no move.
constexpr double NoMove = 0.0005;

// Joined to a gap at the sound's start, or a gap of its own when it is not under `least`.
void addBeforeTheSound(std::vector<SoundGap>& gaps, double seconds, double least)
{
    if (!gaps.empty() && gaps.front().at == 0)
        gaps.front().seconds += seconds;
    else if (std::abs(seconds) >= least)
        gaps.insert(gaps.begin(), SoundGap { 0, seconds });
}

} // namespace

std::vector<SoundGap> soundGaps(const std::vector<Interval>& pieces, double seek)
{
    std::vector<SoundGap> gaps;
    double written = 0; // seconds of sound mencoder has written before the piece
    double added = 0; // seconds of silence put in before it
    double last = 0; // seconds of sound mencoder has written of the piece before
    // A run from a unit inside the title reads the cell that holds it and those after: the sound of a cell before
    // it, which a later cell's sound overlaps at the run's start (a still's, outlasting its one frame), is not read.
    auto first = pieces.begin();
    for (auto piece = pieces.begin(); seek >= SoundGapThreshold && piece != pieces.end(); ++piece) {
        if (piece->start <= seek)
            first = piece;
    }
    for (const Interval& piece : std::span(first, pieces.end())) {
        const double from = seek < SoundGapThreshold ? piece.start : std::max(piece.start, seek);
        if (piece.end <= from)
            continue;
        const double missing = (from - seek) - (written + added);
        if (missing >= SoundGapThreshold || (written == 0 && added == 0 && missing <= -SoundGapThreshold)) {
            gaps.push_back({ written, missing });
            added += missing;
        } else if (missing <= -SoundGapThreshold) {
            // The piece before outlasts its picture: its end is left out, no more of it than was written.
            const double excess = std::min(-missing, last);
            gaps.push_back({ written - excess, -excess });
            added -= excess;
        }
        last = piece.end - from;
        written += last;
    }
    return gaps;
}

double leadLeftInPlace(const std::vector<Interval>& pieces, double seek)
{
    if (pieces.empty() || seek >= SoundGapThreshold)
        return 0;
    const double lead = -pieces.front().start;
    return lead > 0 && lead < SoundGapThreshold ? lead : 0;
}

void delaySound(std::vector<SoundGap>& gaps, double seconds)
{
    addBeforeTheSound(gaps, seconds, SoundGapThreshold);
}

double outlastingSound(const std::vector<SoundGap>& gaps)
{
    double seconds = 0;
    for (const SoundGap& gap : gaps)
        seconds += gap.at > 0 ? std::max(0.0, -gap.seconds) : 0;
    return seconds;
}

void moveSound(std::vector<SoundGap>& gaps, double seconds)
{
    addBeforeTheSound(gaps, seconds, NoMove);
}

} // namespace KoCoreHD
