/*
 * Pins down the koCore command registry: which class stands at each position, which key it answers
 * to, and which classes stay out of it. Two tables hold the expected data. Registered is walked in
 * step with the manager's Commands(), so its row order is part of the check, while Groups holds
 * factories for classes that are made on the spot and then looked up by the key they report. The
 * dynamic type of a command is turned into text by className, and countIf tallies spellings over
 * the keys. A change to the registration list needs the same change in these tables and in the
 * fixed counts.
 */
#include "commands/kocore/KoCoreCmdManager.h"

#include "commands/kocore/devices/AcerCommands.h"
#include "commands/kocore/devices/AmazonCommands.h"
#include "commands/kocore/devices/AppleCommands.h"
#include "commands/kocore/devices/AsusCommands.h"
#include "commands/kocore/devices/BarnesNobleCommands.h"
#include "commands/kocore/devices/GoogleCommands.h"
#include "commands/kocore/devices/HtcCommands.h"
#include "commands/kocore/devices/HuaweiCommands.h"
#include "commands/kocore/devices/LenovoCommands.h"
#include "commands/kocore/devices/LgCommands.h"
#include "commands/kocore/devices/MeizuCommands.h"
#include "commands/kocore/devices/MicrosoftCommands.h"
#include "commands/kocore/devices/MobileCommands.h"
#include "commands/kocore/devices/MotorolaCommands.h"
#include "commands/kocore/devices/NokiaCommands.h"
#include "commands/kocore/devices/SamsungCommands.h"
#include "commands/kocore/devices/SonyCommands.h"
#include "commands/kocore/devices/ToshibaCommands.h"
#include "commands/kocore/devices/XiaomiCommands.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeindex>

using namespace ConverterCmd;

