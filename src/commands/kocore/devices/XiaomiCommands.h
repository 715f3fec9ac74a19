/*
 * Declares phone commands in two levels: a group built on the Android H.264 or AVI command, then a
 * named MI2 device built on that group.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Xiaomi phones.
namespace ConverterCmd {

VELT_KOCORE_GROUP(TH264_XiaoMi_koCore_RipCmd, TH264_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TH264_XiaoMi_MI2_koCore_RipCmd, TH264_XiaoMi_koCore_RipCmd, "DVD_To_Android_XiaomiMI2_H264_With_MEncoder")
VELT_KOCORE_GROUP(TAvi_Xiaomi_koCore_RipCmd, TAvi_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TAvi_Xiaomi_MI2_koCore_RipCmd, TAvi_Xiaomi_koCore_RipCmd, "DVD_To_Android_XiaomiMI2_AVI_With_MEncoder")

} // namespace ConverterCmd
