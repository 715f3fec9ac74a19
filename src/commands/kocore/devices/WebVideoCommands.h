/*
 * Declares the commands for video sites by giving existing format commands a site-specific class
 * and command name. The encoder settings come from the base named second in each entry, so a
 * change to such a base reaches the entries built on it.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Video sites: Facebook, Vimeo and YouTube.
namespace ConverterCmd {

// Several entries share a base, as the Vimeo and YouTube H.264 ones do, and differ here in class
// and name text only.
VELT_KOCORE_DEVICE(TFlv_Facebook_koCore_RipCmd, TFlv_koCore_RipCmd, "DVD_To_Video_Facebook_FLV_With_MEncoder")
VELT_KOCORE_DEVICE(TAvi_Facebook_koCore_RipCmd, TAvi_koCore_RipCmd, "DVD_To_Video_Facebook_AVI_DIVX_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMov_Facebook_MPEG4_koCore_RipCmd, TMov_MPEG4_koCore_RipCmd, "DVD_To_Video_Facebook_MOV_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Facebook_koCore_RipCmd, TMPEG4_koCore_RipCmd, "DVD_To_Video_Facebook_MP4_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TFlv_YouTube_koCore_RipCmd, TFlv_koCore_RipCmd, "DVD_To_Video_Youtube_FLV_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMp4_Youtube_MPEG4_koCore_RipCmd, TMPEG4_koCore_RipCmd, "DVD_To_Video_Youtube_MP4_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMp4_Youtube_H264_koCore_RipCmd, TH264_koCore_RipCmd, "DVD_To_Video_Youtube_MP4_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TMp4_Vimeo_H264_koCore_RipCmd, TH264_koCore_RipCmd, "DVD_To_Video_Vimeo_MP4_H264_With_MEncoder")

} // namespace ConverterCmd
