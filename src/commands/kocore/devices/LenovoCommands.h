/*
 * Derives the commands of one brand from the Android bases for MPEG-4 and H.264 and from the WP8
 * bases for AVI and WMV. Build steps come down the chain unchanged, and each device row replaces
 * GetName alone. A brand parent must be declared before its models, since a class can't derive
 * from an incomplete one.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Lenovo phones and tablets: Android models in H.264 and MPEG-4, the ThinkPad tablet in AVI and WMV.
namespace ConverterCmd {

// The MPEG-4 and H.264 parents are device rows with keys of their own, while the AVI and WMV
// parents are groups that pass on an inherited key. TWmv_Lenovo_koCore_RipCmd, for example, still
// answers "DVD_To_WP8Mobile_General_WMV_With_MEncoder". Keys can't be worked out from class names:
// the K800 row answers "DVD_to_Lenovo_K800_H264_With_MEncoder", but the K860 row has
// "DVD_To_Android_LePhoneK860_H264_With_MEncoder". Copy a key exactly, including the case of "to".
VELT_KOCORE_DEVICE(
    TMPEG4_Lenovo_koCore_RipCmd, TMPEG4_Android_koCore_RipCmd, "DVD_To_Android_Lenovo_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Lenovo_General_koCore_RipCmd, TMPEG4_Lenovo_koCore_RipCmd, "DVD_to_Pad_Lenovo_General_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Lenovo_koCore_RipCmd, TH264_Android_koCore_RipCmd, "DVD_To_Android_Lenovo_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Lenovo_LePhoneK800_koCore_RipCmd, TH264_Lenovo_koCore_RipCmd, "DVD_to_Lenovo_K800_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Lenovo_LePhoneK860_koCore_RipCmd, TH264_Lenovo_koCore_RipCmd, "DVD_To_Android_LePhoneK860_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Lenovo_IdeaPadA1_koCore_RipCmd, TH264_Lenovo_koCore_RipCmd, "DVD_to_Pad_Lenovo_IdeaPadA1_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Lenovo_IdeaPadA2107_koCore_RipCmd, TH264_Lenovo_koCore_RipCmd,
    "DVD_to_Pad_Lenovo_IdeaPadA2107_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Lenovo_IdeaPadA2109_koCore_RipCmd, TH264_Lenovo_koCore_RipCmd,
    "DVD_to_Pad_Lenovo_IdeaPadA2109_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Lenovo_IdeaPadS2109_koCore_RipCmd, TH264_Lenovo_koCore_RipCmd,
    "DVD_to_Pad_Lenovo_IdeaPadS2109_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Lenovo_IdeaPadS2110_koCore_RipCmd, TH264_Lenovo_koCore_RipCmd,
    "DVD_to_Pad_Lenovo_IdeaPadS2110_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Lenovo_IdeaPadA1_koCore_RipCmd, TMPEG4_Lenovo_koCore_RipCmd,
    "DVD_to_Pad_Lenovo_IdeaPadA1_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Lenovo_IdeaPadA2107_koCore_RipCmd, TMPEG4_Lenovo_koCore_RipCmd,
    "DVD_to_Pad_Lenovo_IdeaPadA2107_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Lenovo_IdeaPadA2109_koCore_RipCmd, TMPEG4_Lenovo_koCore_RipCmd,
    "DVD_to_Pad_Lenovo_IdeaPadA2109_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Lenovo_IdeaPadS2109_koCore_RipCmd, TMPEG4_Lenovo_koCore_RipCmd,
    "DVD_to_Pad_Lenovo_IdeaPadS2109_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Lenovo_IdeaPadS2110_koCore_RipCmd, TMPEG4_Lenovo_koCore_RipCmd,
    "DVD_to_Pad_Lenovo_IdeaPadS2110_MPEG4_With_MEncoder")
VELT_KOCORE_GROUP(TAvi_Lenovo_WP8_koCore_RipCmd, TAvi_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(TAvi_Lenovo_ThinkPadTab_koCore_RipCmd, TAvi_Lenovo_WP8_koCore_RipCmd,
    "DVD_To_WP8_Lenovo_ThinkPadTab_AVI_With_MEncoder")
VELT_KOCORE_GROUP(TWmv_Lenovo_koCore_RipCmd, TWmv_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TWmv_Lenovo_ThinkPadTab_koCore_RipCmd, TWmv_Lenovo_koCore_RipCmd, "DVD_To_WP8_Lenovo_ThinkPadTab_WMV_With_MEncoder")

} // namespace ConverterCmd
