/*
 * Checks the registry that maps keys to FFmpeg conversion commands: its order, its lookup by key,
 * the class behind each key and the lifetime of the shared instance. A table of keys and classes
 * in registration order is the reference, and the first test walks it by index and by key. Tests
 * reach the shared registry through GetFfmpegCmdManager, apart from the exact-match test, which
 * builds its own. One test deletes the shared registry, so no pointer taken from it may be kept
 * from one test to the next.
 */
#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "commands/ffmpeg/FFMPEGAudioConverterCmd.h"
#include "commands/ffmpeg/FFMPEGFormatCommands.h"

#include <gtest/gtest.h>

#include <typeindex>

using namespace ConverterCmd;

namespace {

// The class is held as std::type_index because typeid yields a std::type_info, which can't be
// copied into a table.
struct Entry {
    const char* key;
    std::type_index type;
};

// A row's position is the index expected in Commands(), so a new command goes at the same place
// here as in the registry. Adding or removing a row before the WMA entry also moves the index
// range of the audio commands used in the last test.
const Entry REGISTRY_ORDER[] = {
    { "MUX", typeid(TMuxConverterCmd) },
    { "Video_To_H264_With_AVEncoder", typeid(TFFMPEGH264ConverterCmd) },
    { "Video_To_X265_MKV_With_AVEncoder", typeid(TFFMPEGH265ConverterCmd) },
    { "Video_To_HD_H264_With_AVEncoder", typeid(TFFMPEGH264HDConverterCmd) },
    { "Video_To_MPEG4_With_AVEncoder", typeid(TFFMPEGMPEG4ConverterCmd) },
    { "Video_To_AIFF_With_AVEncoder", typeid(TFFMPEGAiffConverterCmd) },
    { "Video_To_MP3_With_AVEncoder", typeid(TFFMPEGMp3ConverterCmd) },
    { "Video_To_AAC_With_AVEncoder", typeid(TFFMPEGAacConverterCmd) },
    { "Video_To_AC3_With_AVEncoder", typeid(TFFMPEGAc3ConverterCmd) },
    { "Video_To_AU_With_AVEncoder", typeid(TFFMPEGAuConverterCmd) },
    { "Video_To_CAF_With_AVEncoder", typeid(TFFMPEGCafConverterCmd) },
    { "Video_To_DTS_With_AVEncoder", typeid(TFFMPEGDtsConverterCmd) },
    { "Video_To_FLAC_With_AVEncoder", typeid(TFFMPEGFlacConverterCmd) },
    { "Video_To_M4R_With_AVEncoder", typeid(TFFMPEGM4rConverterCmd) },
    { "Video_To_ALAC_With_AVEncoder", typeid(TFFMPEGAlacConverterCmd) },
    { "Video_To_OGG_With_AVEncoder", typeid(TFFMPEGOggConverterCmd) },
    { "Video_To_RA_With_AVEncoder", typeid(TFFMPEGRaConverterCmd) },
    { "Video_To_WAV_With_AVEncoder", typeid(TFFMPEGWavConverterCmd) },
    { "Video_To_WMA_With_AVEncoder", typeid(TFFMPEGWmaConverterCmd) },
    { "Video_To_3G2_With_AVEncoder", typeid(TFFMPEG3g2ConverterCmd) },
    { "Video_To_3GP_With_AVEncoder", typeid(TFFMPEG3gpConverterCmd) },
    { "Video_To_ASF_With_AVEncoder", typeid(TFFMPEGAsfConverterCmd) },
    { "Video_To_AVI_With_AVEncoder", typeid(TFFMPEGAviConverterCmd) },
    { "Video_To_F4V_With_AVEncoder", typeid(TFFMPEGF4vConverterCmd) },
    { "Video_To_FLV_With_AVEncoder", typeid(TFFMPEGFlvConverterCmd) },
    { "Video_To_MPEG1_With_AVEncoder", typeid(TFFMPEGMpeg1ConverterCmd) },
    { "Video_To_MPEG2_With_AVEncoder", typeid(TFFMPEGMpeg2ConverterCmd) },
    { "Video_To_MPEG2AC3_With_AVEncoder", typeid(TFFMPEGMpeg2Ac3ConverterCmd) },
    { "Video_To_RM_With_AVEncoder", typeid(TFFMPEGRmConverterCmd) },
    { "Video_To_SWF_With_AVEncoder", typeid(TFFMPEGSwfConverterCmd) },
    { "Video_To_WEBM_With_AVEncoder", typeid(TFFMPEGWebmConverterCmd) },
    { "Video_To_WMV2_With_AVEncoder", typeid(TFFMPEGWmvConverterCmd) },
    { "Video_To_MKV_With_AVEncoder", typeid(TFFMPEGMkvConverterCmd) },
    { "Video_To_HD_MKV_With_AVEncoder", typeid(TFFMPEGMkvHDConverterCmd) },
    { "Video_To_DV_With_AVEncoder", typeid(TFFMPEGDvConverterCmd) },
    { "Video_To_NTSCDVD_With_AVEncoder", typeid(TFFMPEGNtscConverterCmd) },
    { "Video_To_PALDVD_With_AVEncoder", typeid(TFFMPEGPalConverterCmd) },
    { "Video_To_ProRes422HQ_With_AVEncoder", typeid(TFFMPEGProRes422HQConverterCmd) },
    { "Video_To_ProRes422_With_AVEncoder", typeid(TFFMPEGProRes422ConverterCmd) },
    { "Video_To_ProRes422LT_With_AVEncoder", typeid(TFFMPEGProRes422LTConverterCmd) },
    { "Video_To_ProRes422Poxy_With_AVEncoder", typeid(TFFMPEGProRes422PoxyConverterCmd) },
    { "Video_To_MP4_MP3Audio_With_AVEncoder", typeid(TFFMPEGMPEG4MP3ConverterCmd) },
};

} // namespace