namespace {

// The registration list as the catalogue gives it: each position's class and the key that class answers.
struct Entry {
    // The name without its namespace; the test puts "ConverterCmd::" in front before comparing it
    // with the demangled type. As it is plain text, a renamed class shows up as a failed
    // comparison at run time, not as a build error.
    const char* className;
    // Compared letter for letter, case included, so "DVD_to_" and "DVD_To_" count as different
    // here even though the uniqueness check treats them as equal.
    const char* key;
};
// Row order is significant: row i is compared with command i of the manager, so a command inserted
// in the middle of the registration needs its row at the same place, or every later row is
// compared with the wrong command. Neither column can be worked out from the other. For example,
// TH264_Lenovo_LePhoneK800_koCore_RipCmd answers "DVD_to_Lenovo_K800_H264_With_MEncoder", while
// its K860 neighbour answers a key that starts with "DVD_To_Android_". Both columns are therefore
// copied as they are spelled in the classes, irregular forms such as "RiprCmd", "LiquidGlowt" and
// "MEPG4" included; tidying one here would break the match.
const Entry Registered[] = {
    { "TFlv_koCore_RipCmd", "DVD_To_WebVideo_FLV_With_MEncoder" },
    { "TAvi_koCore_ConverterCmd", "DVD_To_PCGen_AVI_With_MEncoder" },
    { "TMov_MPEG4_koCore_RipCmd", "DVD_To_Video_Other_MOV_MPEG4_With_MEncoder" },
    { "TMov_H264_koCore_RipCmd", "DVD_To_Video_Other_MOV_H264_With_MEncoder" },
    { "TMPEG4_koCore_RipCmd", "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder" },
    { "TWmv_Wav2_koCore_RipCmd", "DVD_To_Video_Other_WMV_WAV2_With_MEncoder" },
    { "TWmv_MP3_koCore_RipCmd", "DVD_To_Video_Other_WMV_MP3_With_MEncoder" },
    { "TAvi_DivX_koCore_RipCmd", "DVD_To_Video_Other_AVI_DIVX_With_MEncoder" },
    { "TMPEG4_Android_koCore_RipCmd", "DVD_To_Android_GeneralPad_MPEG4_With_MEncoder" },
    { "TH264_Android_koCore_RipCmd", "DVD_To_Android_GeneralPad_H264_With_MEncoder" },
    { "TMPEG4_MP3_koCore_RipCmd", "DVD_To_MPEG4_MP3_With_MEncoder" },
    { "TWmv_WP8_koCore_RipCmd", "DVD_To_WP8Mobile_General_WMV_With_MEncoder" },
    { "TWmv_WP8_Pad_koCore_RipCmd", "DVD_To_WP8Pad_General_WMV_With_MEncoder" },
    { "TiPhoneHD_H264_koCore_RipCmd", "DVD_To_iPhoneHD_H264_With_MEncoder" },
    { "TiPhoneHD_H264_koCore_ConverterCmd", "Video_To_iPhoneHD_H264_With_MEncoder" },
    { "TiPhoneHD_MPEG4_koCore_RipCmd", "DVD_To_iPhoneHD_MPEG_With_MEncoder" },
    { "TiPhoneHD_MPEG4_koCore_ConverterCmd", "Video_To_iPhoneHD_MPEG4_With_MEncoder" },
    { "TAppleTV_H264_koCore_RipCmd", "DVD_To_AppleTV_H264_With_MEncoder" },
    { "TAppleTV_MPEG4_koCore_RipCmd", "DVD_To_AppleTV_MPEG_With_MEncoder" },
    { "TiPad3_H264_koCore_RipCmd", "DVD_To_iPad3_H264_With_MEncoder" },
    { "TiPad2_H264_koCore_RipCmd", "DVD_To_iPad2_H264_With_MEncoder" },
    { "TiPad3_MPEG4_koCore_RipCmd", "DVD_To_iPad3_MPEG_With_MEncoder" },
    { "TiPad2_MPEG4_koCore_RipCmd", "DVD_To_iPad2_MPEG4_With_MEncoder" },
    { "TiPhone3GSAndBelow_MPEG4_koCore_RipCmd", "DVD_To_iPhone3GSAndBelow_MPEG4_With_MEncoder" },
    { "TiPhone3GSAndBelow_H264_koCore_RipCmd", "DVD_To_iPhone3GSAndBelow_H264_With_MEncoder" },
    { "TiPod4_H264_koCore_RipCmd", "DVD_To_iPod4_H264_With_MEncoder" },
    { "TiPod3AndBelow_H264_koCore_RipCmd", "DVD_To_iPod3AndBelow_H264_With_MEncoder" },
    { "TiPod4_MPEG4_koCore_RipCmd", "DVD_To_iPod4_MPEG_With_MEncoder" },
    { "TiPod3AndBelow_MPEG4_koCore_RipCmd", "DVD_To_iPod3AndBelow_MPEG4_With_MEncoder" },
    { "TAppleTV2_H264_koCore_RipCmd", "DVD_To_AppleTV2_H264_With_MEncoder" },
    { "TAppleTV2_MPEG4_koCore_RipCmd", "DVD_To_AppleTV2_MPEG4_With_MEncoder" },
    { "TiTunes_MPEG4_koCore_RipCmd", "DVD_To_iTunes_MPEG4_With_MEncoder" },
    { "TiTunes_H264_koCore_RipCmd", "DVD_To_iTunes_H264_With_MEncoder" },
    { "TiDVD_H264_koCore_RipCmd", "DVD_To_iDVD_H264_With_MEncoder" },
    { "TiDVD_MPEG4_koCore_RipCmd", "DVD_To_iDVD_MPEG_With_MEncoder" },
    { "TiMovie_MPEG4_koCore_RipCmd", "DVD_To_iMovie_MPEG4_With_MEncoder" },
    { "TiMovie_H264_koCore_RipCmd", "DVD_To_iMovie_H264_With_MEncoder" },
    { "TFinalCutPro_H264_koCore_RipCmd", "DVD_To_FinalCutPro_H264_With_MEncoder" },
    { "TFinalCutPro_MPEG4_koCore_RipCmd", "DVD_To_FinalCutPro_MPEG4_With_MEncoder" },
    { "TiPod5_H264_koCore_RipCmd", "DVD_To_iPod5_H264_With_MEncoder" },
    { "TiPhone5_H264_koCore_ConverterCmd", "DVD_To_iPhone5_H264_With_MEncoder" },
    { "TiPhone4s_H264_koCore_ConverterCmd", "DVD_To_iPhone4S_H264_With_MEncoder" },
    { "TiPhone5_MPEG4_koCore_RipCmd", "DVD_To_iPhone5_MPEG4_With_MEncoder" },
    { "TiPhone4s_MPEG4_koCore_RipCmd", "DVD_To_iPhone4S_MPEG4_With_MEncoder" },
    { "TiPod5_MPEG4_koCore_RipCmd", "DVD_To_iPod5_MPEG4_With_MEncoder" },
    { "TiPadMini_H264_koCore_RipCmd", "DVD_To_iPadMini_H264_With_MEncoder" },
    { "TiPadMini_MPEG4_koCore_RipCmd", "DVD_To_iPadMini_MPEG_With_MEncoder" },
    { "TiPodClassic_H264_koCore_RipCmd", "DVD_To_iPodClassic_H264_With_MEncoder" },
    { "TiPodClassic_MPEG4_koCore_RipCmd", "DVD_To_iPodClassic_MPEG4_With_MEncoder" },
    { "TiPodNano_MPEG4_koCore_RipCmd", "DVD_To_iPodNano_MPEG_With_MEncoder" },
    { "TiPodNano_H264_koCore_RipCmd", "DVD_To_iPodNano_H264_With_MEncoder" },
    { "TH264_HTC_koCore_RipCmd", "DVD_To_Android_HTC_H264_With_MEncoder" },
    { "TMPEG4_HTC_koCore_RipCmd", "DVD_To_Android_HTC_MPEG4_With_MEncoder" },
    { "TMPEG4_HTCMobile_General_koCore_RipCmd", "DVD_To_HTCMobile_General_MEPG4_With_MEncoder" },
    { "TH264_HTC_OneS_koCore_RipCmd", "DVD_To_HTCOneS_H264_With_MEncoder" },
    { "TMPEG4_HTC_OneS_koCore_RipCmd", "DVD_To_HTCOneS_MEPG4_With_MEncoder" },
    { "TH264_HTC_OneX_koCore_RipCmd", "DVD_To_HTCOneX_H264_With_MEncoder" },
    { "TMPEG4_HTC_OneX_koCore_RipCmd", "DVD_To_HTCOneX_MEPG4_With_MEncoder" },
    { "TH264_HTC_DesireX_koCore_RipCmd", "DVD_To_DesireX_H264_With_MEncoder" },
    { "TMPEG4_HTC_DesireX_koCore_RipCmd", "DVD_To_DesireX_MEPG4_With_MEncoder" },
    { "TMPEG4_HTC_Sensation_koCore_RipCmd", "DVD_To_Sensation_MEPG4_With_MEncoder" },
    { "TH264_HTC_Sensation_koCore_RipCmd", "DVD_To_Sensation_H264_With_MEncoder" },
    { "TH264_HTC_Jetstream_koCore_RipCmd", "DVD_To_HTCPadJetstream_H264_With_MEncoder" },
    { "TH264_HTC_Flyer_koCore_RipCmd", "DVD_To_HTCPadFlyer_H264_With_MEncoder" },
    { "TH264_HTC_EVOView_koCore_RipCmd", "DVD_To_HTCPadEVOView_H264_With_MEncoder" },
    { "TMPEG4_HTC_Jetstream_koCore_RipCmd", "DVD_To_HTCPadJetstream_MPEG4_With_MEncoder" },
    { "TMPEG4_HTC_EVOView_koCore_RipCmd", "DVD_To_HTCPadEVOView_MPEG4_With_MEncoder" },
    { "TMPEG4_HTC_Flyer_koCore_RipCmd", "DVD_To_HTCPadFlyer_MPEG4_With_MEncoder" },
    { "TH264_HTC_OneX1080_koCore_RipCmd", "DVD_To_HTCOneX1080_H264_With_MEncoder" },
    { "TMPEG4_HTC_OneX1080_koCore_RipCmd", "DVD_To_HTCOneX1080_MEPG4_With_MEncoder" },
    { "TAvi_HTC_OneX_koCore_RipCmd", "DVD_To_HTCOneX_AVI_With_MEncoder" },
    { "TAvi_HTC_OneS_koCore_RipCmd", "DVD_To_HTCOneS_AVI_With_MEncoder" },
    { "TAvi_HTC_DesireX_koCore_RipCmd", "DVD_To_DesireX_AVI_With_MEncoder" },
    { "TMPEG4_HTC_Pad_koCore_RipCmd", "DVD_To_HTCPad_General_MEPG4_With_MEncoder" },
    { "TH264_M2TS_koCore_RipCmd", "DVD_to_M2TS_Video_H264_With_Mencoder" },
    { "TMPEG2_M2TS_koCore_RipCmd", "DVD_to_M2TS_Video_MPEG2_With_Mencoder" },
    { "TMPEG4_M2TS_koCore_RipCmd", "DVD_to_M2TS_Video_MPEG4_With_Mencoder" },
    { "TH264_MTS_koCore_RipCmd", "DVD_to_MTS_Video_H264_With_Mencoder" },
    { "TMPEG4_MTS_koCore_RipCmd", "DVD_to_MTS_Video_MPEG4_With_Mencoder" },
    { "TMPEG2_MTS_koCore_RipCmd", "DVD_to_MTS_Video_MPEG2_With_Mencoder" },
    { "TH264_TS_koCore_RipCmd", "DVD_to_TS_Video_H264_With_Mencoder" },
    { "TMPEG4_TS_koCore_RipCmd", "DVD_to_TS_Video_MPEG4_With_Mencoder" },
    { "TMPEG2_TS_koCore_RipCmd", "DVD_to_TS_Video_MPEG2_With_Mencoder" },
    { "TMPEG4_Samsung_Mobile_koCore_RipCmd", "DVD_To_Android_SamsungMobile_General_MPEG4_With_MEncoder" },
    { "TH264_Samsung_koCore_RipCmd", "DVD_To_Android_Samsung_H264_With_MEncoder" },
    { "TMPEG4_Samsung_koCore_RipCmd", "DVD_To_Android_Samsung_MPEG4_With_MEncoder" },
    { "TH264_Samsung_GalaxyS3_koCore_RipCmd", "DVD_To_Android_GalaxyS3_H264_With_MEncoder" },
    { "TMPEG4_Samsung_GalaxyS3_koCore_RipCmd", "DVD_To_Android_GalaxyS3_MPEG4_With_MEncoder" },
    { "TH264_Samsung_GalaxyS2_koCore_RipCmd", "DVD_To_Android_GalaxyS2_H264_With_MEncoder" },
    { "TMPEG4_Samsung_GalaxyS2_koCore_RipCmd", "DVD_To_Android_GalaxyS2_MPEG4_With_MEncoder" },
    { "TH264_Samsung_GalaxyNote_koCore_RipCmd", "DVD_To_Android_GalaxyNote_H264_With_MEncoder" },
    { "TMPEG4_Samsung_GalaxyNote_koCore_RipCmd", "DVD_To_Android_GalaxyNote_MPEG4_With_MEncoder" },
    { "TH264_Samsung_GalaxyNote2_koCore_RipCmd", "DVD_To_Android_GalaxyNote2_H264_With_MEncoder" },
    { "TMPEG4_Samsung_GalaxyNote2_koCore_RipCmd", "DVD_To_Android_GalaxyNote2_MPEG4_With_MEncoder" },
    { "TH264_Samsung_W999_koCore_RipCmd", "DVD_To_Android_W999_H264_With_MEncoder" },
    { "TMPEG4_Samsung_W999_koCore_RipCmd", "DVD_To_Android_W999_MPEG4_With_MEncoder" },
    { "TH264_Samsung_Nexus_koCore_RipCmd", "DVD_To_Android_Nexus_H264_With_MEncoder" },
    { "TH264_Samsung_AtivS_MP4_koCore_RipCmd", "DVD_To_WP8_SamsungAtivS_MP4_H264_With_MEncoder" },
    { "TH264_Samsung_AtivS_MOV_koCore_RipCmd", "DVD_To_WP8_SamsungAtivS_MOV_H264_With_MEncoder" },
    { "TMPEG4_Samsung_GalaxyTab70_koCore_RipCmd", "DVD_To_Android_PadGalaxyTab70_MPEG4_With_MEncoder" },
    { "TMPEG4_Samsung_GalaxyTab77_koCore_RipCmd", "DVD_To_Android_PadGalaxyTab77_MPEG4_With_MEncoder" },
    { "TMPEG4_Samsung_GalaxyTab101_koCore_RipCmd", "DVD_To_Android_PadGalaxyTab101_MPEG4_With_MEncoder" },
    { "TH264_Samsung_GalaxyTab70_koCore_RipCmd", "DVD_To_Android_PadGalaxyTab70_H264_With_MEncoder" },
    { "TH264_Samsung_GalaxyTab77_koCore_RipCmd", "DVD_To_Android_PadGalaxyTab77_H264_With_MEncoder" },
    { "TH264_Samsung_GalaxyTab101_koCore_RipCmd", "DVD_To_Android_PadGalaxyTab101_H264_With_MEncoder" },
    { "TAvi_Samsung_GalaxyS3_koCore_RipCmd", "DVD_To_Android_GalaxyS3_AVI_With_MEncoder" },
    { "TAvi_Samsung_GalaxyNote2_koCore_RipCmd", "DVD_To_Android_GalaxyNote2_AVI_With_MEncoder" },
    { "TAvi_Samsung_GalaxyS2_koCore_RipCmd", "DVD_To_Android_GalaxyS2_AVI_With_MEncoder" },
    { "TAvi_Samsung_GalaxyNote_koCore_RipCmd", "DVD_To_Android_GalaxyNote_AVI_With_MEncoder" },
    { "TAvi_Samsung_W999_koCore_RipCmd", "DVD_To_Android_W999_AVI_With_MEncoder" },
    { "TAvi_Samsung_ATIVTab_koCore_RipCmd", "DVD_To_WP8_Samsung_ATIVTab_AVI_With_MEncoder" },
    { "TWmv_Samsung_ATIVTab_koCore_RipCmd", "DVD_To_WP8_Samsung_ATIVTab_WMV_With_MEncoder" },
    { "TMPEG4_Samsung_Pad_koCore_RipCmd", "DVD_To_Android_SamsungPad_General_MPEG4_With_MEncoder" },
    { "TH264_Google_DriodRazrHD_koCore_RipCmd", "DVD_To_Android_MotorolaDriodRazrHD_H264_With_MEncoder" },
    { "TH264_Google_DriodRazr_koCore_RipCmd", "DVD_To_Android_MotorolaDriodRazr_H264_With_MEncoder" },
    { "TH264_Google_XT760_koCore_RipCmd", "DVD_To_Android_MotorolaXT760_H264_With_MEncoder" },
    { "TH264_Google_RazrXT910_koCore_RipCmd", "DVD_To_Android_MotorolaRazrXT910_H264_With_MEncoder" },
    { "TH264_Google_DEFYPlusME525_koCore_RipCmd", "DVD_To_Android_MotorolaDEFYPlusME525_H264_With_MEncoder" },
    { "TMPEG4_Google_DEFYPlusME525_koCore_RipCmd", "DVD_To_Android_MotorolaDEFYPlusME525_MPEG4_With_MEncoder" },
    { "TH264_Google_NexusS_koCore_RipCmd", "DVD_To_Android_GoogleNexusS_H264_With_MEncoder" },
    { "TMPEG4_Google_NexusS_koCore_RipCmd", "DVD_To_Android_GoogleNexusS_MPEG4_With_MEncoder" },
    { "TH264_Google_GalaxyNexus_koCore_RipCmd", "DVD_To_Android_GoogleGalaxyNexus_H264_With_MEncoder" },
    { "TMPEG4_Google_Nexus7_koCore_RipCmd", "DVD_To_Android_GoogleNexus7_MPEG4_With_MEncoder" },
    { "TH264_Google_Nexus7_koCore_RipCmd", "DVD_To_Android_GoogleNexus7_H264_With_MEncoder" },
    { "TH264_Google_Nexus1080_koCore_RipCmd", "DVD_To_Android_Nexus1080_H264_With_MEncoder" },
    { "TH264_Google_GalaxyNexus1080_koCore_RipCmd", "DVD_To_Android_GoogleGalaxyNexus1080_H264_With_MEncoder" },
    { "TAvi_Google_NexusS_koCore_RipCmd", "DVD_To_Android_GoogleNexusS_AVI_With_MEncoder" },
    { "TMPEG4_Google_Mobile_koCore_RipCmd", "DVD_To_Android_GoogleMobile_General_MPEG4_With_MEncoder" },
    { "TMPEG4_Google_Pad_koCore_RipCmd", "DVD_To_Android_GooglePad_General_MPEG4_With_MEncoder" },
    { "TMPEG4_Huawei_Mobile_General_koCore_RipCmd", "DVD_To_Android_Huawei_Mobile_General_MPEG4_With_MEncoder" },
    { "TH264_Huawei_koCore_RipCmd", "DVD_To_Android_Huawei_H264_With_MEncoder" },
    { "TH264_Huawei_AscendD1_koCore_RipCmd", "DVD_To_Android_AscendD1_H264_With_MEncoder" },
    { "TH264_Huawei_AscendQuadXL_koCore_RipCmd", "DVD_To_Android_AscendQuadXL_H264_With_MEncoder" },
    { "TH264_Huawei_AscendP1P1s_koCore_RipCmd", "DVD_To_Android_AscendP1P1s_H264_With_MEncoder" },
    { "TH264_Huawei_AscendU8860Honor_koCore_RipCmd", "DVD_To_Android_AscendU8860Honor_H264_With_MEncoder" },
    { "TH264_Huawei_IDEOSS7Slim_koCore_RipCmd", "DVD_To_Android_IDEOSS7Slim_H264_With_MEncoder" },
    { "TH264_Huawei_MediaPad7_koCore_RipCmd", "DVD_To_Android_MediaPad7_H264_With_MEncoder" },
    { "TH264_Huawei_MediaPad7Lite_koCore_RipCmd", "DVD_To_Android_MediaPad7Lite_H264_With_MEncoder" },
    { "TH264_Huawei_MediaPad10FHD_koCore_RipCmd", "DVD_To_Android_MediaPad10FHD_H264_With_MEncoder" },
    { "TMPEG4_Huawei_koCore_RipCmd", "DVD_To_Android_Huawei_MPEG4_With_MEncoder" },
    { "TMPEG4_Huawei_IDEOSS7Slim_koCore_RipCmd", "DVD_To_Android_IDEOSS7Slim_MPEG4_With_MEncoder" },
    { "TMPEG4_Huawei_MediaPad7_koCore_RipCmd", "DVD_To_Android_MediaPad7_MPEG4_With_MEncoder" },
    { "TMPEG4_Huawei_MediaPad7Lite_koCore_RipCmd", "DVD_To_Android_MediaPad7Lite_MPEG4_With_MEncoder" },
    { "TMPEG4_Huawei_MediaPad10FHD_koCore_RipCmd", "DVD_To_Android_MediaPad10FHD_MPEG4_With_MEncoder" },
    { "TAvi_Huawei_MediaPad7_koCore_RipCmd", "DVD_To_Android_MediaPad7_AVI_With_MEncoder" },
    { "TAvi_Huawei_MediaPad7Lite_koCore_RipCmd", "DVD_To_Android_MediaPad7Lite_AVI_With_MEncoder" },
    { "TAvi_Huawei_MediaPad10FHD_koCore_RipCmd", "DVD_To_Android_MediaPad10FHD_AVI_With_MEncoder" },
    { "TMPEG4_Huawei_Pad_koCore_RipCmd", "DVD_To_Android_Huawei_Pad_General_MPEG4_With_MEncoder" },
    { "TMPEG4_Lenovo_General_koCore_RipCmd", "DVD_to_Pad_Lenovo_General_MPEG4_With_MEncoder" },
    { "TH264_Lenovo_koCore_RipCmd", "DVD_To_Android_Lenovo_H264_With_MEncoder" },
    { "TH264_Lenovo_LePhoneK800_koCore_RipCmd", "DVD_to_Lenovo_K800_H264_With_MEncoder" },
    { "TH264_Lenovo_LePhoneK860_koCore_RipCmd", "DVD_To_Android_LePhoneK860_H264_With_MEncoder" },
    { "TH264_Lenovo_IdeaPadA1_koCore_RipCmd", "DVD_to_Pad_Lenovo_IdeaPadA1_H264_With_MEncoder" },
    { "TH264_Lenovo_IdeaPadA2107_koCore_RipCmd", "DVD_to_Pad_Lenovo_IdeaPadA2107_H264_With_MEncoder" },
    { "TH264_Lenovo_IdeaPadA2109_koCore_RipCmd", "DVD_to_Pad_Lenovo_IdeaPadA2109_H264_With_MEncoder" },
    { "TH264_Lenovo_IdeaPadS2109_koCore_RipCmd", "DVD_to_Pad_Lenovo_IdeaPadS2109_H264_With_MEncoder" },
    { "TH264_Lenovo_IdeaPadS2110_koCore_RipCmd", "DVD_to_Pad_Lenovo_IdeaPadS2110_H264_With_MEncoder" },
    { "TMPEG4_Lenovo_koCore_RipCmd", "DVD_To_Android_Lenovo_MPEG4_With_MEncoder" },
    { "TMPEG4_Lenovo_IdeaPadA1_koCore_RipCmd", "DVD_to_Pad_Lenovo_IdeaPadA1_MPEG4_With_MEncoder" },
    { "TMPEG4_Lenovo_IdeaPadA2107_koCore_RipCmd", "DVD_to_Pad_Lenovo_IdeaPadA2107_MPEG4_With_MEncoder" },
    { "TMPEG4_Lenovo_IdeaPadA2109_koCore_RipCmd", "DVD_to_Pad_Lenovo_IdeaPadA2109_MPEG4_With_MEncoder" },
    { "TMPEG4_Lenovo_IdeaPadS2109_koCore_RipCmd", "DVD_to_Pad_Lenovo_IdeaPadS2109_MPEG4_With_MEncoder" },
    { "TMPEG4_Lenovo_IdeaPadS2110_koCore_RipCmd", "DVD_to_Pad_Lenovo_IdeaPadS2110_MPEG4_With_MEncoder" },
    { "TAvi_Lenovo_ThinkPadTab_koCore_RipCmd", "DVD_To_WP8_Lenovo_ThinkPadTab_AVI_With_MEncoder" },
    { "TWmv_Lenovo_ThinkPadTab_koCore_RipCmd", "DVD_To_WP8_Lenovo_ThinkPadTab_WMV_With_MEncoder" },
    { "TH264_LG_Optmus4XHDP880_koCore_RipCmd", "DVD_To_Android_LGOptmus4XHDP880_H264_With_MEncoder" },
    { "TAvi_LG_Optmus4XHDP880_koCore_RipCmd", "DVD_To_Android_LGOptmus4XHDP880_AVI_With_MEncoder" },
    { "TH264_Meizu_MX4_MP4_koCore_RipCmd", "DVD_To_Android_MeizuMX4_MP4_H264_With_MEncoder" },
    { "TMOV_Meizu_MX4_H264_koCore_RipCmd", "DVD_To_Android_MeizuMX4_MOV_H264_With_MEncoder" },
    { "TMPEG4_Meizu_MX4_MP4_koCore_RipCmd", "DVD_To_Android_MeizuMX4_MP4_MPEG4_With_MEncoder" },
    { "TMOV_Meizu_MX4_MPEG4_koCore_RipCmd", "DVD_To_Android_MeizuMX4_MOV_MPEG4_With_MEncoder" },
    { "TH264_Nokia_Lumia920_koCore_RipCmd", "DVD_To_WP8_Lumia920_H264_With_MEncoder" },
    { "TH264_Nokia_Lumia820_koCore_RipCmd", "DVD_To_WP8_Lumia820_H264_With_MEncoder" },
    { "TMPEG4_Nokia_Lumia920_koCore_RipCmd", "DVD_To_WP8_Lumia920_MPEG4_With_MEncoder" },
    { "TMPEG4_Nokia_Lumia820_koCore_RipCmd", "DVD_To_WP8_Lumia820_MPEG4_With_MEncoder" },
    { "TAvi_Nokia_koCore_RipCmd", "DVD_To_Nokia_XviD_With_MEncoder" },
    { "TH264_Nokia_koCore_RipCmd", "DVD_To_Nokia_H264_With_MEncoder" },
    { "TH264_Nokia_3GP_koCore_RipCmd", "DVD_To_Nokia_H264_3GP_With_MEncoder" },
    { "TMPEG4_Nokia_koCore_RipCmd", "DVD_To_Nokia_MPEG4_With_MEncoder" },
    { "TMPEG4_Nokia_3GP_koCore_RipCmd", "DVD_To_Nokia_MPEG4_3GP_With_MEncoder" },
    { "TH264_Amazon_KindleFire_koCore_RipCmd", "DVD_To_Android_KindleFire_H264_With_MEncoder" },
    { "TH264_Amazon_KindleFireHD7_koCore_RipCmd", "DVD_To_Android_KindleFireHD7_H264_With_MEncoder" },
    { "TH264_Amazon_KindleFireHD89_koCore_RipCmd", "DVD_To_Android_KindleFireHD89_H264_With_MEncoder" },
    { "TMPEG4_Amazon_KindleFire_koCore_RipCmd", "DVD_To_Android_KindleFire_MPEG4_With_MEncoder" },
    { "TMPEG4_Amazon_KindleFireHD7_koCore_RipCmd", "DVD_To_Android_KindleFireHD7_MPEG4_With_MEncoder" },
    { "TMPEG4_Amazon_KindleFireHD89_koCore_RipCmd", "DVD_To_Android_KindleFireHD89_MPEG4_With_MEncoder" },
    { "TMPEG4_Amazon_koCore_RipCmd", "DVD_To_Android_Amazon_MPEG4_With_MEncoder" },
    { "TH264_Toshiba_Excite10_koCore_RipCmd", "DVD_To_Android_ToshibaExcite10_H264_With_MEncoder" },
    { "TMPEG4_Toshiba_Excite10_koCore_RipCmd", "DVD_To_Android_ToshibaExcite10_MPEG4_With_MEncoder" },
    { "TMPEG4_BarnesNoble_Nook_koCore_RipCmd", "DVD_To_Android_BarNoble_MPEG4_With_MEncoder" },
    { "TH264_BarnesNoble_Nook_koCore_RipCmd", "DVD_To_Android_BarNoble_H264_With_MEncoder" },
    { "TH264_Motorola_DriodRazr1080_koCore_RipCmd", "DVD_To_Android_MotorolaDriodRazr1080_H264_With_MEncoder" },
    { "TH264_Motorola_XT860_koCore_RipCmd", "DVD_To_Android_MotorolaMileStone3_XT860_H264_With_MEncoder" },
    { "TH264_Acer_CloudMobile_koCore_RipCmd", "DVD_to_Acer_CloudMobile_H264_With_MEncoder" },
    { "TH264_Acer_LiquidGallant_koCore_RipCmd", "DVD_to_Acer_LiquidGallant_E350Duo_H264_With_MEncoder" },
    { "TH264_Acer_LiquidGlow_koCore_RipCmd", "DVD_to_Acer_LiquidGlow_H264_With_MEncoder" },
    { "TH264_Acer_IconiaTabA200_koCore_RipCmd", "DVD_to_Pad_Acer_IconiaTabA200_H264_With_MEncoder" },
    { "TH264_Acer_IconiaTabA210_koCore_RipCmd", "DVD_to_Pad_Acer_IconiaTabA210_H264_With_MEncoder" },
    { "TH264_Acer_IconiaTabA510_koCore_RipCmd", "DVD_to_Pad_Acer_IconiaTabA510_H264_With_MEncoder" },
    { "TH264_Acer_IconiaTabA700_koCore_RipCmd", "DVD_to_Pad_Acer_IconiaTabA700_H264_With_MEncoder" },
    { "TMPEG4_Acer_CloudMobile_koCore_RipCmd", "DVD_to_Acer_CloudMobile_MPEG4_With_MEncoder" },
    { "TMPEG4_Acer_LiquidGallant_koCore_RipCmd", "DVD_to_Acer_LiquidGallant_E350Duo_MPEG4_With_MEncoder" },
    { "TMPEG4_Acer_LiquidGlowt_koCore_RipCmd", "DVD_to_Acer_LiquidGlow_MPEG4_With_MEncoder" },
    { "TMPEG4_Acer_IconiaTabA200_koCore_RipCmd", "DVD_to_Pad_Acer_IconiaTabA200_MPEG4_With_MEncoder" },
    { "TMPEG4_Acer_IconiaTabA210_koCore_RipCmd", "DVD_to_Pad_Acer_IconiaTabA210_MPEG4_With_MEncoder" },
    { "TMPEG4_Acer_IconiaTabA510_koCore_RipCmd", "DVD_to_Pad_Acer_IconiaTabA510_MPEG4_With_MEncoder" },
    { "TMPEG4_Acer_IconiaTabA700_koCore_RipCmd", "DVD_to_Pad_Acer_IconiaTabA700_MPEG4_With_MEncoder" },
    { "TAvi_Acer_Aspire_koCore_RipCmd", "DVD_To_WP8_Acer_Aspire_AVI_With_MEncoder" },
    { "TAvi_Acer_IconiaTabW510_koCore_RipCmd", "DVD_To_WP8_Acer_IconiaTabW510_AVI_With_MEncoder" },
    { "TAvi_Acer_IconiaTabW700_koCore_RipCmd", "DVD_To_WP8_Acer_IconiaTabW700_AVI_With_MEncoder" },
    { "TWmv_Acer_Aspire_koCore_RipCmd", "DVD_To_WP8_Acer_Aspire_WMV_With_MEncoder" },
    { "TWmv_Acer_IconiaTabW510_koCore_RipCmd", "DVD_To_WP8_Acer_IconiaTabW510_WMV_With_MEncoder" },
    { "TWmv_Acer_IconiaTabW700_koCore_RipCmd", "DVD_To_WP8_Acer_IconiaTabW700_WMV_With_MEncoder" },
    { "TMPEG4_Acer_Mobile_koCore_RipCmd", "DVD_To_Android_AcerMobile_MPEG4_With_MEncoder" },
    { "TMPEG4_Acer_koCore_RipCmd", "DVD_to_Pad_Acer_General_MPEG4_With_MEncoder" },
    { "TH264_Asus_Padfone_koCore_RipCmd", "DVD_to_Asus_Padfone_H264_With_MEncoder" },
    { "TH264_Asus_MeMo171_koCore_RipCmd", "DVD_to_Pad_Asus_Eee_Pad_MeMo171_H264_With_MEncoder" },
    { "TH264_Asus_SliderSL101_koCore_RipCmd", "DVD_to_Pad_Asus_Eee_Pad_SliderSL101_H264_With_MEncoder" },
    { "TH264_Asus_TF201_koCore_RipCmd", "DVD_to_Pad_Asus_EeePad_TransformerTF201_H264_With_MEncoder" },
    { "TH264_Asus_TF300_koCore_RipCmd", "DVD_to_Pad_Asus_EeePad_TransformerTF300_H264_With_MEncoder" },
    { "TH264_Asus_Nexus7_koCore_RipCmd", "DVD_to_Pad_Asus_Nexus7_H264_With_MEncoder" },
    { "TH264_Asus_InfinityTF700T_koCore_RipCmd", "DVD_to_Pad_Asus_TransformerPad_InfinityTF700T_H264_With_MEncoder" },
    { "TH264_Asus_TF101_koCore_RipCmd", "DVD_to_Pad_Asus_EeePad_TransformerTF101_H264_With_MEncoder" },
    { "TMPEG4_Asus_Padfone_koCore_RipCmd", "DVD_to_Asus_Padfone_MPEG4_With_MEncoder" },
    { "TMPEG4_Asus_MeMo171_koCore_RipCmd", "DVD_to_Pad_Asus_Eee_Pad_MeMo171_MPEG4_With_MEncoder" },
    { "TMPEG4_Asus_SliderSL101_koCore_RipCmd", "DVD_to_Pad_Asus_Eee_Pad_SliderSL101_MPEG4_With_MEncoder" },
    { "TMPEG4_Asus_TF201_koCore_RipCmd", "DVD_to_Pad_Asus_EeePad_TransformerTF201_MPEG4_With_MEncoder" },
    { "TMPEG4_Asus_TF300_koCore_RipCmd", "DVD_to_Pad_Asus_EeePad_TransformerTF300_MPEG4_With_MEncoder" },
    { "TMPEG4_Asus_Nexus7_koCore_RipCmd", "DVD_to_Pad_Asus_Nexus7_MPEG4_With_MEncoder" },
    { "TMPEG4_Asus_InfinityTF700T_koCore_RipCmd", "DVD_to_Pad_Asus_TransformerPad_InfinityTF700T_MPEG4_With_MEncoder" },
    { "TMPEG4_Asus_TF101_koCore_RipCmd", "DVD_to_Pad_Asus_EeePad_TransformerTF101_MPEG4_With_MEncoder" },
    { "TAvi_Asus_EeeSlate_koCore_RipCmd", "DVD_To_WP8_Asus_EeeSlate_AVI_With_MEncoder" },
    { "TAvi_Asus_Taochi_koCore_RipCmd", "DVD_To_WP8_Asus_Taochi_AVI_With_MEncoder" },
    { "TWmv_Asus_EeeSlate_koCore_RipCmd", "DVD_To_WP8_Asus_EeeSlate_WMV_With_MEncoder" },
    { "TWmv_Asus_Taochi_koCore_RipCmd", "DVD_To_WP8_Asus_Taochi_WMV_With_MEncoder" },
    { "TMPEG4_Asus_koCore_RipCmd", "DVD_To_Android_Asus_General_MPEG4_With_MEncoder" },
    { "TMP4_BlackBerry_H264_koCore_RipCmd", "DVD_to_BlackBerry_H264_With_Mencoder" },
    { "T3GP_BlackBerry_H264_koCore_RipCmd", "DVD_to_BlackBerry_H264_3GP_With_Mencoder" },
    { "TMP4_BlackBerry_TORCH9860_H264_RipCmd", "DVD_to_BlackBerryTORCH9860_H264_With_Mencoder" },
    { "TMPEG4_BlackBerry_koCore_RipCmd", "DVD_to_BlackBerry_MPEG_With_Mencoder" },
    { "T3GP_BlackBerry_MPEG4_koCore_RipCmd", "DVD_to_BlackBerry_MPEG_3GP_With_Mencoder" },
    { "TMPEG4_BlackBerry_TORCH9860_koCore_RipCmd", "DVD_to_BlackBerryTORCH9860_MPEG4_With_Mencoder" },
    { "TAvi_BlackBerry_koCore_RipCmd", "DVD_to_BlackBerry_XviDDviX_With_Mencoder" },
    { "TAvi_BlackBerry_TORCH9860_koCore_RipCmd", "DVD_to_BlackBerryTORCH9860_XviDDviX_With_Mencoder" },
    { "TWmv_BlackBerry_koCore_RipCmd", "DVD_to_BlackBerry_WMV2_With_Mencoder" },
    { "TMP4_BlackBerry_PB_H264_RipCmd", "DVD_to_BlackBerry_PB_H264_With_Mencoder" },
    { "TMPEG4_BlackBerry_PB_koCore_RipCmd", "DVD_to_BlackBerry_PB_MPEG4_With_Mencoder" },
    { "TH264_API_iPad_koCore_RipCmd", "DVD_To_iPadAPI_H264_With_MEncoder" },
    { "TH264_API_iPhone_koCore_RipCmd", "DVD_To_iPhoneAPI_H264_With_MEncoder" },
    { "TMPEG4_API_iPad_koCore_RipCmd", "DVD_To_iPadAPI_MPEG_With_MEncoder" },
    { "TMPEG4_API_iPhone_koCore_RipCmd", "DVD_To_iPhoneAPI_MPEG4_With_MEncoder" },
    { "TH264_XiaoMi_MI2_koCore_RipCmd", "DVD_To_Android_XiaomiMI2_H264_With_MEncoder" },
    { "TAvi_Xiaomi_MI2_koCore_RipCmd", "DVD_To_Android_XiaomiMI2_AVI_With_MEncoder" },
    { "TMainTitleDVDBackup", "DVD_To_DVDMainBackup_MPEG_With_MEncoder" },
    { "TAAC_koCore_RiprCmd", "DVD_To_Music_AAC_With_MEncoder" },
    { "TMP3_koCore_RipCmd", "DVD_To_Music_MP3_With_MEncoder" },
    { "TWAV_koCore_RipCmd", "DVD_To_Music_WAV_With_MEncoder" },
    { "TAC3_koCore_RiprCmd", "DVD_To_Music_AC3_With_MEncoder" },
    { "TAvi_Microsoft_SurfacePro_koCore_RipCmd", "DVD_To_WP8_Microsoft_SurfacePro_AVI_With_MEncoder" },
    { "TAvi_Microsoft_SurfaceRT_koCore_RipCmd", "DVD_To_WP8_Microsoft_SurfaceRT_AVI_With_MEncoder" },
    { "TWmv_Microsoft_SurfacePro_koCore_RipCmd", "DVD_To_WP8_Microsoft_SurfacePro_WMV_With_MEncoder" },
    { "TWmv_Microsoft_SurfaceRT_koCore_RipCmd", "DVD_To_WP8_Microsoft_SurfaceRT_WMV_With_MEncoder" },
    { "TAvi_Microsoft_xbox_koCore_RipCmd", "DVD_to_MSXbox_AVI_With_Mencoder" },
    { "TAvi_Microsoft_MobileZen_koCore_RipCmd", "DVD_To_MobileZen_DivX_With_MEncoder" },
    { "TH264_Microsoft_xbox_koCore_RipCmd", "DVD_to_MSXbox_H264_With_Mencoder" },
    { "TH264_Microsoft_Zen_koCore_RipCmd", "DVD_to_MSZune_H264_With_Mencoder" },
    { "TH264_Microsoft_ZenHD_koCore_RipCmd", "DVD_to_MSZuneHD_H264_With_Mencoder" },
    { "TMPEG4_Microsoft_xbox_koCore_RipCmd", "DVD_to_MSXbox_MPEG4_With_Mencoder" },
    { "TMPEG4_Microsoft_Zen_koCore_RipCmd", "DVD_to_MSZune_MPEG4_With_Mencoder" },
    { "TMPEG4_Microsoft_ZenHD_koCore_RipCmd", "DVD_to_MSZuneHD_MPEG4_With_Mencoder" },
    { "TWmv_Microsoft_xbox_koCore_RipCmd", "DVD_to_MSXbox_WMV2_With_Mencoder" },
    { "TWmv_Microsoft_Zen_koCore_RipCmd", "DVD_to_MSZune_WMV2_With_Mencoder" },
    { "TWmv_Microsoft_ZenHD_koCore_RipCmd", "DVD_to_MSZuneHD_WMV2_With_Mencoder" },
    { "TH264_Mobile_Zen_koCore_RipCmd", "DVD_To_MobileZen_H264_With_MEncoder" },
    { "TH264_Mobile_PDA_koCore_RipCmd", "DVD_To_MobilePDA_H264_With_MEncoder" },
    { "TMPEG4_Mobile_Zen_koCore_RipCmd", "DVD_To_MobileZen_MPEG4_With_MEncoder" },
    { "TMPEG4_Mobile_PDA_koCore_RipCmd", "DVD_To_MobilePDA_MPEG4_With_MEncoder" },
    { "TWmv_Mobile_Zen_koCore_RipCmd", "DVD_To_MobileZen_WMV2_With_MEncoder" },
    { "TFlv_Facebook_koCore_RipCmd", "DVD_To_Video_Facebook_FLV_With_MEncoder" },
    { "TAvi_Facebook_koCore_RipCmd", "DVD_To_Video_Facebook_AVI_DIVX_With_MEncoder" },
    { "TMov_Facebook_MPEG4_koCore_RipCmd", "DVD_To_Video_Facebook_MOV_MPEG4_With_MEncoder" },
    { "TMPEG4_Facebook_koCore_RipCmd", "DVD_To_Video_Facebook_MP4_MPEG4_With_MEncoder" },
    { "TFlv_YouTube_koCore_RipCmd", "DVD_To_Video_Youtube_FLV_With_MEncoder" },
    { "TMp4_Youtube_MPEG4_koCore_RipCmd", "DVD_To_Video_Youtube_MP4_MPEG4_With_MEncoder" },
    { "TMp4_Youtube_H264_koCore_RipCmd", "DVD_To_Video_Youtube_MP4_H264_With_MEncoder" },
    { "TAvi_PCHD_MP3_koCore_RipCmd", "DVD_To_PCHD_AVI_MP3_Audio_With_MEncoder" },
    { "TAvi_PCHD_Copy_koCore_RipCmd", "DVD_To_PCHD_AVI_Copy_Audio_With_MEncoder" },
    { "TAvi_PCGen_MP3_koCore_RipCmd", "DVD_To_PCGen_AVI_MP3_Audio_With_MEncoder" },
    { "TAvi_PCGen_Copy_koCore_RipCmd", "DVD_To_PCGen_AVI_Copy_Audio_With_MEncoder" },
    { "TMov_PCHD_MPEG4_koCore_RipCmd", "DVD_To_PCHD_MOV_MPEG4_With_MEncoder" },
    { "TMov_PCGen_MPEG4_koCore_RipCmd", "DVD_To_PCGen_MOV_MPEG4_With_MEncoder" },
    { "TMp4_PCHD_MPEG4_koCore_RipCmd", "DVD_To_PCHD_MP4_MPEG4_With_MEncoder" },
    { "TMp4_PCGen_MPEG4_koCore_RipCmd", "DVD_To_PCGen_MP4_MPEG4_With_MEncoder" },
    { "TAvc_PCGen_koCore_RipCmd", "DVD_To_PCGen_AVC_With_MEncoder" },
    { "TMPEG_PCHD_MPEG2_koCore_RipCmd", "DVD_To_PCHD_MPEG_MPEG2_With_MEncoder" },
    { "TMPEG_PCGen_MPEG2_koCore_RipCmd", "DVD_To_PCGen_MPEG_MPEG2_With_MEncoder" },
    { "TWmv_MP3_PCHD_koCore_RipCmd", "DVD_To_PCHD_WMV_MP3_With_MEncoder" },
    { "TWmv_MP3_PCGen_koCore_RipCmd", "DVD_To_PCGen_WMV_MP3_With_MEncoder" },
    { "TWmv_WMA_PCGen_koCore_RipCmd", "DVD_To_PCGen_WMV_WMA_With_MEncoder" },
    { "TMPEG2_MP2_koCore_RipCmd", "DVD_To_PCGen_MPEG2_MP2_With_MEncoder" },
    { "TMPEG2_AC3_koCore_RipCmd", "DVD_To_PCGen_MPEG2_AC3_With_MEncoder" },
    { "TMov_MacHD_H264_koCore_RipCmd", "DVD_To_MacHD_MOV_H264_With_MEncoder" },
    { "TMov_MacHD_MPEG4_koCore_RipCmd", "DVD_To_MacHD_MOV_MPEG4_With_MEncoder" },
    { "TMov_MacGen_MPEG4_koCore_RipCmd", "DVD_To_MacGen_MOV_MPEG4_With_MEncoder" },
    { "TMov_MacGen_H264_koCore_RipCmd", "DVD_To_MacGen_MOV_H264_With_MEncoder" },
    { "TM4v_MacHD_MPEG4_koCore_RipCmd", "DVD_To_MacHD_M4V_MPEG4_With_MEncoder" },
    { "TM4v_MacGen_MPEG4_koCore_RipCmd", "DVD_To_MacGen_M4V_MPEG4_With_MEncoder" },
    { "TMp4_MacHD_MPEG4_koCore_RipCmd", "DVD_To_MacHD_MP4_MPEG4_With_MEncoder" },
    { "TMp4_MacGen_MPEG4_koCore_RipCmd", "DVD_To_MacGen_MP4_MPEG4_With_MEncoder" },
    { "TM4v_MacHD_H264_koCore_RipCmd", "DVD_To_MacHD_M4V_H264_With_MEncoder" },
    { "TM4v_MacGen_H264_koCore_RipCmd", "DVD_To_MacGen_M4V_H264_With_MEncoder" },
    { "TMp4_MacHD_H264_koCore_RipCmd", "DVD_To_MacHD_MP4_H264_With_MEncoder" },
    { "TMp4_MacGen_H264_koCore_RipCmd", "DVD_To_MacGen_MP4_H264_With_MEncoder" },
    { "TMp4_Vimeo_H264_koCore_RipCmd", "DVD_To_Video_Vimeo_MP4_H264_With_MEncoder" },
    { "TAvi_Sony_PS3_koCore_RipCmd", "DVD_To_SonyPS3_AVI_With_MEncoder" },
    { "TH264_Sony_koCore_RipCmd", "DVD_to_Sony_Tablet_H264_With_Mencoder" },
    { "TH264_Sony_PSP_koCore_RipCmd", "DVD_To_SonyPSP_AVC_With_MEncoder" },
    { "TH264_Sony_PS3_koCore_RipCmd", "DVD_To_SonyPS3_H264_With_MEncoder" },
    { "TMPEG2_Sony_PS3_koCore_RipCmd", "DVD_To_SonyPS3_MPEG2_With_MEncoder" },
    { "TMPEG4_Sony_koCore_RipCmd", "DVD_to_Sony_Tablet_MPEG4_With_Mencoder" },
    { "TMPEG4_Sony_PS3_koCore_RipCmd", "DVD_To_SonyPS3_MPEG4_With_MEncoder" },
    { "TMPEG4_Sony_PSP_koCore_RipCmd", "DVD_To_SonyPSP_MPEG4_With_MEncoder" },
    { "TWmv_Sony_PS3_koCore_RipCmd", "DVD_To_SonyPS3_WMV2_With_MEncoder" },
    { "TH264_Sony_PSPVita_koCore_RipCmd", "DVD_to_SonyPSPVita_H264_With_Mencoder" },
};

// The grouping classes the registry never makes, with the key each answers by its nearest keyed ancestor.
struct Group {
    // Creates an instance of the class when called. These classes are not in the registry, so
    // there is no ready object to ask for a key. Because MakeCmd names the class as a template
    // argument, a renamed or removed class stops the build, unlike the text names in Registered.
    TCmdRegistry::Make make;
    // What GetName() of the new object must return. The classes take it over from an ancestor, so
    // one key serves many rows: the 50 rows share seven different keys.
    const char* key;
};
// The rows fall into two kinds. 14 answer "AVI_KOCORE_CONVERTER_CMD" and 8 answer
// "H264_koCore_RipCmd", and no registered command has either key, so looking up those 22 gives
// nothing. The other 28 answer the key of a registered ancestor: 10 the general Android H.264 key,
// 7 the general MP4 one, 5 the WP8 WMV one, 4 the general Android MPEG-4 one and 2 the WMV with
// MP3 one. For these the lookup does find a command, but of another class. Giving a grouping class
// a key of its own means changing its row.
const Group Groups[] = {
    { MakeCmd<TAvi_Acer_WP8_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_Android_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_Asus_WP8_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_Google_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_HTC_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_Huawei_kocore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_Lenovo_WP8_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_LG_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_Microsoft_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_Samsung_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_Samsung_WP8_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_Sony_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_WP8_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TAvi_Xiaomi_koCore_RipCmd>, "AVI_KOCORE_CONVERTER_CMD" },
    { MakeCmd<TH264_Acer_koCore_RipCmd>, "DVD_To_Android_GeneralPad_H264_With_MEncoder" },
    { MakeCmd<TH264_Amazon_koCore_RipCmd>, "DVD_To_Android_GeneralPad_H264_With_MEncoder" },
    { MakeCmd<TH264_Asus_koCore_RipCmd>, "DVD_To_Android_GeneralPad_H264_With_MEncoder" },
    { MakeCmd<TH264_BarnesNoble_koCore_RipCmd>, "DVD_To_Android_GeneralPad_H264_With_MEncoder" },
    { MakeCmd<TH264_Google_koCore_RipCmd>, "DVD_To_Android_GeneralPad_H264_With_MEncoder" },
    { MakeCmd<TH264_LG_koCore_RipCmd>, "DVD_To_Android_GeneralPad_H264_With_MEncoder" },
    { MakeCmd<TH264_Meizu_koCore_RipCmd>, "DVD_To_Android_GeneralPad_H264_With_MEncoder" },
    { MakeCmd<TH264_Motorola_koCore_RipCmd>, "DVD_To_Android_GeneralPad_H264_With_MEncoder" },
    { MakeCmd<TH264_Toshiba_koCore_RipCmd>, "DVD_To_Android_GeneralPad_H264_With_MEncoder" },
    { MakeCmd<TH264_XiaoMi_koCore_RipCmd>, "DVD_To_Android_GeneralPad_H264_With_MEncoder" },
    { MakeCmd<TH264_API_koCore_RipCmd>, "H264_koCore_RipCmd" },
    { MakeCmd<TH264_Microsoft_koCore_RipCmd>, "H264_koCore_RipCmd" },
    { MakeCmd<TH264_Mobile_koCore_RipCmd>, "H264_koCore_RipCmd" },
    { MakeCmd<TH264_Nokia_WP8_koCore_RipCmd>, "H264_koCore_RipCmd" },
    { MakeCmd<TH264_Samsung_WP8_koCore_RipCmd>, "H264_koCore_RipCmd" },
    { MakeCmd<TH264_WP8_koCore_RipCmd>, "H264_koCore_RipCmd" },
    { MakeCmd<TiPad_H264_koCore_RipCmd>, "H264_koCore_RipCmd" },
    { MakeCmd<TiPod_H264_koCore_RipCmd>, "H264_koCore_RipCmd" },
    { MakeCmd<TiPad_MPEG4_koCore_RipCmd>, "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder" },
    { MakeCmd<TiPod_MPEG4_koCore_RipCmd>, "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder" },
    { MakeCmd<TMPEG4_API_koCore_RipCmd>, "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder" },
    { MakeCmd<TMPEG4_Microsoft_koCore_RipCmd>, "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder" },
    { MakeCmd<TMPEG4_Mobile_koCore_RipCmd>, "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder" },
    { MakeCmd<TMPEG4_Nokia_WP8_koCore_RipCmd>, "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder" },
    { MakeCmd<TMPEG4_WP8_koCore_RipCmd>, "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder" },
    { MakeCmd<TWmv_Acer_WP8_koCore_RipCmd>, "DVD_To_WP8Mobile_General_WMV_With_MEncoder" },
    { MakeCmd<TWmv_Asus_WP8_koCore_RipCmd>, "DVD_To_WP8Mobile_General_WMV_With_MEncoder" },
    { MakeCmd<TWmv_Lenovo_koCore_RipCmd>, "DVD_To_WP8Mobile_General_WMV_With_MEncoder" },
    { MakeCmd<TWmv_Microsoft_koCore_RipCmd>, "DVD_To_WP8Mobile_General_WMV_With_MEncoder" },
    { MakeCmd<TWmv_Samsung_koCore_RipCmd>, "DVD_To_WP8Mobile_General_WMV_With_MEncoder" },
    { MakeCmd<TMPEG4_BarnesNoble_koCore_RipCmd>, "DVD_To_Android_GeneralPad_MPEG4_With_MEncoder" },
    { MakeCmd<TMPEG4_Google_koCore_RipCmd>, "DVD_To_Android_GeneralPad_MPEG4_With_MEncoder" },
    { MakeCmd<TMPEG4_Meizu_koCore_RipCmd>, "DVD_To_Android_GeneralPad_MPEG4_With_MEncoder" },
    { MakeCmd<TMPEG4_Toshiba_koCore_RipCmd>, "DVD_To_Android_GeneralPad_MPEG4_With_MEncoder" },
    { MakeCmd<TWmv_Mobile_koCoe_RipCmd>, "DVD_To_Video_Other_WMV_MP3_With_MEncoder" },
    { MakeCmd<TWmv_Sony_koCore_RipCmd>, "DVD_To_Video_Other_WMV_MP3_With_MEncoder" },
};

// Gives the full name of the object's real class, such as "ConverterCmd::TFlv_koCore_RipCmd".
// typeid on a reference to a polymorphic type looks at the object itself, so the result is the
// derived class and not TConverterCmd. The raw type name is mangled under the Itanium C++ ABI used
// by GCC and Clang, and abi::__cxa_demangle turns it into the source spelling. When that fails the
// result is an empty string, which matches no row of the table, so the failure shows up in the
// comparison.
std::string className(const TConverterCmd& cmd)
{
    int status = 0;
    // With a null buffer the demangler allocates the text with malloc and hands it to the caller.
    // It must be released with free, not delete, hence the custom deleter; a null result is fine,
    // as unique_ptr does not call its deleter for it.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(cmd).name(), nullptr, nullptr, &status), &std::free);
    // The status is checked first because a failed call returns null, and building a std::string
    // from a null pointer is undefined.
    return status == 0 ? std::string(name.get()) : std::string();
}

// Counts the commands whose key passes the test. The test is a plain function pointer, which a
// lambda converts to only when it captures nothing, so the text to look for has to be written
// inside each lambda. An empty list gives 0.
int countIf(const TCmdRegistry::Entries& commands, bool (*test)(const QString& key))
{
    int count = 0;
    // Asks the live command for its key instead of reading the Registered table, so the totals
    // check the registry itself and not a copy of it.
    for (const auto& cmd : commands)
        count += test(cmd->GetName()) ? 1 : 0;
    return count;
}

} // namespace

