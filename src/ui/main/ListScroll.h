#pragma once

// The job list's offset for a position of its side scroll bar: position × (content height − bar height)
// ÷ (maximum − minimum), cut toward zero. A range or a distance of zero or less gives 0.
int ListOffsetForBar(int position, int maximum, int minimum, int contentHeight, int barHeight);
