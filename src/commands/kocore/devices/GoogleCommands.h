/*
 * Builds a tree of rip commands in which three brand parents, for H.264, MPEG-4 and AVI, hang from
 * the Android base of their format and the models hang from them. A model supplies its key through
 * GetName and inherits its build steps, so a step changed in an Android base reaches every row
 * under it here. A parent has to stand above its children, because C++ needs a complete base
 * class.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Google's Nexus line and general Google targets, and the Motorola models that sit under the Google classes
// (their keys name Motorola).
namespace ConverterCmd {

// This parent overrides nothing, so its GetName still returns
// "DVD_To_Android_GeneralPad_H264_With_MEncoder" from the Android base. An override added here
// would reach every H.264 row below. TH264_Google_GalaxyNexus1080_koCore_RipCmd sits one level
// deeper, under the Nexus1080 row, and would also follow a change made to that row. The AVI parent
// adds no key either: its chain ends at TAvi_koCore_RipCmd, which answers
// "AVI_KOCORE_CONVERTER_CMD".
VELT_KOCORE_GROUP(TH264_Google_koCore_RipCmd, TH264_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(TH264_Google_DriodRazrHD_koCore_RipCmd, TH264_Google_koCore_RipCmd,
    "DVD_To_Android_MotorolaDriodRazrHD_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Google_DriodRazr_koCore_RipCmd, TH264_Google_koCore_RipCmd,
    "DVD_To_Android_MotorolaDriodRazr_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Google_XT760_koCore_RipCmd, TH264_Google_koCore_RipCmd, "DVD_To_Android_MotorolaXT760_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Google_RazrXT910_koCore_RipCmd, TH264_Google_koCore_RipCmd,
    "DVD_To_Android_MotorolaRazrXT910_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Google_DEFYPlusME525_koCore_RipCmd, TH264_Google_koCore_RipCmd,
    "DVD_To_Android_MotorolaDEFYPlusME525_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Google_NexusS_koCore_RipCmd, TH264_Google_koCore_RipCmd, "DVD_To_Android_GoogleNexusS_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Google_GalaxyNexus_koCore_RipCmd, TH264_Google_koCore_RipCmd,
    "DVD_To_Android_GoogleGalaxyNexus_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Google_Nexus7_koCore_RipCmd, TH264_Google_koCore_RipCmd, "DVD_To_Android_GoogleNexus7_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Google_Nexus1080_koCore_RipCmd, TH264_Google_koCore_RipCmd, "DVD_To_Android_Nexus1080_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Google_GalaxyNexus1080_koCore_RipCmd, TH264_Google_Nexus1080_koCore_RipCmd,
    "DVD_To_Android_GoogleGalaxyNexus1080_H264_With_MEncoder")
VELT_KOCORE_GROUP(TMPEG4_Google_koCore_RipCmd, TMPEG4_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(TMPEG4_Google_DEFYPlusME525_koCore_RipCmd, TMPEG4_Google_koCore_RipCmd,
    "DVD_To_Android_MotorolaDEFYPlusME525_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Google_NexusS_koCore_RipCmd, TMPEG4_Google_koCore_RipCmd, "DVD_To_Android_GoogleNexusS_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Google_Nexus7_koCore_RipCmd, TMPEG4_Google_koCore_RipCmd, "DVD_To_Android_GoogleNexus7_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Google_Mobile_koCore_RipCmd, TMPEG4_Google_koCore_RipCmd,
    "DVD_To_Android_GoogleMobile_General_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Google_Pad_koCore_RipCmd, TMPEG4_Google_koCore_RipCmd,
    "DVD_To_Android_GooglePad_General_MPEG4_With_MEncoder")
VELT_KOCORE_GROUP(TAvi_Google_koCore_RipCmd, TAvi_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TAvi_Google_NexusS_koCore_RipCmd, TAvi_Google_koCore_RipCmd, "DVD_To_Android_GoogleNexusS_AVI_With_MEncoder")

} // namespace ConverterCmd
