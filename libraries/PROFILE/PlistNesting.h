#pragma once

#include <cstddef>

// libplist reads and frees nested containers by recursion, so a file nested many thousand levels deep
// overflows the stack. Profiles nest a few levels; anything deeper than this is refused unread.
constexpr int MaxPlistNesting = 64;

// True when the XML or binary property list in `bytes` nests its arrays and dictionaries at most
// MaxPlistNesting levels deep. A binary list whose tables cannot be followed counts as too deep.
bool plistNestingWithinLimit(const char* bytes, size_t size);