// Walks the registry and the table side by side and checks six things per position: the class, the
// key, that the class has not occurred before, that the key has not occurred before in any letter
// case, and that looking the key up leads back to this very object. The fixed count and the size
// comparison come first, since the loop relies on them. Inside the loop the checks are of the
// EXPECT kind, so one wrong position does not hide the next; a shifted list shows as a run of
// failures from the point where the order went wrong.
TEST(KoCoreRegistration, EveryPositionHoldsItsClassAnsweringItsKey)
{
    // A manager of the test's own rather than the process-wide one, so builds made by other tests
    // through the shared registry play no part. It stays in scope to the end because the commands
    // are reached through it.
    const TKoCoreCmdManager manager;
    const auto& commands = manager.Commands();
    // Written as a number on purpose beside the next check: if a command and its table row were
    // dropped together, the two sizes would still agree and only this line would fail.
    ASSERT_EQ(commands.size(), 324u);
    // Must stop the test on a mismatch, because the loop uses one index for both sequences. With
    // 324 commands and 323 rows, index 323 would read past the end of the table.
    ASSERT_EQ(std::size(Registered), commands.size());
    // std::type_info can be neither copied nor stored in a set; std::type_index wraps it with the
    // ordering that std::set needs.
    std::set<std::type_index> classes;
    // Holds the lower-case form of the keys seen so far, while the exact spelling is compared
    // separately against the table.
    QSet<QString> foldedKeys;
    // Failures are reported with a position counted from 1, so the first row, index 0, appears as
    // "position 1: TFlv_koCore_RipCmd" and the last, index 323, as position 324.
    for (size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "position " << i + 1 << ": " << Registered[i].className);
        const TConverterCmd& cmd = *commands[i];
        // Compares the exact class, not just a base. A registration that made the parent of the
        // intended class would often build the same options and go unnoticed elsewhere, but it
        // fails here.
        EXPECT_EQ(className(cmd), std::string("ConverterCmd::") + Registered[i].className);
        // An exact comparison, so a change of case alone, such as "Mencoder" to "MEncoder", is a
        // failure.
        EXPECT_EQ(cmd.GetName(), QLatin1String(Registered[i].key));
        // insert() reports false in its second member when the type is already in the set.
        // TiPhoneHD_H264_koCore_RipCmd and TiPhoneHD_H264_koCore_ConverterCmd, for example, count
        // as two classes and both go in.
        EXPECT_TRUE(classes.insert(typeid(cmd)).second) << "class made twice";
        // Guards against keys that differ only in case. A new "DVD_To_TS_Video_H264_With_MEncoder"
        // would fold to the same text as the present "DVD_to_TS_Video_H264_With_Mencoder" and be
        // reported. The query has to come before the insertion below, otherwise each key would
        // find itself.
        EXPECT_FALSE(foldedKeys.contains(cmd.GetName().toLower())) << "key equal to another one ignoring case";
        foldedKeys.insert(cmd.GetName().toLower());
        // Compares addresses, not keys. If two commands answered the same key, the lookup could
        // return only one of them, and the position of the other would fail here.
        EXPECT_EQ(manager.FindCmd(cmd.GetName()), &cmd);
    }
}

