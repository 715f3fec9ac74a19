#pragma once

#include <cstdint>

namespace TVideoConverter {

// The run switches of one item, copied from the main window's controls when Run is pressed.
struct TGlobal {
    int32_t ThreadNum = 2;
    // Entries of the thread-count list at Run; a ThreadNum equal to it means "all" (no thread count passed).
    int32_t ThreadChoices = 0;
    bool UseDeinterlace = false;
    bool UseSafeMode = false;
    bool NoAVSyncCorrection = false;
    bool UseHq = false;
};

} // namespace TVideoConverter
