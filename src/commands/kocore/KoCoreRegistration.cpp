// The koCore registration list: the classes the registry makes, one each, in this order. Lookups compare keys
// exactly and the 324 keys differ even ignoring letter case, so the order decides only where each instance sits.
#include "commands/kocore/KoCoreCmdManager.h"

#include "commands/kocore/KoCoreCommands.h"
#include "commands/kocore/MainTitleDVDBackup.h"
#include "commands/kocore/devices/AcerCommands.h"
#include "commands/kocore/devices/AmazonCommands.h"
#include "commands/kocore/devices/AppleCommands.h"
#include "commands/kocore/devices/AsusCommands.h"
#include "commands/kocore/devices/BarnesNobleCommands.h"
#include "commands/kocore/devices/BlackBerryCommands.h"
#include "commands/kocore/devices/ComputerCommands.h"
#include "commands/kocore/devices/GoogleCommands.h"
#include "commands/kocore/devices/HtcCommands.h"
#include "commands/kocore/devices/HuaweiCommands.h"
#include "commands/kocore/devices/IPhoneCommands.h"
#include "commands/kocore/devices/LenovoCommands.h"
#include "commands/kocore/devices/LgCommands.h"
#include "commands/kocore/devices/MeizuCommands.h"
#include "commands/kocore/devices/MicrosoftCommands.h"
#include "commands/kocore/devices/MobileCommands.h"
#include "commands/kocore/devices/MotorolaCommands.h"
#include "commands/kocore/devices/NokiaCommands.h"
#include "commands/kocore/devices/PlatformCommands.h"
#include "commands/kocore/devices/SamsungCommands.h"
#include "commands/kocore/devices/SonyCommands.h"
#include "commands/kocore/devices/ToshibaCommands.h"
#include "commands/kocore/devices/TransportStreamCommands.h"
#include "commands/kocore/devices/WebVideoCommands.h"
#include "commands/kocore/devices/XiaomiCommands.h"

