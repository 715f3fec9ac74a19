/*
 * Groups tablet, console and player commands by format, and the formats start from different
 * bases. AVI and WMV rows descend from the WP8 bases, Xbox and Zune rows included, while H.264 and
 * MPEG-4 rows descend from the generic commands. A step changed in a WP8 base therefore reaches
 * the AVI and WMV rows here but not the other two formats.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Microsoft's Surface tablets, Xbox and Zune players.
namespace ConverterCmd {

// The AVI chain runs through TAvi_WP8_koCore_RipCmd to TAvi_koCore_RipCmd, so these rows use that
// class's AddAVSync. In H.264, MPEG-4 and WMV the ZenHD row derives from the Zen row, not from the
// group: an override added to Zen would also change ZenHD, and Zen must stay declared first.
VELT_KOCORE_GROUP(TAvi_Microsoft_koCore_RipCmd, TAvi_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(TAvi_Microsoft_SurfacePro_koCore_RipCmd, TAvi_Microsoft_koCore_RipCmd,
    "DVD_To_WP8_Microsoft_SurfacePro_AVI_With_MEncoder")
VELT_KOCORE_DEVICE(TAvi_Microsoft_SurfaceRT_koCore_RipCmd, TAvi_Microsoft_koCore_RipCmd,
    "DVD_To_WP8_Microsoft_SurfaceRT_AVI_With_MEncoder")
VELT_KOCORE_GROUP(TWmv_Microsoft_koCore_RipCmd, TWmv_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(TWmv_Microsoft_SurfacePro_koCore_RipCmd, TWmv_Microsoft_koCore_RipCmd,
    "DVD_To_WP8_Microsoft_SurfacePro_WMV_With_MEncoder")
VELT_KOCORE_DEVICE(TWmv_Microsoft_SurfaceRT_koCore_RipCmd, TWmv_Microsoft_koCore_RipCmd,
    "DVD_To_WP8_Microsoft_SurfaceRT_WMV_With_MEncoder")
VELT_KOCORE_DEVICE(TAvi_Microsoft_xbox_koCore_RipCmd, TAvi_Microsoft_koCore_RipCmd, "DVD_to_MSXbox_AVI_With_Mencoder")
VELT_KOCORE_DEVICE(
    TAvi_Microsoft_MobileZen_koCore_RipCmd, TAvi_Microsoft_koCore_RipCmd, "DVD_To_MobileZen_DivX_With_MEncoder")
VELT_KOCORE_GROUP(TH264_Microsoft_koCore_RipCmd, TH264_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TH264_Microsoft_xbox_koCore_RipCmd, TH264_Microsoft_koCore_RipCmd, "DVD_to_MSXbox_H264_With_Mencoder")
VELT_KOCORE_DEVICE(TH264_Microsoft_Zen_koCore_RipCmd, TH264_Microsoft_koCore_RipCmd, "DVD_to_MSZune_H264_With_Mencoder")
VELT_KOCORE_DEVICE(
    TH264_Microsoft_ZenHD_koCore_RipCmd, TH264_Microsoft_Zen_koCore_RipCmd, "DVD_to_MSZuneHD_H264_With_Mencoder")
VELT_KOCORE_GROUP(TMPEG4_Microsoft_koCore_RipCmd, TMPEG4_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TMPEG4_Microsoft_xbox_koCore_RipCmd, TMPEG4_Microsoft_koCore_RipCmd, "DVD_to_MSXbox_MPEG4_With_Mencoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Microsoft_Zen_koCore_RipCmd, TMPEG4_Microsoft_koCore_RipCmd, "DVD_to_MSZune_MPEG4_With_Mencoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Microsoft_ZenHD_koCore_RipCmd, TMPEG4_Microsoft_Zen_koCore_RipCmd, "DVD_to_MSZuneHD_MPEG4_With_Mencoder")
VELT_KOCORE_DEVICE(TWmv_Microsoft_xbox_koCore_RipCmd, TWmv_Microsoft_koCore_RipCmd, "DVD_to_MSXbox_WMV2_With_Mencoder")
VELT_KOCORE_DEVICE(TWmv_Microsoft_Zen_koCore_RipCmd, TWmv_Microsoft_koCore_RipCmd, "DVD_to_MSZune_WMV2_With_Mencoder")
VELT_KOCORE_DEVICE(
    TWmv_Microsoft_ZenHD_koCore_RipCmd, TWmv_Microsoft_Zen_koCore_RipCmd, "DVD_to_MSZuneHD_WMV2_With_Mencoder")

} // namespace ConverterCmd
