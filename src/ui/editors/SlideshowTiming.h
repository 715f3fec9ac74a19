#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// The arithmetic of a slideshow's timing: each picture is shown for the interval plus one second of
// transition, less one second at the end. Interval texts always use a decimal point, whatever the locale.
namespace SlideshowTiming {

// "HH:MM:SS" of whole seconds.
QString FormatDuration(uint64_t seconds);
// The video length of `pictures` pictures at `interval` seconds each, rounded half up; 0 without pictures
// or when the interval makes the length negative.
uint64_t VideoSeconds(double interval, size_t pictures);
// The interval that makes `pictures` pictures last as long as `musicSeconds` of music; it may be 0 or
// negative when the music is shorter than the transitions.
double FittingInterval(uint64_t musicSeconds, size_t pictures);
// The interval as the editor writes it: two decimals and a decimal point.
QString FormatInterval(double interval);
// The number of an interval text; 0 when the text holds none.
double ReadInterval(const QString& text);

} // namespace SlideshowTiming