// Fixes how many keys use each spelling, so that a well-meant clean-up of the irregular ones is
// noticed. The prefix counts add up to the whole list, 246 + 76 + 2 = 324, and so do the suffix
// counts, 291 + 33 = 324; no key falls outside these forms. Correcting a single key moves one from
// one total to another and breaks two lines at once. A new command raises one prefix count and one
// suffix count, besides the total in the test above.
TEST(KoCoreRegistration, KeysKeepTheirOwnSpellings)
{
    const TKoCoreCmdManager manager;
    const auto& commands = manager.Commands();
    // startsWith compares with case by default, so "DVD_to_" keys are not counted here; they have
    // their own line below.
    EXPECT_EQ(countIf(commands, [](const QString& key) { return key.startsWith(u"DVD_To_"); }), 246);
    // Made up of 9 transport-stream keys, 11 BlackBerry, 10 Xbox and Zune, 3 Sony, 12 Lenovo, 15
    // Acer and 16 Asus keys, which gives 76. The same makers can have "DVD_To_" keys too, as the
    // WP8 ones of Acer do, so the maker does not decide the prefix.
    EXPECT_EQ(countIf(commands, [](const QString& key) { return key.startsWith(u"DVD_to_"); }), 76);
    // The two iPhoneHD converter commands, one for H.264 and one for MPEG-4.
    EXPECT_EQ(countIf(commands, [](const QString& key) { return key.startsWith(u"Video_To_"); }), 2);
    EXPECT_EQ(countIf(commands, [](const QString& key) { return key.endsWith(u"_With_MEncoder"); }), 291);
    // These 33 all start with "DVD_to_": the transport-stream, BlackBerry, Xbox, Zune and Sony
    // keys, 9 + 11 + 10 + 3. The reverse does not hold, as the other 43 "DVD_to_" keys end in
    // "_With_MEncoder".
    EXPECT_EQ(countIf(commands, [](const QString& key) { return key.endsWith(u"_With_Mencoder"); }), 33);
    // All seven belong to HTC commands, yet not all HTC MPEG-4 keys are spelled this way: the
    // Jetstream, Flyer and EVOView ones have "MPEG4".
    EXPECT_EQ(countIf(commands, [](const QString& key) { return key.contains(u"MEPG4"); }), 7);
    // The RazrHD, Razr and Razr1080 keys, whose class names carry the same spelling.
    EXPECT_EQ(countIf(commands, [](const QString& key) { return key.contains(u"Driod"); }), 3);
    // The H.264 and AVI commands for the one LG phone in the list.
    EXPECT_EQ(countIf(commands, [](const QString& key) { return key.contains(u"Optmus"); }), 2);
    // The class names say BarnesNoble while the keys shorten it, one for H.264 and one for MPEG-4.
    EXPECT_EQ(countIf(commands, [](const QString& key) { return key.contains(u"BarNoble"); }), 2);
}

