/*
 * Checks the option vectors of device commands by comparing them with one another rather than
 * spelling each out in full. A test fetches commands by key from the process-wide registry, builds
 * them for the same sample title and, where a command varies another, swaps the differing option
 * group into the parent's vector before comparing. This proves both the wanted difference and that
 * nothing else changed. The registered command objects are shared between builds, so the helpers
 * return each vector as a value before the next build.
 */
#include "commands/kocore/KoCoreTestSupport.h"

#include "commands/kocore/KoCoreCmdManager.h"

#include <QFile>

using namespace KoCoreTest;

namespace {

// These keys serve as baselines: device commands are compared with the vectors built under them.
const char* const GeneralH264 = "DVD_To_Android_GeneralPad_H264_With_MEncoder";
const char* const GeneralMpeg4 = "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder";
const char* const GeneralMpeg2 = "DVD_To_PCGen_MPEG_MPEG2_With_MEncoder";

// `vector` with the four entries that start at `first` replaced by `entries`; unchanged when `first` is absent.
Args replaced(Args vector, const QByteArray& first, const Args& entries)
{
    // Four entries are one option pair group, such as "-of" "lavf" "-lavfopts" "format=mp4". Only
    // the first match is replaced, and the new entries may differ in number from the four removed.
    const qsizetype at = vector.indexOf(first);
    if (at >= 0)
        vector = vector.mid(0, at) + entries + vector.mid(at + 4);
    return vector;
}

Args lavf(const char* format)
{
    // Exactly four entries, so the result fits the slot that replaced() cuts out and the length
    // that slice() is asked for.
    return { "-of", "lavf", "-lavfopts", format };
}

class DeviceCommandSteps : public ::testing::Test {
protected:
    // One-pass vector of the key's command for a fresh item of title 3.
    Args onePass(const char* key, const std::function<void(TVideoConverter::TTitleData&)>& edit = {})
    {
        // A new item for each build keeps one caller's edits from reaching the next vector.
        auto item = m_disc.titleItem();
        // An empty std::function tests false, so callers without changes can leave the argument
        // out.
        if (edit)
            edit(*item);
        auto& cmd = registered(key);
        EXPECT_TRUE(cmd.BuildCommand(*item)) << key;
        return cmd.GetArgs();
    }

    Args merged(const char* key)
    {
        // Needs m_disc.prepareMerge() to have run first, since that ticks the titles and creates
        // the files to be joined.
        auto& cmd = registered(key);
        EXPECT_TRUE(cmd.BuildMergeCommand(m_disc.disc)) << key;
        return cmd.GetArgs();
    }

    // Member order matters. The disc and m_temp are created while TMPDIR still has its old value,
    // and m_tempFolder needs the finished path of m_temp. Destruction runs the other way, so
    // TMPDIR is restored before the folder it points to is removed.
    Disc m_disc;
    QTemporaryDir m_temp;
    TempFolder m_tempFolder { m_temp.path() };
};

} // namespace