TEST(FfmpegCmdManager, EntriesRunInRegistryOrderAndEveryKeyFindsItsClass)
{
    const TFfmpegCmdManager& registry = *GetFfmpegCmdManager();
    // Stops the test on a size mismatch, because the loop below indexes Commands() by the table's
    // length and could read past its end.
    ASSERT_EQ(registry.Commands().size(), std::size(REGISTRY_ORDER));
    for (size_t i = 0; i < std::size(REGISTRY_ORDER); ++i) {
        const Entry& entry = REGISTRY_ORDER[i];
        SCOPED_TRACE(entry.key);
        const TConverterCmd& cmd = *registry.Commands()[i];
        EXPECT_EQ(cmd.GetName(), QLatin1String(entry.key));
        // Applied to a reference to a polymorphic object, typeid gives the object's real class.
        // The match is therefore exact: a subclass registered under its base's key fails here,
        // although a dynamic_cast would accept it.
        EXPECT_EQ(std::type_index(typeid(cmd)), entry.type);
        // Comparing addresses proves that the lookup returns the very object in the list. If two
        // entries shared a key, the one that the lookup passes over would fail.
        EXPECT_EQ(registry.FindCmd(QLatin1String(entry.key)), &cmd);
    }
}

TEST(FfmpegCmdManager, KeysMatchExactly)
{
    TFfmpegCmdManager registry;
    // These strings miss a registered key by case, by a space or by their ending, or are empty. A
    // miss has to return null, with no trimming and no nearest match.
    for (const char* key : { "mux", "MUX ", " MUX", "", "video_to_h264_with_avencoder", "Video_To_H264_With_MEncoder",
             "Video_To_AVI_With_MEncoder" }) {
        SCOPED_TRACE(key);
        EXPECT_EQ(registry.FindCmd(QString::fromLatin1(key)), nullptr);
    }
}

TEST(FfmpegCmdManager, OneRegistryUntilItIsDeleted)
{
    TFfmpegCmdManager* first = GetFfmpegCmdManager();
    TConverterCmd* mux = first->FindCmd(QStringLiteral("MUX"));
    EXPECT_EQ(GetFfmpegCmdManager(), first);
    EXPECT_EQ(GetFfmpegCmdManager()->FindCmd(QStringLiteral("MUX")), mux);

    // From here on first and mux point to destroyed objects and must not be used. The new registry
    // isn't compared with first either, since the allocator may hand out the same address again.
    DeleteFfmpegCmdManager();
    ASSERT_NE(GetFfmpegCmdManager(), nullptr);
    EXPECT_NE(GetFfmpegCmdManager()->FindCmd(QStringLiteral("MUX")), nullptr);
}

TEST(FfmpegCmdManager, FamiliesSitUnderTheirBases)
{
    const TFfmpegCmdManager& registry = *GetFfmpegCmdManager();
    // The second argument is a null pointer that only carries the base type into decltype. An
    // unknown key makes FindCmd return null, the cast of null stays null, and the expectation
    // fails without a crash.
    const auto is = [&](const char* key, auto* base) {
        return dynamic_cast<decltype(base)>(registry.FindCmd(QLatin1String(key))) != nullptr;
    };
    EXPECT_TRUE(is("Video_To_HD_H264_With_AVEncoder", static_cast<TFFMPEGH264ConverterCmd*>(nullptr)));
    EXPECT_TRUE(is("Video_To_HD_MKV_With_AVEncoder", static_cast<TFFMPEGMkvConverterCmd*>(nullptr)));
    EXPECT_TRUE(is("Video_To_MPEG2AC3_With_AVEncoder", static_cast<TFFMPEGMpeg2ConverterCmd*>(nullptr)));
    for (const char* key :
        { "Video_To_ASF_With_AVEncoder", "Video_To_AVI_With_AVEncoder", "Video_To_MP4_MP3Audio_With_AVEncoder" })
        EXPECT_TRUE(is(key, static_cast<TFFMPEGMPEG4ConverterCmd*>(nullptr))) << key;
    for (const char* key : { "Video_To_ProRes422HQ_With_AVEncoder", "Video_To_ProRes422Poxy_With_AVEncoder" })
        EXPECT_TRUE(is(key, static_cast<TFFMPEGProResConverterCmd*>(nullptr))) << key;
    // Indexes 5 to 18 are the audio entries, from AIFF to WMA in the table above; 19 is the 3G2
    // video command.
    for (size_t i = 5; i < 19; ++i)
        EXPECT_NE(dynamic_cast<TFFMPEGAudioConverterCmd*>(registry.Commands()[i].get()), nullptr) << i;
    EXPECT_EQ(dynamic_cast<TFFMPEGAudioConverterCmd*>(registry.FindCmd(QStringLiteral("MUX"))), nullptr);
}
