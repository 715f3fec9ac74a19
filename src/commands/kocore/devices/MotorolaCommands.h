#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Motorola phones of their own line (the other Motorola models sit under the Google classes).
namespace ConverterCmd {

VELT_KOCORE_GROUP(TH264_Motorola_koCore_RipCmd, TH264_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(TH264_Motorola_DriodRazr1080_koCore_RipCmd, TH264_Motorola_koCore_RipCmd,
    "DVD_To_Android_MotorolaDriodRazr1080_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Motorola_XT860_koCore_RipCmd, TH264_Motorola_koCore_RipCmd,
    "DVD_To_Android_MotorolaMileStone3_XT860_H264_With_MEncoder")

} // namespace ConverterCmd
