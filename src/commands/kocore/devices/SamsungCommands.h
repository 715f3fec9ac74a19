/*
 * Spreads one brand's commands over two platforms, so the base a row names matters as much as its
 * key. H.264, MPEG-4 and AVI rows for Android descend from the Android bases, and separate WP8
 * parents carry the Ativ rows in H.264, AVI and WMV. A step changed in an Android base leaves the
 * WP8 rows alone, while a change in TH264_koCore_RipCmd or TAvi_koCore_RipCmd reaches both
 * platforms in that format. Device rows override GetName and nothing else, so their arguments come
 * from the chain above them.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Samsung phones and tablets: Android models in H.264, MPEG-4 and AVI, WP8 models in H.264, AVI and WMV.
namespace ConverterCmd {

// The MPEG-4 and H.264 parents carry brand keys of their own, while the AVI and WP8 parents are
// groups and keep inherited ones. TH264_Samsung_WP8_koCore_RipCmd, for example, gets
// "H264_koCore_RipCmd" through TH264_WP8_koCore_RipCmd, and TWmv_Samsung_koCore_RipCmd gets
// "DVD_To_WP8Mobile_General_WMV_With_MEncoder". Rows of one format are not kept together, so the
// declared base, not the position, shows which parent a row follows. A new row can go anywhere
// below its parent. Its key should be copied exactly, since the patterns differ: phones use forms
// such as "GalaxyS3", tablets "PadGalaxyTab70".
VELT_KOCORE_DEVICE(
    TMPEG4_Samsung_koCore_RipCmd, TMPEG4_Android_koCore_RipCmd, "DVD_To_Android_Samsung_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Samsung_Mobile_koCore_RipCmd, TMPEG4_Samsung_koCore_RipCmd,
    "DVD_To_Android_SamsungMobile_General_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Samsung_koCore_RipCmd, TH264_Android_koCore_RipCmd, "DVD_To_Android_Samsung_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Samsung_GalaxyS3_koCore_RipCmd, TH264_Samsung_koCore_RipCmd, "DVD_To_Android_GalaxyS3_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Samsung_GalaxyS3_koCore_RipCmd, TMPEG4_Samsung_koCore_RipCmd, "DVD_To_Android_GalaxyS3_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Samsung_GalaxyS2_koCore_RipCmd, TH264_Samsung_koCore_RipCmd, "DVD_To_Android_GalaxyS2_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Samsung_GalaxyS2_koCore_RipCmd, TMPEG4_Samsung_koCore_RipCmd, "DVD_To_Android_GalaxyS2_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Samsung_GalaxyNote_koCore_RipCmd, TH264_Samsung_koCore_RipCmd, "DVD_To_Android_GalaxyNote_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Samsung_GalaxyNote_koCore_RipCmd, TMPEG4_Samsung_koCore_RipCmd,
    "DVD_To_Android_GalaxyNote_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Samsung_GalaxyNote2_koCore_RipCmd, TH264_Samsung_koCore_RipCmd,
    "DVD_To_Android_GalaxyNote2_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Samsung_GalaxyNote2_koCore_RipCmd, TMPEG4_Samsung_koCore_RipCmd,
    "DVD_To_Android_GalaxyNote2_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Samsung_W999_koCore_RipCmd, TH264_Samsung_koCore_RipCmd, "DVD_To_Android_W999_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Samsung_W999_koCore_RipCmd, TMPEG4_Samsung_koCore_RipCmd, "DVD_To_Android_W999_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Samsung_Nexus_koCore_RipCmd, TH264_Samsung_koCore_RipCmd, "DVD_To_Android_Nexus_H264_With_MEncoder")
VELT_KOCORE_GROUP(TH264_Samsung_WP8_koCore_RipCmd, TH264_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(TH264_Samsung_AtivS_MP4_koCore_RipCmd, TH264_Samsung_WP8_koCore_RipCmd,
    "DVD_To_WP8_SamsungAtivS_MP4_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Samsung_AtivS_MOV_koCore_RipCmd, TH264_Samsung_WP8_koCore_RipCmd,
    "DVD_To_WP8_SamsungAtivS_MOV_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Samsung_GalaxyTab70_koCore_RipCmd, TMPEG4_Samsung_koCore_RipCmd,
    "DVD_To_Android_PadGalaxyTab70_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Samsung_GalaxyTab77_koCore_RipCmd, TMPEG4_Samsung_koCore_RipCmd,
    "DVD_To_Android_PadGalaxyTab77_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Samsung_GalaxyTab101_koCore_RipCmd, TMPEG4_Samsung_koCore_RipCmd,
    "DVD_To_Android_PadGalaxyTab101_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Samsung_GalaxyTab70_koCore_RipCmd, TH264_Samsung_koCore_RipCmd,
    "DVD_To_Android_PadGalaxyTab70_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Samsung_GalaxyTab77_koCore_RipCmd, TH264_Samsung_koCore_RipCmd,
    "DVD_To_Android_PadGalaxyTab77_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Samsung_GalaxyTab101_koCore_RipCmd, TH264_Samsung_koCore_RipCmd,
    "DVD_To_Android_PadGalaxyTab101_H264_With_MEncoder")
VELT_KOCORE_GROUP(TAvi_Samsung_koCore_RipCmd, TAvi_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TAvi_Samsung_GalaxyS3_koCore_RipCmd, TAvi_Samsung_koCore_RipCmd, "DVD_To_Android_GalaxyS3_AVI_With_MEncoder")
VELT_KOCORE_DEVICE(
    TAvi_Samsung_GalaxyNote2_koCore_RipCmd, TAvi_Samsung_koCore_RipCmd, "DVD_To_Android_GalaxyNote2_AVI_With_MEncoder")
VELT_KOCORE_DEVICE(
    TAvi_Samsung_GalaxyS2_koCore_RipCmd, TAvi_Samsung_koCore_RipCmd, "DVD_To_Android_GalaxyS2_AVI_With_MEncoder")
VELT_KOCORE_DEVICE(
    TAvi_Samsung_GalaxyNote_koCore_RipCmd, TAvi_Samsung_koCore_RipCmd, "DVD_To_Android_GalaxyNote_AVI_With_MEncoder")
VELT_KOCORE_DEVICE(TAvi_Samsung_W999_koCore_RipCmd, TAvi_Samsung_koCore_RipCmd, "DVD_To_Android_W999_AVI_With_MEncoder")
VELT_KOCORE_GROUP(TAvi_Samsung_WP8_koCore_RipCmd, TAvi_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TAvi_Samsung_ATIVTab_koCore_RipCmd, TAvi_Samsung_WP8_koCore_RipCmd, "DVD_To_WP8_Samsung_ATIVTab_AVI_With_MEncoder")
VELT_KOCORE_GROUP(TWmv_Samsung_koCore_RipCmd, TWmv_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TWmv_Samsung_ATIVTab_koCore_RipCmd, TWmv_Samsung_koCore_RipCmd, "DVD_To_WP8_Samsung_ATIVTab_WMV_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Samsung_Pad_koCore_RipCmd, TMPEG4_Samsung_koCore_RipCmd,
    "DVD_To_Android_SamsungPad_General_MPEG4_With_MEncoder")

} // namespace ConverterCmd
