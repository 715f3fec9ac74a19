#pragma once

#include "SoundGaps.h"

#include <optional>
#include <string>
#include <vector>

namespace KoCoreHD {

// ffmpeg's filters that put the gaps' silence into an encoded sound, and for a run that ends after `length` (plain
// seconds; otherwise none), end the sound there with the picture instead of that much later. A sound that only
// starts late is delayed whole, one that only starts before the picture cut there; otherwise each stretch between
// two gaps is cut out and delayed by its gap, and the stretches joined again.
std::string silenceFilters(const std::vector<SoundGap>& gaps, const std::string& length);

// The bitstream filters that move each packet of a copied sound behind the gaps before it, in the ticks of the MPEG
// clock: ffmpeg hands them the packets timed as the output's writer times them. The packets of sound that belongs
// nowhere, inside the sound, are left out first. A sound that ends at `end` seconds ends there as moved: ffmpeg's
// "-t" ends a copied stream by its times before these filters move them, and so would cut a sound moved earlier
// short by as much (and let one moved later run on).
std::string silenceShift(const std::vector<SoundGap>& gaps, std::optional<double> end);

} // namespace KoCoreHD
