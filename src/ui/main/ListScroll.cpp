/*
 * Scales a scroll bar position to a list offset, working in doubles so the product cannot overflow
 * an int.
 */
#include "ui/main/ListScroll.h"

int ListOffsetForBar(int position, int maximum, int minimum, int contentHeight, int barHeight)
{
    const double range = double(maximum) - double(minimum);
    const double distance = double(contentHeight) - double(barHeight);
    if (range <= 0 || distance <= 0)
        return 0;
    // With a range of 100, content 900 and bar 300, position 50 gives 50 × 600 / 100 = 300.
    return int(double(position) * distance / range);
}
