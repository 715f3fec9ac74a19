/*
 * Sets up H.264, MPEG-4 and WMV commands on the generic bases, with no Android or WP8 parent
 * between.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// General mobile players and PDAs.
namespace ConverterCmd {

// A group keeps the key it inherits, here "H264_koCore_RipCmd", until a row such as the Zen one
// replaces it. A step overridden in the group would reach both rows under it.
VELT_KOCORE_GROUP(TH264_Mobile_koCore_RipCmd, TH264_koCore_RipCmd)
VELT_KOCORE_DEVICE(TH264_Mobile_Zen_koCore_RipCmd, TH264_Mobile_koCore_RipCmd, "DVD_To_MobileZen_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Mobile_PDA_koCore_RipCmd, TH264_Mobile_koCore_RipCmd, "DVD_To_MobilePDA_H264_With_MEncoder")
VELT_KOCORE_GROUP(TMPEG4_Mobile_koCore_RipCmd, TMPEG4_koCore_RipCmd)
VELT_KOCORE_DEVICE(TMPEG4_Mobile_Zen_koCore_RipCmd, TMPEG4_Mobile_koCore_RipCmd, "DVD_To_MobileZen_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Mobile_PDA_koCore_RipCmd, TMPEG4_Mobile_koCore_RipCmd, "DVD_To_MobilePDA_MPEG4_With_MEncoder")
VELT_KOCORE_GROUP(TWmv_Mobile_koCoe_RipCmd, TWmv_MP3_koCore_RipCmd)
VELT_KOCORE_DEVICE(TWmv_Mobile_Zen_koCore_RipCmd, TWmv_Mobile_koCoe_RipCmd, "DVD_To_MobileZen_WMV2_With_MEncoder")

} // namespace ConverterCmd
