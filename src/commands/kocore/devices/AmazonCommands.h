/*
 * Hangs the same tablet models under two maker entries, one for H.264 and one for MPEG-4, which in
 * turn build on the Android platform commands. A model added for one format needs a second entry
 * to exist in the other.
 */
#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Amazon's Kindle Fire tablets.
namespace ConverterCmd {

// Carries no name text, unlike the MPEG-4 maker entry below, which is named and is also a parent.
VELT_KOCORE_GROUP(TH264_Amazon_koCore_RipCmd, TH264_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TMPEG4_Amazon_koCore_RipCmd, TMPEG4_Android_koCore_RipCmd, "DVD_To_Android_Amazon_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Amazon_KindleFire_koCore_RipCmd, TH264_Amazon_koCore_RipCmd, "DVD_To_Android_KindleFire_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Amazon_KindleFireHD7_koCore_RipCmd, TH264_Amazon_koCore_RipCmd,
    "DVD_To_Android_KindleFireHD7_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Amazon_KindleFireHD89_koCore_RipCmd, TH264_Amazon_koCore_RipCmd,
    "DVD_To_Android_KindleFireHD89_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Amazon_KindleFire_koCore_RipCmd, TMPEG4_Amazon_koCore_RipCmd,
    "DVD_To_Android_KindleFire_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Amazon_KindleFireHD7_koCore_RipCmd, TMPEG4_Amazon_koCore_RipCmd,
    "DVD_To_Android_KindleFireHD7_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Amazon_KindleFireHD89_koCore_RipCmd, TMPEG4_Amazon_koCore_RipCmd,
    "DVD_To_Android_KindleFireHD89_MPEG4_With_MEncoder")

} // namespace ConverterCmd
