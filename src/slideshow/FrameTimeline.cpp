#include "slideshow/FrameTimeline.h"

FrameTimeline::FrameTimeline(int32_t numerator, int32_t denominator)
    : m_numerator(numerator)
    , m_denominator(denominator)
{
}

int64_t FrameTimeline::copies(int64_t span)
{
    m_slots += span;
    // The output frames that begin before the end of the frame: its end on the output's clock, to the
    // nearest frame with halves rounded up.
    const int64_t scale = SlotsPerSecond * m_denominator;
    const int64_t end = (2 * m_slots * m_numerator + scale) / (2 * scale);
    const int64_t count = end - m_written;
    m_written = end;
    return count;
}