// Covers what lies outside the registered list. Some keys belong to no registered command and must
// find nothing; others are inherited by grouping classes and lead to the registered ancestor. The
// test first looks up fixed keys, then checks the exact class behind two registered ones, and last
// makes each grouping class and follows the key it reports. Together this shows that a key
// reported by a command object is not proof that an object of that class is in the registry.
TEST(KoCoreRegistration, KeysOfClassesOutsideTheListFindTheListedAncestorOrNothing)
{
    const TKoCoreCmdManager manager;
    // An unknown key gives a null pointer, not a fallback command. Several of these look close to
    // registered keys: the WMV with WMA key exists only in its "DVD_To_PCGen_" form, and the
    // backup key exists only for the main title. The first two are also the keys that 22 rows of
    // Groups report.
    for (const char* key : { "H264_koCore_RipCmd", "AVI_KOCORE_CONVERTER_CMD", "H264_koCore_ConverterCmd",
             "MPEG4_koCore_Converter", "Wmv_koCore_RipCmd", "DVD_To_Video_Other_WMV_WMA_With_MEncoder",
             "DVD_To_DVDFullBackup_MPEG_With_MEncoder" })
        EXPECT_EQ(manager.FindCmd(QLatin1String(key)), nullptr) << key;

    const auto* android = manager.FindCmd(QStringLiteral("DVD_To_Android_GeneralPad_H264_With_MEncoder"));
    // Has to stop the test on null, because the next line dereferences the pointer.
    ASSERT_NE(android, nullptr);
    // Ten rows of Groups inherit this key, so it matters that the lookup gives the class that
    // defines it and not one of those descendants.
    EXPECT_EQ(typeid(*android), typeid(TH264_Android_koCore_RipCmd));
    const auto* iPad2 = manager.FindCmd(QStringLiteral("DVD_To_iPad2_H264_With_MEncoder"));
    ASSERT_NE(iPad2, nullptr);
    // Its grouping class TiPad_H264_koCore_RipCmd reports "H264_koCore_RipCmd", which finds
    // nothing, while the iPad 2 class has a key of its own and is found by it.
    EXPECT_EQ(typeid(*iPad2), typeid(TiPad2_H264_koCore_RipCmd));

    // Catches a row lost from the table, which the loop alone would pass over in silence.
    ASSERT_EQ(std::size(Groups), 50u);
    for (const Group& group : Groups) {
        // The instance is made for this round only and is never added to the manager, so the
        // lookups below still see the registry as it was built.
        const auto made = group.make();
        // Rows carry no class name, so the name for failure messages is taken from the object just
        // made.
        SCOPED_TRACE(className(*made));
        // Fails if a grouping class gains its own key, or if its place in the class tree changes
        // so that another keyed ancestor comes first.
        EXPECT_EQ(made->GetName(), QLatin1String(group.key));
        const TConverterCmd* found = manager.FindCmd(made->GetName());
        // Null is a valid outcome here, and so no failure: TAvi_Acer_WP8_koCore_RipCmd reports
        // "AVI_KOCORE_CONVERTER_CMD", which no registered command answers. The check inside
        // therefore runs for 28 of the 50 rows.
        if (found) {
            // typeid compares exact classes, so an ancestor counts as different.
            // TH264_Acer_koCore_RipCmd, for example, reports the general Android H.264 key, and
            // the lookup returns a TH264_Android_koCore_RipCmd, which passes. Were the grouping
            // class itself registered under that key and found, the two types would be equal and
            // the check would fail.
            EXPECT_NE(typeid(*found), typeid(*made)) << "a grouping class is never registered";
        }
    }
}