namespace ConverterCmd {

namespace {

// An entry names a MakeCmd instantiation and does not call it, so this table constructs no command
// by itself. The number comments give the position, counted from one, of the entry below them: the
// one under "11" is Registration[10]. A new class needs its header included above and one entry
// here. At the end it becomes number 325 and leaves the other positions alone; in the middle it
// moves the later ones and puts their number comments out of step. Nothing in the table detects a
// class listed twice, and the class names do not follow one strict pattern, so take them from
// their headers.
const TCmdRegistry::Make Registration[] = {
    // 1
    MakeCmd<TFlv_koCore_RipCmd>,
    MakeCmd<TAvi_koCore_ConverterCmd>,
    MakeCmd<TMov_MPEG4_koCore_RipCmd>,
    MakeCmd<TMov_H264_koCore_RipCmd>,
    MakeCmd<TMPEG4_koCore_RipCmd>,
    MakeCmd<TWmv_Wav2_koCore_RipCmd>,
    MakeCmd<TWmv_MP3_koCore_RipCmd>,
    MakeCmd<TAvi_DivX_koCore_RipCmd>,
    MakeCmd<TMPEG4_Android_koCore_RipCmd>,
    MakeCmd<TH264_Android_koCore_RipCmd>,
    // 11
    MakeCmd<TMPEG4_MP3_koCore_RipCmd>,
    MakeCmd<TWmv_WP8_koCore_RipCmd>,
    MakeCmd<TWmv_WP8_Pad_koCore_RipCmd>,
    MakeCmd<TiPhoneHD_H264_koCore_RipCmd>,
    MakeCmd<TiPhoneHD_H264_koCore_ConverterCmd>,
    MakeCmd<TiPhoneHD_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPhoneHD_MPEG4_koCore_ConverterCmd>,
    MakeCmd<TAppleTV_H264_koCore_RipCmd>,
    MakeCmd<TAppleTV_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPad3_H264_koCore_RipCmd>,
    // 21
    MakeCmd<TiPad2_H264_koCore_RipCmd>,
    MakeCmd<TiPad3_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPad2_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPhone3GSAndBelow_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPhone3GSAndBelow_H264_koCore_RipCmd>,
    MakeCmd<TiPod4_H264_koCore_RipCmd>,
    MakeCmd<TiPod3AndBelow_H264_koCore_RipCmd>,
    MakeCmd<TiPod4_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPod3AndBelow_MPEG4_koCore_RipCmd>,
    MakeCmd<TAppleTV2_H264_koCore_RipCmd>,
    // 31
    MakeCmd<TAppleTV2_MPEG4_koCore_RipCmd>,
    MakeCmd<TiTunes_MPEG4_koCore_RipCmd>,
    MakeCmd<TiTunes_H264_koCore_RipCmd>,
    MakeCmd<TiDVD_H264_koCore_RipCmd>,
    MakeCmd<TiDVD_MPEG4_koCore_RipCmd>,
    MakeCmd<TiMovie_MPEG4_koCore_RipCmd>,
    MakeCmd<TiMovie_H264_koCore_RipCmd>,
    MakeCmd<TFinalCutPro_H264_koCore_RipCmd>,
    MakeCmd<TFinalCutPro_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPod5_H264_koCore_RipCmd>,
    // 41
    MakeCmd<TiPhone5_H264_koCore_ConverterCmd>,
    MakeCmd<TiPhone4s_H264_koCore_ConverterCmd>,
    MakeCmd<TiPhone5_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPhone4s_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPod5_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPadMini_H264_koCore_RipCmd>,
    MakeCmd<TiPadMini_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPodClassic_H264_koCore_RipCmd>,
    MakeCmd<TiPodClassic_MPEG4_koCore_RipCmd>,
    MakeCmd<TiPodNano_MPEG4_koCore_RipCmd>,
    // 51
    MakeCmd<TiPodNano_H264_koCore_RipCmd>,
    MakeCmd<TH264_HTC_koCore_RipCmd>,
    MakeCmd<TMPEG4_HTC_koCore_RipCmd>,
    MakeCmd<TMPEG4_HTCMobile_General_koCore_RipCmd>,
    MakeCmd<TH264_HTC_OneS_koCore_RipCmd>,
    MakeCmd<TMPEG4_HTC_OneS_koCore_RipCmd>,
    MakeCmd<TH264_HTC_OneX_koCore_RipCmd>,
    MakeCmd<TMPEG4_HTC_OneX_koCore_RipCmd>,
    MakeCmd<TH264_HTC_DesireX_koCore_RipCmd>,
    MakeCmd<TMPEG4_HTC_DesireX_koCore_RipCmd>,
    // 61
    MakeCmd<TMPEG4_HTC_Sensation_koCore_RipCmd>,
    MakeCmd<TH264_HTC_Sensation_koCore_RipCmd>,
    MakeCmd<TH264_HTC_Jetstream_koCore_RipCmd>,
    MakeCmd<TH264_HTC_Flyer_koCore_RipCmd>,
    MakeCmd<TH264_HTC_EVOView_koCore_RipCmd>,
    MakeCmd<TMPEG4_HTC_Jetstream_koCore_RipCmd>,
    MakeCmd<TMPEG4_HTC_EVOView_koCore_RipCmd>,
    MakeCmd<TMPEG4_HTC_Flyer_koCore_RipCmd>,
    MakeCmd<TH264_HTC_OneX1080_koCore_RipCmd>,
    MakeCmd<TMPEG4_HTC_OneX1080_koCore_RipCmd>,
    // 71
    MakeCmd<TAvi_HTC_OneX_koCore_RipCmd>,
    MakeCmd<TAvi_HTC_OneS_koCore_RipCmd>,
    MakeCmd<TAvi_HTC_DesireX_koCore_RipCmd>,
    MakeCmd<TMPEG4_HTC_Pad_koCore_RipCmd>,
    MakeCmd<TH264_M2TS_koCore_RipCmd>,
    MakeCmd<TMPEG2_M2TS_koCore_RipCmd>,
    MakeCmd<TMPEG4_M2TS_koCore_RipCmd>,
    MakeCmd<TH264_MTS_koCore_RipCmd>,
    MakeCmd<TMPEG4_MTS_koCore_RipCmd>,
    MakeCmd<TMPEG2_MTS_koCore_RipCmd>,
    // 81
    MakeCmd<TH264_TS_koCore_RipCmd>,
    MakeCmd<TMPEG4_TS_koCore_RipCmd>,
    MakeCmd<TMPEG2_TS_koCore_RipCmd>,
    MakeCmd<TMPEG4_Samsung_Mobile_koCore_RipCmd>,
    MakeCmd<TH264_Samsung_koCore_RipCmd>,
    MakeCmd<TMPEG4_Samsung_koCore_RipCmd>,
    MakeCmd<TH264_Samsung_GalaxyS3_koCore_RipCmd>,
    MakeCmd<TMPEG4_Samsung_GalaxyS3_koCore_RipCmd>,
    MakeCmd<TH264_Samsung_GalaxyS2_koCore_RipCmd>,
    MakeCmd<TMPEG4_Samsung_GalaxyS2_koCore_RipCmd>,
    // 91
    MakeCmd<TH264_Samsung_GalaxyNote_koCore_RipCmd>,
    MakeCmd<TMPEG4_Samsung_GalaxyNote_koCore_RipCmd>,
    MakeCmd<TH264_Samsung_GalaxyNote2_koCore_RipCmd>,
    MakeCmd<TMPEG4_Samsung_GalaxyNote2_koCore_RipCmd>,
    MakeCmd<TH264_Samsung_W999_koCore_RipCmd>,
    MakeCmd<TMPEG4_Samsung_W999_koCore_RipCmd>,
    MakeCmd<TH264_Samsung_Nexus_koCore_RipCmd>,
    MakeCmd<TH264_Samsung_AtivS_MP4_koCore_RipCmd>,
    MakeCmd<TH264_Samsung_AtivS_MOV_koCore_RipCmd>,
    MakeCmd<TMPEG4_Samsung_GalaxyTab70_koCore_RipCmd>,
    // 101
    MakeCmd<TMPEG4_Samsung_GalaxyTab77_koCore_RipCmd>,
    MakeCmd<TMPEG4_Samsung_GalaxyTab101_koCore_RipCmd>,
    MakeCmd<TH264_Samsung_GalaxyTab70_koCore_RipCmd>,
    MakeCmd<TH264_Samsung_GalaxyTab77_koCore_RipCmd>,
    MakeCmd<TH264_Samsung_GalaxyTab101_koCore_RipCmd>,
    MakeCmd<TAvi_Samsung_GalaxyS3_koCore_RipCmd>,
    MakeCmd<TAvi_Samsung_GalaxyNote2_koCore_RipCmd>,
    MakeCmd<TAvi_Samsung_GalaxyS2_koCore_RipCmd>,
    MakeCmd<TAvi_Samsung_GalaxyNote_koCore_RipCmd>,
    MakeCmd<TAvi_Samsung_W999_koCore_RipCmd>,
    // 111
    MakeCmd<TAvi_Samsung_ATIVTab_koCore_RipCmd>,
    MakeCmd<TWmv_Samsung_ATIVTab_koCore_RipCmd>,
    MakeCmd<TMPEG4_Samsung_Pad_koCore_RipCmd>,
    MakeCmd<TH264_Google_DriodRazrHD_koCore_RipCmd>,
    MakeCmd<TH264_Google_DriodRazr_koCore_RipCmd>,
    MakeCmd<TH264_Google_XT760_koCore_RipCmd>,
    MakeCmd<TH264_Google_RazrXT910_koCore_RipCmd>,
    MakeCmd<TH264_Google_DEFYPlusME525_koCore_RipCmd>,
    MakeCmd<TMPEG4_Google_DEFYPlusME525_koCore_RipCmd>,
    MakeCmd<TH264_Google_NexusS_koCore_RipCmd>,
    // 121
    MakeCmd<TMPEG4_Google_NexusS_koCore_RipCmd>,
    MakeCmd<TH264_Google_GalaxyNexus_koCore_RipCmd>,
    MakeCmd<TMPEG4_Google_Nexus7_koCore_RipCmd>,
    MakeCmd<TH264_Google_Nexus7_koCore_RipCmd>,
    MakeCmd<TH264_Google_Nexus1080_koCore_RipCmd>,
    MakeCmd<TH264_Google_GalaxyNexus1080_koCore_RipCmd>,
    MakeCmd<TAvi_Google_NexusS_koCore_RipCmd>,
    MakeCmd<TMPEG4_Google_Mobile_koCore_RipCmd>,
    MakeCmd<TMPEG4_Google_Pad_koCore_RipCmd>,
    MakeCmd<TMPEG4_Huawei_Mobile_General_koCore_RipCmd>,
    // 131
    MakeCmd<TH264_Huawei_koCore_RipCmd>,
    MakeCmd<TH264_Huawei_AscendD1_koCore_RipCmd>,
    MakeCmd<TH264_Huawei_AscendQuadXL_koCore_RipCmd>,
    MakeCmd<TH264_Huawei_AscendP1P1s_koCore_RipCmd>,
    MakeCmd<TH264_Huawei_AscendU8860Honor_koCore_RipCmd>,
    MakeCmd<TH264_Huawei_IDEOSS7Slim_koCore_RipCmd>,
    MakeCmd<TH264_Huawei_MediaPad7_koCore_RipCmd>,
    MakeCmd<TH264_Huawei_MediaPad7Lite_koCore_RipCmd>,
    MakeCmd<TH264_Huawei_MediaPad10FHD_koCore_RipCmd>,
    MakeCmd<TMPEG4_Huawei_koCore_RipCmd>,
    // 141
    MakeCmd<TMPEG4_Huawei_IDEOSS7Slim_koCore_RipCmd>,
    MakeCmd<TMPEG4_Huawei_MediaPad7_koCore_RipCmd>,
    MakeCmd<TMPEG4_Huawei_MediaPad7Lite_koCore_RipCmd>,
    MakeCmd<TMPEG4_Huawei_MediaPad10FHD_koCore_RipCmd>,
    MakeCmd<TAvi_Huawei_MediaPad7_koCore_RipCmd>,
    MakeCmd<TAvi_Huawei_MediaPad7Lite_koCore_RipCmd>,
    MakeCmd<TAvi_Huawei_MediaPad10FHD_koCore_RipCmd>,
    MakeCmd<TMPEG4_Huawei_Pad_koCore_RipCmd>,
    MakeCmd<TMPEG4_Lenovo_General_koCore_RipCmd>,
    MakeCmd<TH264_Lenovo_koCore_RipCmd>,
    // 151
    MakeCmd<TH264_Lenovo_LePhoneK800_koCore_RipCmd>,
    MakeCmd<TH264_Lenovo_LePhoneK860_koCore_RipCmd>,
    MakeCmd<TH264_Lenovo_IdeaPadA1_koCore_RipCmd>,
    MakeCmd<TH264_Lenovo_IdeaPadA2107_koCore_RipCmd>,
    MakeCmd<TH264_Lenovo_IdeaPadA2109_koCore_RipCmd>,
    MakeCmd<TH264_Lenovo_IdeaPadS2109_koCore_RipCmd>,
    MakeCmd<TH264_Lenovo_IdeaPadS2110_koCore_RipCmd>,
    MakeCmd<TMPEG4_Lenovo_koCore_RipCmd>,
    MakeCmd<TMPEG4_Lenovo_IdeaPadA1_koCore_RipCmd>,
    MakeCmd<TMPEG4_Lenovo_IdeaPadA2107_koCore_RipCmd>,
    // 161
    MakeCmd<TMPEG4_Lenovo_IdeaPadA2109_koCore_RipCmd>,
    MakeCmd<TMPEG4_Lenovo_IdeaPadS2109_koCore_RipCmd>,
    MakeCmd<TMPEG4_Lenovo_IdeaPadS2110_koCore_RipCmd>,
    MakeCmd<TAvi_Lenovo_ThinkPadTab_koCore_RipCmd>,
    MakeCmd<TWmv_Lenovo_ThinkPadTab_koCore_RipCmd>,
    MakeCmd<TH264_LG_Optmus4XHDP880_koCore_RipCmd>,
    MakeCmd<TAvi_LG_Optmus4XHDP880_koCore_RipCmd>,
    MakeCmd<TH264_Meizu_MX4_MP4_koCore_RipCmd>,
    MakeCmd<TMOV_Meizu_MX4_H264_koCore_RipCmd>,
    MakeCmd<TMPEG4_Meizu_MX4_MP4_koCore_RipCmd>,
    // 171
    MakeCmd<TMOV_Meizu_MX4_MPEG4_koCore_RipCmd>,
    MakeCmd<TH264_Nokia_Lumia920_koCore_RipCmd>,
    MakeCmd<TH264_Nokia_Lumia820_koCore_RipCmd>,
    MakeCmd<TMPEG4_Nokia_Lumia920_koCore_RipCmd>,
    MakeCmd<TMPEG4_Nokia_Lumia820_koCore_RipCmd>,
    MakeCmd<TAvi_Nokia_koCore_RipCmd>,
    MakeCmd<TH264_Nokia_koCore_RipCmd>,
    MakeCmd<TH264_Nokia_3GP_koCore_RipCmd>,
    MakeCmd<TMPEG4_Nokia_koCore_RipCmd>,
    MakeCmd<TMPEG4_Nokia_3GP_koCore_RipCmd>,
    // 181
    MakeCmd<TH264_Amazon_KindleFire_koCore_RipCmd>,
    MakeCmd<TH264_Amazon_KindleFireHD7_koCore_RipCmd>,
    MakeCmd<TH264_Amazon_KindleFireHD89_koCore_RipCmd>,
    MakeCmd<TMPEG4_Amazon_KindleFire_koCore_RipCmd>,
    MakeCmd<TMPEG4_Amazon_KindleFireHD7_koCore_RipCmd>,
    MakeCmd<TMPEG4_Amazon_KindleFireHD89_koCore_RipCmd>,
    MakeCmd<TMPEG4_Amazon_koCore_RipCmd>,
    MakeCmd<TH264_Toshiba_Excite10_koCore_RipCmd>,
    MakeCmd<TMPEG4_Toshiba_Excite10_koCore_RipCmd>,
    MakeCmd<TMPEG4_BarnesNoble_Nook_koCore_RipCmd>,
    // 191
    MakeCmd<TH264_BarnesNoble_Nook_koCore_RipCmd>,
    MakeCmd<TH264_Motorola_DriodRazr1080_koCore_RipCmd>,
    MakeCmd<TH264_Motorola_XT860_koCore_RipCmd>,
    MakeCmd<TH264_Acer_CloudMobile_koCore_RipCmd>,
    MakeCmd<TH264_Acer_LiquidGallant_koCore_RipCmd>,
    MakeCmd<TH264_Acer_LiquidGlow_koCore_RipCmd>,
    MakeCmd<TH264_Acer_IconiaTabA200_koCore_RipCmd>,
    MakeCmd<TH264_Acer_IconiaTabA210_koCore_RipCmd>,
    MakeCmd<TH264_Acer_IconiaTabA510_koCore_RipCmd>,
    MakeCmd<TH264_Acer_IconiaTabA700_koCore_RipCmd>,
    // 201
    MakeCmd<TMPEG4_Acer_CloudMobile_koCore_RipCmd>,
    MakeCmd<TMPEG4_Acer_LiquidGallant_koCore_RipCmd>,
    MakeCmd<TMPEG4_Acer_LiquidGlowt_koCore_RipCmd>,
    MakeCmd<TMPEG4_Acer_IconiaTabA200_koCore_RipCmd>,
    MakeCmd<TMPEG4_Acer_IconiaTabA210_koCore_RipCmd>,
    MakeCmd<TMPEG4_Acer_IconiaTabA510_koCore_RipCmd>,
    MakeCmd<TMPEG4_Acer_IconiaTabA700_koCore_RipCmd>,
    MakeCmd<TAvi_Acer_Aspire_koCore_RipCmd>,
    MakeCmd<TAvi_Acer_IconiaTabW510_koCore_RipCmd>,
    MakeCmd<TAvi_Acer_IconiaTabW700_koCore_RipCmd>,
    // 211
    MakeCmd<TWmv_Acer_Aspire_koCore_RipCmd>,
    MakeCmd<TWmv_Acer_IconiaTabW510_koCore_RipCmd>,
    MakeCmd<TWmv_Acer_IconiaTabW700_koCore_RipCmd>,
    MakeCmd<TMPEG4_Acer_Mobile_koCore_RipCmd>,
    MakeCmd<TMPEG4_Acer_koCore_RipCmd>,
    MakeCmd<TH264_Asus_Padfone_koCore_RipCmd>,
    MakeCmd<TH264_Asus_MeMo171_koCore_RipCmd>,
    MakeCmd<TH264_Asus_SliderSL101_koCore_RipCmd>,
    MakeCmd<TH264_Asus_TF201_koCore_RipCmd>,
    MakeCmd<TH264_Asus_TF300_koCore_RipCmd>,
    // 221
    MakeCmd<TH264_Asus_Nexus7_koCore_RipCmd>,
    MakeCmd<TH264_Asus_InfinityTF700T_koCore_RipCmd>,
    MakeCmd<TH264_Asus_TF101_koCore_RipCmd>,
    MakeCmd<TMPEG4_Asus_Padfone_koCore_RipCmd>,
    MakeCmd<TMPEG4_Asus_MeMo171_koCore_RipCmd>,
    MakeCmd<TMPEG4_Asus_SliderSL101_koCore_RipCmd>,
    MakeCmd<TMPEG4_Asus_TF201_koCore_RipCmd>,
    MakeCmd<TMPEG4_Asus_TF300_koCore_RipCmd>,
    MakeCmd<TMPEG4_Asus_Nexus7_koCore_RipCmd>,
    MakeCmd<TMPEG4_Asus_InfinityTF700T_koCore_RipCmd>,
    // 231
    MakeCmd<TMPEG4_Asus_TF101_koCore_RipCmd>,
    MakeCmd<TAvi_Asus_EeeSlate_koCore_RipCmd>,
    MakeCmd<TAvi_Asus_Taochi_koCore_RipCmd>,
    MakeCmd<TWmv_Asus_EeeSlate_koCore_RipCmd>,
    MakeCmd<TWmv_Asus_Taochi_koCore_RipCmd>,
    MakeCmd<TMPEG4_Asus_koCore_RipCmd>,
    MakeCmd<TMP4_BlackBerry_H264_koCore_RipCmd>,
    MakeCmd<T3GP_BlackBerry_H264_koCore_RipCmd>,
    MakeCmd<TMP4_BlackBerry_TORCH9860_H264_RipCmd>,
    MakeCmd<TMPEG4_BlackBerry_koCore_RipCmd>,
    // 241
    MakeCmd<T3GP_BlackBerry_MPEG4_koCore_RipCmd>,
    MakeCmd<TMPEG4_BlackBerry_TORCH9860_koCore_RipCmd>,
    MakeCmd<TAvi_BlackBerry_koCore_RipCmd>,
    MakeCmd<TAvi_BlackBerry_TORCH9860_koCore_RipCmd>,
    MakeCmd<TWmv_BlackBerry_koCore_RipCmd>,
    MakeCmd<TMP4_BlackBerry_PB_H264_RipCmd>,
    MakeCmd<TMPEG4_BlackBerry_PB_koCore_RipCmd>,
    MakeCmd<TH264_API_iPad_koCore_RipCmd>,
    MakeCmd<TH264_API_iPhone_koCore_RipCmd>,
    MakeCmd<TMPEG4_API_iPad_koCore_RipCmd>,
    // 251
    MakeCmd<TMPEG4_API_iPhone_koCore_RipCmd>,
    MakeCmd<TH264_XiaoMi_MI2_koCore_RipCmd>,
    MakeCmd<TAvi_Xiaomi_MI2_koCore_RipCmd>,
    MakeCmd<TMainTitleDVDBackup>,
    MakeCmd<TAAC_koCore_RiprCmd>,
    MakeCmd<TMP3_koCore_RipCmd>,
    MakeCmd<TWAV_koCore_RipCmd>,
    MakeCmd<TAC3_koCore_RiprCmd>,
    MakeCmd<TAvi_Microsoft_SurfacePro_koCore_RipCmd>,
    MakeCmd<TAvi_Microsoft_SurfaceRT_koCore_RipCmd>,
    // 261
    MakeCmd<TWmv_Microsoft_SurfacePro_koCore_RipCmd>,
    MakeCmd<TWmv_Microsoft_SurfaceRT_koCore_RipCmd>,
    MakeCmd<TAvi_Microsoft_xbox_koCore_RipCmd>,
    MakeCmd<TAvi_Microsoft_MobileZen_koCore_RipCmd>,
    MakeCmd<TH264_Microsoft_xbox_koCore_RipCmd>,
    MakeCmd<TH264_Microsoft_Zen_koCore_RipCmd>,
    MakeCmd<TH264_Microsoft_ZenHD_koCore_RipCmd>,
    MakeCmd<TMPEG4_Microsoft_xbox_koCore_RipCmd>,
    MakeCmd<TMPEG4_Microsoft_Zen_koCore_RipCmd>,
    MakeCmd<TMPEG4_Microsoft_ZenHD_koCore_RipCmd>,
    // 271
    MakeCmd<TWmv_Microsoft_xbox_koCore_RipCmd>,
    MakeCmd<TWmv_Microsoft_Zen_koCore_RipCmd>,
    MakeCmd<TWmv_Microsoft_ZenHD_koCore_RipCmd>,
    MakeCmd<TH264_Mobile_Zen_koCore_RipCmd>,
    MakeCmd<TH264_Mobile_PDA_koCore_RipCmd>,
    MakeCmd<TMPEG4_Mobile_Zen_koCore_RipCmd>,
    MakeCmd<TMPEG4_Mobile_PDA_koCore_RipCmd>,
    MakeCmd<TWmv_Mobile_Zen_koCore_RipCmd>,
    MakeCmd<TFlv_Facebook_koCore_RipCmd>,
    MakeCmd<TAvi_Facebook_koCore_RipCmd>,
    // 281
    MakeCmd<TMov_Facebook_MPEG4_koCore_RipCmd>,
    MakeCmd<TMPEG4_Facebook_koCore_RipCmd>,
    MakeCmd<TFlv_YouTube_koCore_RipCmd>,
    MakeCmd<TMp4_Youtube_MPEG4_koCore_RipCmd>,
    MakeCmd<TMp4_Youtube_H264_koCore_RipCmd>,
    MakeCmd<TAvi_PCHD_MP3_koCore_RipCmd>,
    MakeCmd<TAvi_PCHD_Copy_koCore_RipCmd>,
    MakeCmd<TAvi_PCGen_MP3_koCore_RipCmd>,
    MakeCmd<TAvi_PCGen_Copy_koCore_RipCmd>,
    MakeCmd<TMov_PCHD_MPEG4_koCore_RipCmd>,
    // 291
    MakeCmd<TMov_PCGen_MPEG4_koCore_RipCmd>,
    MakeCmd<TMp4_PCHD_MPEG4_koCore_RipCmd>,
    MakeCmd<TMp4_PCGen_MPEG4_koCore_RipCmd>,
    MakeCmd<TAvc_PCGen_koCore_RipCmd>,
    MakeCmd<TMPEG_PCHD_MPEG2_koCore_RipCmd>,
    MakeCmd<TMPEG_PCGen_MPEG2_koCore_RipCmd>,
    MakeCmd<TWmv_MP3_PCHD_koCore_RipCmd>,
    MakeCmd<TWmv_MP3_PCGen_koCore_RipCmd>,
    MakeCmd<TWmv_WMA_PCGen_koCore_RipCmd>,
    MakeCmd<TMPEG2_MP2_koCore_RipCmd>,
    // 301
    MakeCmd<TMPEG2_AC3_koCore_RipCmd>,
    MakeCmd<TMov_MacHD_H264_koCore_RipCmd>,
    MakeCmd<TMov_MacHD_MPEG4_koCore_RipCmd>,
    MakeCmd<TMov_MacGen_MPEG4_koCore_RipCmd>,
    MakeCmd<TMov_MacGen_H264_koCore_RipCmd>,
    MakeCmd<TM4v_MacHD_MPEG4_koCore_RipCmd>,
    MakeCmd<TM4v_MacGen_MPEG4_koCore_RipCmd>,
    MakeCmd<TMp4_MacHD_MPEG4_koCore_RipCmd>,
    MakeCmd<TMp4_MacGen_MPEG4_koCore_RipCmd>,
    MakeCmd<TM4v_MacHD_H264_koCore_RipCmd>,
    // 311
    MakeCmd<TM4v_MacGen_H264_koCore_RipCmd>,
    MakeCmd<TMp4_MacHD_H264_koCore_RipCmd>,
    MakeCmd<TMp4_MacGen_H264_koCore_RipCmd>,
    MakeCmd<TMp4_Vimeo_H264_koCore_RipCmd>,
    MakeCmd<TAvi_Sony_PS3_koCore_RipCmd>,
    MakeCmd<TH264_Sony_koCore_RipCmd>,
    MakeCmd<TH264_Sony_PSP_koCore_RipCmd>,
    MakeCmd<TH264_Sony_PS3_koCore_RipCmd>,
    MakeCmd<TMPEG2_Sony_PS3_koCore_RipCmd>,
    MakeCmd<TMPEG4_Sony_koCore_RipCmd>,
    // 321
    MakeCmd<TMPEG4_Sony_PS3_koCore_RipCmd>,
    MakeCmd<TMPEG4_Sony_PSP_koCore_RipCmd>,
    MakeCmd<TWmv_Sony_PS3_koCore_RipCmd>,
    MakeCmd<TH264_Sony_PSPVita_koCore_RipCmd>,
};

} // namespace

// The way to the table from other files, since the array itself sits in an unnamed namespace. It
// hands out a view and copies nothing. The array has static storage, so the span stays valid until
// the program ends, and its const elements keep a caller from changing the list.
std::span<const TCmdRegistry::Make> KoCoreRegistration()
{
    // The array converts to a span that takes its length from the array type, so adding or
    // removing an entry needs no separate count to be updated.
    return Registration;
}

} // namespace ConverterCmd
