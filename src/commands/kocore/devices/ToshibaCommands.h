/*
 * Names one tablet model in H.264 and MPEG-4, with the build steps coming from the Android bases.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Toshiba tablets.
namespace ConverterCmd {

// Both groups keep the Android general pad key of their format; the Excite10 rows replace it.
VELT_KOCORE_GROUP(TH264_Toshiba_koCore_RipCmd, TH264_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(TH264_Toshiba_Excite10_koCore_RipCmd, TH264_Toshiba_koCore_RipCmd,
    "DVD_To_Android_ToshibaExcite10_H264_With_MEncoder")
VELT_KOCORE_GROUP(TMPEG4_Toshiba_koCore_RipCmd, TMPEG4_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(TMPEG4_Toshiba_Excite10_koCore_RipCmd, TMPEG4_Toshiba_koCore_RipCmd,
    "DVD_To_Android_ToshibaExcite10_MPEG4_With_MEncoder")

} // namespace ConverterCmd
