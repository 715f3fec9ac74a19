#include "ui/editors/SlideshowTiming.h"

namespace SlideshowTiming {

QString FormatDuration(uint64_t seconds)
{
    return QString::asprintf("%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
        static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
}

uint64_t VideoSeconds(double interval, size_t pictures)
{
    if (pictures == 0)
        return 0;
    const double seconds = (interval + 1) * double(pictures) - 1 + 0.5;
    return seconds <= 0 ? 0 : uint64_t(seconds);
}

double FittingInterval(uint64_t musicSeconds, size_t pictures)
{
    return (double(musicSeconds) + 1) / double(pictures) - 1;
}

QString FormatInterval(double interval)
{
    // QString::asprintf formats in the C locale: always a decimal point.
    return QString::asprintf("%.2f", interval);
}

double ReadInterval(const QString& text)
{
    // QString::toDouble reads the C locale's format, the one FormatInterval writes.
    return text.toDouble();
}

} // namespace SlideshowTiming
