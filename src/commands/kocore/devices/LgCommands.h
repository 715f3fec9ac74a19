/*
 * Names one phone model in H.264 and AVI, with the build steps coming from the Android bases.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// LG phones.
namespace ConverterCmd {

// Without an override here, GetName returns the Android base's general pad key.
VELT_KOCORE_GROUP(TH264_LG_koCore_RipCmd, TH264_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TH264_LG_Optmus4XHDP880_koCore_RipCmd, TH264_LG_koCore_RipCmd, "DVD_To_Android_LGOptmus4XHDP880_H264_With_MEncoder")
VELT_KOCORE_GROUP(TAvi_LG_koCore_RipCmd, TAvi_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TAvi_LG_Optmus4XHDP880_koCore_RipCmd, TAvi_LG_koCore_RipCmd, "DVD_To_Android_LGOptmus4XHDP880_AVI_With_MEncoder")

} // namespace ConverterCmd
