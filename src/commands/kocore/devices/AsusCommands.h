/*
 * Places a maker level between the platform commands and the single models, once for each output
 * format. A change to a platform command therefore passes through the maker entry to the models
 * below it. The Android models appear twice, in H.264 and in MPEG-4, and the WP8 models twice, in
 * AVI and in WMV, so adding a model means adding a pair of entries. Parents come first in the
 * file, since the models name them as their second argument.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Asus phones and tablets: Android models in H.264 and MPEG-4, WP8 models in AVI and WMV.
namespace ConverterCmd {

// The H.264, AVI and WMV parents are groups without a name text; the MPEG-4 parent is a device
// entry with the text "DVD_To_Android_Asus_General_MPEG4_With_MEncoder". The model texts do not
// follow the command names: TF201 is written "EeePad_TransformerTF201", MeMo171 has "Eee_Pad" with
// an underscore, and InfinityTF700T sits under "TransformerPad". Within a pair, the two texts
// differ only in the format part.
VELT_KOCORE_GROUP(TH264_Asus_koCore_RipCmd, TH264_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TMPEG4_Asus_koCore_RipCmd, TMPEG4_Android_koCore_RipCmd, "DVD_To_Android_Asus_General_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Asus_Padfone_koCore_RipCmd, TH264_Asus_koCore_RipCmd, "DVD_to_Asus_Padfone_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Asus_MeMo171_koCore_RipCmd, TH264_Asus_koCore_RipCmd, "DVD_to_Pad_Asus_Eee_Pad_MeMo171_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Asus_SliderSL101_koCore_RipCmd, TH264_Asus_koCore_RipCmd,
    "DVD_to_Pad_Asus_Eee_Pad_SliderSL101_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Asus_TF201_koCore_RipCmd, TH264_Asus_koCore_RipCmd,
    "DVD_to_Pad_Asus_EeePad_TransformerTF201_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Asus_TF300_koCore_RipCmd, TH264_Asus_koCore_RipCmd,
    "DVD_to_Pad_Asus_EeePad_TransformerTF300_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Asus_Nexus7_koCore_RipCmd, TH264_Asus_koCore_RipCmd, "DVD_to_Pad_Asus_Nexus7_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Asus_InfinityTF700T_koCore_RipCmd, TH264_Asus_koCore_RipCmd,
    "DVD_to_Pad_Asus_TransformerPad_InfinityTF700T_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Asus_TF101_koCore_RipCmd, TH264_Asus_koCore_RipCmd,
    "DVD_to_Pad_Asus_EeePad_TransformerTF101_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Asus_Padfone_koCore_RipCmd, TMPEG4_Asus_koCore_RipCmd, "DVD_to_Asus_Padfone_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Asus_MeMo171_koCore_RipCmd, TMPEG4_Asus_koCore_RipCmd, "DVD_to_Pad_Asus_Eee_Pad_MeMo171_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Asus_SliderSL101_koCore_RipCmd, TMPEG4_Asus_koCore_RipCmd,
    "DVD_to_Pad_Asus_Eee_Pad_SliderSL101_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Asus_TF201_koCore_RipCmd, TMPEG4_Asus_koCore_RipCmd,
    "DVD_to_Pad_Asus_EeePad_TransformerTF201_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Asus_TF300_koCore_RipCmd, TMPEG4_Asus_koCore_RipCmd,
    "DVD_to_Pad_Asus_EeePad_TransformerTF300_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Asus_Nexus7_koCore_RipCmd, TMPEG4_Asus_koCore_RipCmd, "DVD_to_Pad_Asus_Nexus7_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Asus_InfinityTF700T_koCore_RipCmd, TMPEG4_Asus_koCore_RipCmd,
    "DVD_to_Pad_Asus_TransformerPad_InfinityTF700T_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Asus_TF101_koCore_RipCmd, TMPEG4_Asus_koCore_RipCmd,
    "DVD_to_Pad_Asus_EeePad_TransformerTF101_MPEG4_With_MEncoder")
VELT_KOCORE_GROUP(TAvi_Asus_WP8_koCore_RipCmd, TAvi_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TAvi_Asus_EeeSlate_koCore_RipCmd, TAvi_Asus_WP8_koCore_RipCmd, "DVD_To_WP8_Asus_EeeSlate_AVI_With_MEncoder")
VELT_KOCORE_DEVICE(
    TAvi_Asus_Taochi_koCore_RipCmd, TAvi_Asus_WP8_koCore_RipCmd, "DVD_To_WP8_Asus_Taochi_AVI_With_MEncoder")
VELT_KOCORE_GROUP(TWmv_Asus_WP8_koCore_RipCmd, TWmv_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TWmv_Asus_EeeSlate_koCore_RipCmd, TWmv_Asus_WP8_koCore_RipCmd, "DVD_To_WP8_Asus_EeeSlate_WMV_With_MEncoder")
VELT_KOCORE_DEVICE(
    TWmv_Asus_Taochi_koCore_RipCmd, TWmv_Asus_WP8_koCore_RipCmd, "DVD_To_WP8_Asus_Taochi_WMV_With_MEncoder")

} // namespace ConverterCmd