// The 3GP, QuickTime and "ipod" variants, and the PSP and transport-stream containers over MPEG-2, change
// the container and nothing else, in one pass and in a merged build.
TEST_F(DeviceCommandSteps, ContainerVariantsChangeOnlyTheContainer)
{
    struct Case {
        const char* key;
        // Null when the one-pass vector differs from the general one in more than the container;
        // then only the merged build is compared.
        const char* parentKey;
        const char* format;
    };
    const Case cases[] = {
        { "DVD_to_BlackBerry_H264_3GP_With_Mencoder", "DVD_to_BlackBerry_H264_With_Mencoder", "format=3gp" },
        { "DVD_to_BlackBerry_MPEG_3GP_With_Mencoder", "DVD_to_BlackBerry_MPEG_With_Mencoder", "format=3gp" },
        { "DVD_To_Nokia_H264_3GP_With_MEncoder", "DVD_To_Nokia_H264_With_MEncoder", "format=3gp" },
        { "DVD_To_Nokia_MPEG4_3GP_With_MEncoder", "DVD_To_Nokia_MPEG4_With_MEncoder", "format=3gp" },
        { "DVD_To_Android_MeizuMX4_MOV_H264_With_MEncoder", "DVD_To_Android_MeizuMX4_MP4_H264_With_MEncoder",
            "format=mov" },
        { "DVD_To_Android_MeizuMX4_MOV_MPEG4_With_MEncoder", "DVD_To_Android_MeizuMX4_MP4_MPEG4_With_MEncoder",
            "format=mov" },
        { "DVD_To_iPhone5_H264_With_MEncoder", "DVD_To_iPad3_H264_With_MEncoder", "format=ipod" },
        { "DVD_To_iPhone3GSAndBelow_H264_With_MEncoder", GeneralH264, "format=ipod" },
        { "Video_To_iPhoneHD_H264_With_MEncoder", GeneralH264, "format=ipod" },
        { "DVD_to_TS_Video_MPEG2_With_Mencoder", GeneralMpeg2, "format=mpegts" },
        { "DVD_to_M2TS_Video_MPEG2_With_Mencoder", GeneralMpeg2, "format=mpegts" },
        { "DVD_To_SonyPS3_MPEG2_With_MEncoder", GeneralMpeg2, "format=psp" },
        // Merged builds copy the video: the H.264 variants differ there only in the container too.
        { "DVD_to_TS_Video_H264_With_Mencoder", nullptr, "format=mpegts" },
        { "DVD_To_SonyPSP_AVC_With_MEncoder", nullptr, "format=psp" },
    };
    // Does not disturb the one-pass builds below: they use their own item with its own output
    // name, not the entries of the disc's title list.
    m_disc.prepareMerge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Args container = lavf(c.format);
        if (c.parentKey) {
            const Args vector = onePass(c.key);
            // For the 3GP BlackBerry key, the parent's four entries from "-of" become "-of" "lavf"
            // "-lavfopts" "format=3gp", and every other entry must match in value and position.
            EXPECT_EQ(vector, replaced(onePass(c.parentKey), "-of", container)) << show(vector);
            // Looks at the whole vector, so a second container option appended elsewhere is caught
            // as well.
            EXPECT_EQ(vector.count(c.format), 1);
        }
        // Rows without a parent fall back on the general H.264 command, which is a fair baseline
        // here because the encoder options they change are absent from a merged build.
        const char* mergeParent = c.parentKey ? c.parentKey : GeneralH264;
        EXPECT_EQ(merged(c.key), replaced(merged(mergeParent), "-of", container));
    }
    // The MPEG-4 iPhone commands keep MP4, and no H.264 iPhone command writes it.
    EXPECT_EQ(slice(onePass("DVD_To_iPhone5_MPEG4_With_MEncoder"), "-of", 4), lavf("format=mp4"));
    // The iPad command is the parent used for the iPhone 5 row above, so this pins the baseline
    // from which "ipod" departs.
    EXPECT_EQ(slice(onePass("DVD_To_iPad3_H264_With_MEncoder"), "-of", 4), lavf("format=mp4"));
    for (const char* key : { "DVD_To_iPhone5_H264_With_MEncoder", "DVD_To_iPhone4S_H264_With_MEncoder",
             "DVD_To_iPhoneHD_H264_With_MEncoder" })
        EXPECT_FALSE(onePass(key).contains("format=mp4")) << key;
    // A merged transport stream copies the video: no x264 options.
    EXPECT_FALSE(merged("DVD_to_TS_Video_H264_With_Mencoder").contains("-x264encopts"));
}

TEST_F(DeviceCommandSteps, ThreeGpHoldsInBothPassesOfATwoPassBuild)
{
    auto item = m_disc.titleItem();
    auto& cmd = registered("DVD_to_BlackBerry_H264_3GP_With_Mencoder");
    // Both passes use the same command and item, first pass first. Each vector is checked before
    // the next build replaces it.
    ASSERT_TRUE(cmd.BuildFirstPass(*item));
    EXPECT_EQ(cmd.GetArgs().count("format=3gp"), 1);
    EXPECT_FALSE(cmd.GetArgs().contains("format=mp4"));
    ASSERT_TRUE(cmd.BuildSecondPass(*item));
    EXPECT_EQ(cmd.GetArgs().count("format=3gp"), 1);
    EXPECT_FALSE(cmd.GetArgs().contains("format=mp4"));
    // Removes the log file named by the command; the result is ignored, so it does not matter
    // whether a file was written.
    QFile::remove(cmd.PassLogFile());
}

