/*
 * Gives one reader a command in H.264 and one in MPEG-4, each below its own maker group.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Barnes & Noble's Nook.
namespace ConverterCmd {

// Both maker entries are unnamed groups here; only the Nook entries carry texts, spelled
// "BarNoble".
VELT_KOCORE_GROUP(TH264_BarnesNoble_koCore_RipCmd, TH264_Android_koCore_RipCmd)
VELT_KOCORE_GROUP(TMPEG4_BarnesNoble_koCore_RipCmd, TMPEG4_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TH264_BarnesNoble_Nook_koCore_RipCmd, TH264_BarnesNoble_koCore_RipCmd, "DVD_To_Android_BarNoble_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_BarnesNoble_Nook_koCore_RipCmd, TMPEG4_BarnesNoble_koCore_RipCmd,
    "DVD_To_Android_BarNoble_MPEG4_With_MEncoder")

} // namespace ConverterCmd
