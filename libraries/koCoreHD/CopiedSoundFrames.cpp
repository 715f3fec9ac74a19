/*
 * Tells which writers need restamped sound, and how.
 */
#include "CopiedSoundFrames.h"

namespace KoCoreHD {

bool stampsEverySoundFrame(const std::string& writer)
{
    return writer == "dvd" || writer == "mpegts";
}

std::string soundFramesEndToEnd()
{
    // Unescaped, a comma would end the filter within ffmpeg's list.
    return "setts=ts=if(N\\,PREV_OUTPTS+PREV_OUTDURATION\\,TS)";
}

} // namespace KoCoreHD