// The Sony and transport-stream H.264 and MPEG-4 commands bring their own video options; everything else
// (audio included) is their format's.
TEST_F(DeviceCommandSteps, SonyAndTransportStreamEncoderOptions)
{
    // The encoder options form a single entry, so order and repetition count: "global_header" is
    // expected twice. The last value, 1200, comes from the rates edit below, while "threads=auto"
    // stays whatever thread number is set.
    const QByteArray sonyX264 = "crf=22:sar=1/1:threads=auto:global_header:level_idc=41:bframes=0:frameref=4:"
                                "global_header:partitions=all:keyint=60:me=umh:weightp=0:subq=9:profile=high:"
                                "bitrate=1200";
    // Differs from the Sony value in level 30, the baseline profile and "nocabac", and expects
    // "trellis=1:chroma_me" twice in a row.
    const QByteArray tsX264 = "crf=22:sar=1/1:trellis=1:chroma_me:trellis=1:chroma_me:threads=auto:level_idc=30:"
                              "bframes=0:no8x8dct:frameref=6:partitions=all:keyint=60:nocabac:me=umh:weightp=0:"
                              "subq=5:profile=baseline:level=30:bitrate=1200";
    // Here the edit shows in three places: vbitrate=1200, abitrate=128 and threads=2.
    const QByteArray sonyLavc
        = "aglobal=1:vglobal=1:coder=1:vcodec=mpeg4:acodec=libfaac:vbitrate=1200:abitrate=128:threads=2";
    const QByteArray tsLavc
        = "aglobal=1:vcodec=mpeg4:level=30:vmax_b_frames=0:autoaspect:acodec=libfaac:vbitrate=1200:abitrate=128:"
          "threads=2";
    struct Case {
        const char* key;
        const char* formatKey;
        const char* format;
        Args video;
    };
    const Args x264 = { "-ovc", "x264", "-x264encopts" };
    const Args lavc = { "-ovc", "lavc", "-lavcopts" };
    const Case cases[] = {
        { "DVD_to_Sony_Tablet_H264_With_Mencoder", GeneralH264, "format=psp", x264 + Args { sonyX264 } },
        { "DVD_To_SonyPSP_AVC_With_MEncoder", GeneralH264, "format=psp", x264 + Args { sonyX264 } },
        { "DVD_To_SonyPS3_H264_With_MEncoder", GeneralH264, "format=psp", x264 + Args { sonyX264 } },
        { "DVD_to_SonyPSPVita_H264_With_Mencoder", GeneralH264, "format=psp", x264 + Args { sonyX264 } },
        { "DVD_to_TS_Video_H264_With_Mencoder", GeneralH264, "format=mpegts", x264 + Args { tsX264 } },
        { "DVD_to_M2TS_Video_H264_With_Mencoder", GeneralH264, "format=mpegts", x264 + Args { tsX264 } },
        { "DVD_to_MTS_Video_H264_With_Mencoder", GeneralH264, "format=mpegts", x264 + Args { tsX264 } },
        { "DVD_to_Sony_Tablet_MPEG4_With_Mencoder", GeneralMpeg4, "format=psp", lavc + Args { sonyLavc } },
        { "DVD_To_SonyPS3_MPEG4_With_MEncoder", GeneralMpeg4, "format=psp", lavc + Args { sonyLavc } },
        { "DVD_To_SonyPSP_MPEG4_With_MEncoder", GeneralMpeg4, "format=psp", lavc + Args { sonyLavc } },
        { "DVD_to_TS_Video_MPEG4_With_Mencoder", GeneralMpeg4, "format=mpegts", lavc + Args { tsLavc } },
        { "DVD_to_M2TS_Video_MPEG4_With_Mencoder", GeneralMpeg4, "format=mpegts", lavc + Args { tsLavc } },
        { "DVD_to_MTS_Video_MPEG4_With_Mencoder", GeneralMpeg4, "format=mpegts", lavc + Args { tsLavc } },
    };
    // 1200 differs from the sample target's 1500, so a fixed or stale bitrate would show. The same
    // edit goes to the device command and to its baseline, which leaves only the intended
    // differences.
    const auto rates = [](TVideoConverter::TTitleData& item) {
        item.Target.VideoBitrate = QStringLiteral("1200");
        item.Target.AudioBitrates = QStringLiteral("128");
        item.Global.ThreadNum = 2;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Args vector = onePass(c.key, rates);
        // Two swaps on the format's vector: the inner one replaces the four container entries, the
        // outer one the four entries from "-ovc". For the PSP MPEG-4 key the result is the general
        // MPEG-4 vector with "format=psp" and the Sony lavc options, its audio entries untouched.
        const Args expected = replaced(replaced(onePass(c.formatKey, rates), "-of", lavf(c.format)), "-ovc", c.video);
        EXPECT_EQ(vector, expected) << show(vector);
    }
    // With default rates too, the three transport-stream keys must give one and the same vector.
    EXPECT_EQ(onePass("DVD_to_M2TS_Video_H264_With_Mencoder"), onePass("DVD_to_TS_Video_H264_With_Mencoder"));
    EXPECT_EQ(onePass("DVD_to_MTS_Video_H264_With_Mencoder"), onePass("DVD_to_TS_Video_H264_With_Mencoder"));

    // The PSP at 768 kbit/s.
    const Args psp = onePass("DVD_To_SonyPSP_AVC_With_MEncoder",
        [](TVideoConverter::TTitleData& item) { item.Target.VideoBitrate = QStringLiteral("768"); });
    EXPECT_EQ(slice(psp, "-of", 4), lavf("format=psp"));
    const Args video = slice(psp, "-x264encopts", 2);
    // slice() returns an empty list when the option is absent, so the size has to be settled
    // before entry 1 is read.
    ASSERT_EQ(video.size(), 2);
    EXPECT_TRUE(video[1].endsWith(":bitrate=768")) << video[1].toStdString();
}

