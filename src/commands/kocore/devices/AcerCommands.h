/*
 * Arranges one maker's commands as a small tree for each output format, using the two macros and
 * no code of its own. At the root of a tree stands a platform command that the included header
 * brings in; below it comes one maker entry, and below that the models. In an entry the first
 * argument is the new command, the second the one it builds on, and a device entry adds a name
 * text. A maker entry has to stay above the models that refer to it.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Acer phones and tablets: Android models in H.264 and MPEG-4, WP8 models in AVI and WMV.
namespace ConverterCmd {

// This maker entry has no name text, whereas its MPEG-4 counterpart is a device entry with a text
// of its own and still serves as the parent of the MPEG-4 models. The texts cannot be derived from
// the command names: prefixes vary between "DVD_to_", "DVD_to_Pad_" and "DVD_To_Android_", and the
// LiquidGallant texts add "E350Duo". Copy them exactly when referring to an entry.
VELT_KOCORE_GROUP(TH264_Acer_koCore_RipCmd, TH264_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TMPEG4_Acer_koCore_RipCmd, TMPEG4_Android_koCore_RipCmd, "DVD_to_Pad_Acer_General_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Acer_CloudMobile_koCore_RipCmd, TH264_Acer_koCore_RipCmd, "DVD_to_Acer_CloudMobile_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Acer_LiquidGallant_koCore_RipCmd, TH264_Acer_koCore_RipCmd,
    "DVD_to_Acer_LiquidGallant_E350Duo_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Acer_LiquidGlow_koCore_RipCmd, TH264_Acer_koCore_RipCmd, "DVD_to_Acer_LiquidGlow_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Acer_IconiaTabA200_koCore_RipCmd, TH264_Acer_koCore_RipCmd,
    "DVD_to_Pad_Acer_IconiaTabA200_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Acer_IconiaTabA210_koCore_RipCmd, TH264_Acer_koCore_RipCmd,
    "DVD_to_Pad_Acer_IconiaTabA210_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Acer_IconiaTabA510_koCore_RipCmd, TH264_Acer_koCore_RipCmd,
    "DVD_to_Pad_Acer_IconiaTabA510_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Acer_IconiaTabA700_koCore_RipCmd, TH264_Acer_koCore_RipCmd,
    "DVD_to_Pad_Acer_IconiaTabA700_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Acer_CloudMobile_koCore_RipCmd, TMPEG4_Acer_koCore_RipCmd, "DVD_to_Acer_CloudMobile_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Acer_LiquidGallant_koCore_RipCmd, TMPEG4_Acer_koCore_RipCmd,
    "DVD_to_Acer_LiquidGallant_E350Duo_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Acer_LiquidGlowt_koCore_RipCmd, TMPEG4_Acer_koCore_RipCmd, "DVD_to_Acer_LiquidGlow_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Acer_IconiaTabA200_koCore_RipCmd, TMPEG4_Acer_koCore_RipCmd,
    "DVD_to_Pad_Acer_IconiaTabA200_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Acer_IconiaTabA210_koCore_RipCmd, TMPEG4_Acer_koCore_RipCmd,
    "DVD_to_Pad_Acer_IconiaTabA210_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Acer_IconiaTabA510_koCore_RipCmd, TMPEG4_Acer_koCore_RipCmd,
    "DVD_to_Pad_Acer_IconiaTabA510_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Acer_IconiaTabA700_koCore_RipCmd, TMPEG4_Acer_koCore_RipCmd,
    "DVD_to_Pad_Acer_IconiaTabA700_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Acer_Mobile_koCore_RipCmd, TMPEG4_Acer_koCore_RipCmd, "DVD_To_Android_AcerMobile_MPEG4_With_MEncoder")
VELT_KOCORE_GROUP(TAvi_Acer_WP8_koCore_RipCmd, TAvi_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TAvi_Acer_Aspire_koCore_RipCmd, TAvi_Acer_WP8_koCore_RipCmd, "DVD_To_WP8_Acer_Aspire_AVI_With_MEncoder")
VELT_KOCORE_DEVICE(TAvi_Acer_IconiaTabW510_koCore_RipCmd, TAvi_Acer_WP8_koCore_RipCmd,
    "DVD_To_WP8_Acer_IconiaTabW510_AVI_With_MEncoder")
VELT_KOCORE_DEVICE(TAvi_Acer_IconiaTabW700_koCore_RipCmd, TAvi_Acer_WP8_koCore_RipCmd,
    "DVD_To_WP8_Acer_IconiaTabW700_AVI_With_MEncoder")
VELT_KOCORE_GROUP(TWmv_Acer_WP8_koCore_RipCmd, TWmv_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TWmv_Acer_Aspire_koCore_RipCmd, TWmv_Acer_WP8_koCore_RipCmd, "DVD_To_WP8_Acer_Aspire_WMV_With_MEncoder")
VELT_KOCORE_DEVICE(TWmv_Acer_IconiaTabW510_koCore_RipCmd, TWmv_Acer_WP8_koCore_RipCmd,
    "DVD_To_WP8_Acer_IconiaTabW510_WMV_With_MEncoder")
VELT_KOCORE_DEVICE(TWmv_Acer_IconiaTabW700_koCore_RipCmd, TWmv_Acer_WP8_koCore_RipCmd,
    "DVD_To_WP8_Acer_IconiaTabW700_WMV_With_MEncoder")

} // namespace ConverterCmd