// Below the generic AVI command the sync step is that command's own: "-mc" "0" right after the end position.
TEST_F(DeviceCommandSteps, AviSyncStepFollowsTheEndPosition)
{
    // Returns an edit for onePass(). The flag is captured by value because the inner lambda is
    // used after the outer call has returned.
    const auto trimmed = [](bool noSync) {
        return [noSync](TVideoConverter::TTitleData& item) {
            item.VideoEditInfo.Trim = { true, 30, 95 };
            item.Global.NoAVSyncCorrection = noSync;
        };
    };
    for (const char* key : { "DVD_To_Video_Other_AVI_DIVX_With_MEncoder", "DVD_To_HTCOneX_AVI_With_MEncoder",
             "DVD_To_SonyPS3_AVI_With_MEncoder", "DVD_To_PCGen_AVI_With_MEncoder" }) {
        SCOPED_TRACE(key);
        const Args withSync = onePass(key, trimmed(true));
        // The trim from 30 to 95 gives 95 - 30 = 65. Asking for four entries from "-endpos" checks
        // that "-mc" "0" follows directly, not just that it occurs somewhere.
        EXPECT_EQ(slice(withSync, "-endpos", 4), (Args { "-endpos", "65", "-mc", "0" })) << show(withSync);
        EXPECT_FALSE(onePass(key, trimmed(false)).contains("-mc"));
    }
}

// Classes that only add a key build exactly what the class that defines their steps builds.
TEST_F(DeviceCommandSteps, KeyOnlyCommandsBuildAsTheirParents)
{
    // The first key of each group is the reference for the rest. The iPhoneHD H.264 keys form
    // their own group because their container is "ipod", which sets them apart from the general
    // H.264 group. A key whose class gains a step of its own no longer belongs in its group.
    const std::vector<std::vector<const char*>> groups = {
        { GeneralH264, "DVD_To_Android_KindleFireHD7_H264_With_MEncoder",
            "DVD_To_Android_GoogleNexusS_H264_With_MEncoder", "DVD_To_Android_MotorolaXT760_H264_With_MEncoder",
            "DVD_To_Android_HTC_H264_With_MEncoder", "DVD_To_HTCOneX_H264_With_MEncoder",
            "DVD_To_HTCPadFlyer_H264_With_MEncoder", "DVD_to_Pad_Asus_Nexus7_H264_With_MEncoder",
            "DVD_To_Android_BarNoble_H264_With_MEncoder", "DVD_To_WP8_SamsungAtivS_MOV_H264_With_MEncoder",
            "DVD_To_WP8_SamsungAtivS_MP4_H264_With_MEncoder", "DVD_To_iPad3_H264_With_MEncoder",
            "DVD_to_MSZuneHD_H264_With_Mencoder", "DVD_To_PCGen_AVC_With_MEncoder" },
        { GeneralMpeg4, "DVD_To_Android_GeneralPad_MPEG4_With_MEncoder",
            "DVD_To_Video_Facebook_MP4_MPEG4_With_MEncoder", "DVD_To_FinalCutPro_MPEG4_With_MEncoder",
            "DVD_To_iDVD_MPEG_With_MEncoder", "DVD_To_HTCMobile_General_MEPG4_With_MEncoder",
            "DVD_To_HTCPadJetstream_MPEG4_With_MEncoder", "DVD_To_Android_Lenovo_MPEG4_With_MEncoder",
            "DVD_to_Pad_Lenovo_General_MPEG4_With_MEncoder", "DVD_To_iPhone5_MPEG4_With_MEncoder",
            "Video_To_iPhoneHD_MPEG4_With_MEncoder", "DVD_To_MacHD_M4V_MPEG4_With_MEncoder" },
        { "DVD_To_iPhoneHD_H264_With_MEncoder", "Video_To_iPhoneHD_H264_With_MEncoder",
            "DVD_To_iPhone4S_H264_With_MEncoder" },
        { "DVD_To_Video_Other_WMV_MP3_With_MEncoder", "DVD_To_WP8Mobile_General_WMV_With_MEncoder",
            "DVD_To_WP8Pad_General_WMV_With_MEncoder", "DVD_to_MSZuneHD_WMV2_With_Mencoder",
            "DVD_To_SonyPS3_WMV2_With_MEncoder", "DVD_To_WP8_Samsung_ATIVTab_WMV_With_MEncoder" },
        { "DVD_To_PCGen_AVI_With_MEncoder", "DVD_To_Video_Other_AVI_DIVX_With_MEncoder",
            "DVD_To_Android_LGOptmus4XHDP880_AVI_With_MEncoder", "DVD_To_Android_XiaomiMI2_AVI_With_MEncoder",
            "DVD_To_WP8_Lenovo_ThinkPadTab_AVI_With_MEncoder", "DVD_To_MobileZen_DivX_With_MEncoder",
            "DVD_To_Nokia_XviD_With_MEncoder" },
        { "DVD_To_Video_Other_MOV_MPEG4_With_MEncoder", "DVD_To_MacHD_MOV_MPEG4_With_MEncoder",
            "DVD_To_Video_Facebook_MOV_MPEG4_With_MEncoder" },
        { "DVD_To_WebVideo_FLV_With_MEncoder", "DVD_To_Video_Facebook_FLV_With_MEncoder",
            "DVD_To_Video_Youtube_FLV_With_MEncoder" },
    };
    for (const auto& group : groups) {
        const Args first = onePass(group.front());
        // The loop includes the reference key itself, which also checks that building twice from
        // equal items gives equal vectors.
        for (const char* key : group)
            EXPECT_EQ(onePass(key), first) << key << " against " << group.front();
    }
    // The WP8 WMV commands encode MP3, unlike the WMV format class, which names no audio encoder.
    EXPECT_EQ(slice(onePass("DVD_To_WP8Pad_General_WMV_With_MEncoder"), "-oac", 2), (Args { "-oac", "mp3lame" }));
}
