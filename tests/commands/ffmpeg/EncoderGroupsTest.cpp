/*
 * Pins the option groups that the encoder steps append for each codec, run one at a time on an
 * otherwise empty vector. A group consists of fixed entries, then rate control that depends on the
 * bit rate model and quality level, then for some codecs a pixel format conversion. The tests take
 * these parts in turn: the entry counts and first entries, the exact H.264 lists, the rate control
 * behind the fixed part, and the conversion at the end. An offset such as 40 or 52 is the length
 * of a group's fixed part, so adding a fixed option means changing it in several tests.
 */
#include "CommandTestSupport.h"

#include "items/ImageData.h"

using namespace CommandTest;
using C = ConverterCmd::TFFMPEGConverterCmd;

namespace {

// The settings a group reads from the target. The bit rates are text without a unit, and an empty
// string stands for a rate that was not given.
struct Rate {
    const char* model;
    int quality;
    const char* videoBitrate;
    const char* maxBitrate;
    const char* fileFormat;
};

// Makes a new item and a new command for every call, so nothing carries over from one case to the
// next. The result holds only what the group appended, and ok receives the step's own return
// value.
Args runGroup(TestCmd::Step group, const Rate& rate, bool* ok = nullptr, const char* pixelFormat = "yuv420p")
{
    auto item = videoItem();
    item->Target.BitrateModel = QString::fromLatin1(rate.model);
    item->Target.VbrQuality = rate.quality;
    item->Target.VideoBitrate = QString::fromLatin1(rate.videoBitrate);
    item->Target.MaxVideoBitrate = QString::fromLatin1(rate.maxBitrate);
    item->Target.FileFormat = QString::fromLatin1(rate.fileFormat);
    // The pixel format belongs to the source stream, not to the target. It decides whether the
    // H.264 and H.265 groups append a conversion.
    item->VideoFile->m_Video[0].m_PixelFormat = QString::fromLatin1(pixelFormat);
    TestCmd cmd;
    return cmd.run(group, *item, ok);
}

// The maximum differs from the bit rate on purpose, so that the expected entries show which of the
// two a group used.
const Rate CBR { "CBR", 0, "1500", "3000", "mp4" };

} // namespace

TEST(EncoderGroups, FixedGroupsAndEntryCounts)
{
    struct Case {
        TestCmd::Step group;
        // Counts list entries, not options: "-c:a" and "ac3" make 2. The total has to match
        // exactly, while head covers only the beginning.
        qsizetype count;
        Args head;
    };
    const Case cases[] = {
        { &C::AddAacAudioCodec, 2, { "-c:a", "libfdk_aac" } },
        { &C::AddAc3AudioCodec, 2, { "-c:a", "ac3" } },
        { &C::AddDtsAudioCodec, 4, { "-c:a", "dts", "-strict", "-2" } },
        { &C::AddFlacAudioCodec, 2, { "-c:a", "flac" } },
        { &C::AddAlacAudioCodec, 2, { "-c:a", "alac" } },
        { &C::AddVorbisAudioCodec, 2, { "-c:a", "libvorbis" } },
        { &C::AddWmaAudioCodec, 2, { "-c:a", "wmav2" } },
        { &C::AddMp2AudioCodec, 2, { "-c:a", "mp2" } },
        { &C::AddMp3AudioCodec, 2, { "-c:a", "libmp3lame" } },
        { &C::AddRv20VideoCodec, 2, { "-c:v", "rv20" } },
        { &C::AddFlvVideoCodec, 2, { "-c:v", "flv" } },
        { &C::AddFlv1VideoCodec, 2, { "-c:v", "flv1" } },
        { &C::AddWmv2VideoCodec, 2, { "-c:v", "wmv2" } },
        // Under constant rate with a bit rate: fixed entries, then "-minrate" .. "-bufsize" where the group has them.
        { &C::AddH264MainVideoCodec, 40 + 6, { "-c:v", "libx264", "-flags", "+loop", "-cmp", "chroma" } },
        { &C::AddH264BaselineVideoCodec, 52 + 6,
            { "-c:v", "libx264", "-flags", "+loop", "-cmp", "chroma", "-deblock", "0:0" } },
        { &C::AddMpeg1VideoCodec, 14 + 6,
            { "-c:v", "mpeg1video", "-g", "12", "-mbd", "rd", "-trellis", "1", "-flags", "+mv0", "-cmp", "0", "-subcmp",
                "2" } },
        { &C::AddMpeg2VideoCodec, 14 + 6,
            { "-c:v", "mpeg2video", "-g", "12", "-mbd", "rd", "-trellis", "1", "-flags", "+mv0", "-cmp", "0", "-subcmp",
                "2" } },
        { &C::AddMpeg4VideoCodec, 18 + 6,
            { "-c:v", "mpeg4", "-mbd", "2", "-flags", "+mv4+aic", "-trellis", "2", "-cmp", "2", "-subcmp", "2", "-bf",
                "0", "-level", "3", "-g", "250" } },
        { &C::AddXvidVideoCodec, 18 + 6,
            { "-c:v", "libxvid", "-mbd", "2", "-flags", "+mv4+aic", "-trellis", "2", "-cmp", "2", "-subcmp", "2", "-bf",
                "0", "-level", "3", "-g", "250" } },
        { &C::AddVp8VideoCodec, 2 + 6, { "-c:v", "vp8" } },
        { &C::AddProResVideoCodec, 2, { "-c:v", "prores" } },
        { &C::AddH264HDVideoCodec, 4, { "-c:v", "libx264", "-preset", "slower" } },
    };
    for (const Case& c : cases) {
        bool ok = false;
        // The source is yuv420p by default, so no "-pix_fmt" pair enters the counts.
        const Args appended = runGroup(c.group, CBR, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(appended.size(), c.count) << show(appended);
        // mid stops at the end of a short list, so a group that appended too little fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(appended.mid(0, c.head.size()), c.head) << show(appended);
    }
}

TEST(EncoderGroups, H264FixedEntriesExactly)
{
    // The first 40 entries are 20 pairs of option and value. The six rate entries behind them are
    // left to the rate control test.
    const Args main = runGroup(&C::AddH264MainVideoCodec, CBR);
    EXPECT_EQ(main.mid(0, 40),
        args({ "-c:v", "libx264", "-flags", "+loop", "-cmp", "chroma", "-partitions", "+parti4x4+partp8x8+partb8x8",
            "-me_method", "hex", "-subq", "6", "-me_range", "16", "-g", "250", "-keyint_min", "25", "-sc_threshold",
            "40", "-i_qfactor", "0.71", "-b_strategy", "1", "-qcomp", "0.6", "-qdiff", "4", "-bf", "3", "-coder", "1",
            "-refs", "3", "-direct-pred", "1", "-trellis", "1", "-wpredp", "2" }));
    const Args baseline = runGroup(&C::AddH264BaselineVideoCodec, CBR);
    // These are 26 pairs. "-coder 0" stands among them twice, once after "-bt" and once at the
    // end, and both count towards the 52.
    EXPECT_EQ(baseline.mid(0, 52),
        args({ "-c:v", "libx264", "-flags", "+loop", "-cmp", "chroma", "-deblock", "0:0", "-bt", "256k", "-coder", "0",
            "-me_method", "epzs", "-me_range", "16", "-subq", "5", "-partitions", "+parti4x4+parti8x8+partp8x8", "-g",
            "200", "-keyint_min", "25", "-trellis", "2", "-sc_threshold", "40", "-i_qfactor", "0.71", "-b_strategy",
            "1", "-qcomp", "0.6", "-qdiff", "4", "-refs", "2", "-direct-pred", "1", "-wpredp", "2", "-rc_lookahead",
            "30", "-profile:v", "baseline", "-level", "30", "-bf", "0", "-coder", "0" }));
}

TEST(EncoderGroups, RateControlByModeAndLevel)
{
    // Under constant rate both limits take the video bit rate, so 1500 gives "1500k" twice and the
    // maximum of 3000 is not used. The buffer size is a fixed value and does not follow the rate.
    const Args minMax = { "-minrate", "1500k", "-maxrate", "1500k", "-bufsize", "18350k" };
    struct Case {
        // Named in failure messages, because many rows share the same group.
        const char* what;
        TestCmd::Step group;
        // The number of leading entries to skip before the rate control begins.
        qsizetype fixed;
        Rate rate;
        // Everything behind the fixed part, not just a beginning. An empty list means that the
        // group adds no rate control for this row.
        Args expected;
    };
    // Several rows hold special rules. The model must read exactly "VBR", as "vbr" counts as
    // constant rate, and level 7 is treated like level 0. Without a maximum, the main group falls
    // back to "2500" with no unit. H.265 picks its preset by level under either model. The file
    // format iPod, also written ipod, removes the rate entries of MPEG-4 and Xvid under constant
    // rate, but MPEG-4 keeps them under VBR. Level 1 gives a qscale of 4 for MPEG-2 and Xvid, but
    // 3 for MPEG-4.
    const Case cases[] = {
        { "main V0", &C::AddH264MainVideoCodec, 40, { "VBR", 0, "1500", "3000", "mp4" },
            { "-crf", "24", "-qmin", "2", "-qmax", "41", "-maxrate", "3000k" } },
        { "main V1", &C::AddH264MainVideoCodec, 40, { "VBR", 1, "1500", "3000", "mp4" },
            { "-crf", "22", "-qmin", "2", "-qmax", "30", "-maxrate", "3000k" } },
        { "main V2", &C::AddH264MainVideoCodec, 40, { "VBR", 2, "1500", "3000", "mp4" },
            { "-crf", "15", "-qmin", "2", "-qmax", "15", "-maxrate", "3000k" } },
        { "main V7 is V0", &C::AddH264MainVideoCodec, 40, { "VBR", 7, "1500", "3000", "mp4" },
            { "-crf", "24", "-qmin", "2", "-qmax", "41", "-maxrate", "3000k" } },
        { "main V without max", &C::AddH264MainVideoCodec, 40, { "VBR", 0, "1500", "", "mp4" },
            { "-crf", "24", "-qmin", "2", "-qmax", "41", "-maxrate", "2500" } },
        { "main C", &C::AddH264MainVideoCodec, 40, CBR, minMax },
        { "main vbr in lower case is C", &C::AddH264MainVideoCodec, 40, { "vbr", 0, "1500", "3000", "mp4" }, minMax },
        { "baseline V0", &C::AddH264BaselineVideoCodec, 52, { "VBR", 0, "1500", "3000", "mp4" },
            { "-crf", "28", "-qmin", "10", "-qmax", "41", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "baseline V1", &C::AddH264BaselineVideoCodec, 52, { "VBR", 1, "1500", "3000", "mp4" },
            { "-crf", "22", "-qmin", "5", "-qmax", "30", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "baseline V2", &C::AddH264BaselineVideoCodec, 52, { "VBR", 2, "1500", "3000", "mp4" },
            { "-crf", "16", "-qmin", "5", "-qmax", "20", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "baseline C", &C::AddH264BaselineVideoCodec, 52, CBR, minMax },
        { "HD V2", &C::AddH264HDVideoCodec, 4, { "VBR", 2, "1500", "3000", "mp4" }, { "-crf", "20", "-qp", "0" } },
        { "HD C", &C::AddH264HDVideoCodec, 4, CBR, {} },
        { "H.265 level 0", &C::AddH265VideoCodec, 2, { "CBR", 0, "1500", "3000", "mp4" },
            { "-preset:v", "veryfast", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "H.265 level 1", &C::AddH265VideoCodec, 2, { "VBR", 1, "1500", "3000", "mp4" },
            { "-preset:v", "fast", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "H.265 level 2", &C::AddH265VideoCodec, 2, { "CBR", 2, "1500", "3000", "mp4" },
            { "-preset:v", "slow", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "MPEG-1 V0", &C::AddMpeg1VideoCodec, 14, { "VBR", 0, "1500", "3000", "mpeg" },
            { "-qmin", "2", "-qmax", "41", "-qscale:v", "10", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "MPEG-2 V1", &C::AddMpeg2VideoCodec, 14, { "VBR", 1, "1500", "3000", "mpeg" },
            { "-qmin", "2", "-qmax", "28", "-qscale:v", "4", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "MPEG-2 V2", &C::AddMpeg2VideoCodec, 14, { "VBR", 2, "1500", "3000", "mpeg" },
            { "-qmin", "2", "-qmax", "15", "-qscale:v", "2", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "MPEG-4 V1", &C::AddMpeg4VideoCodec, 18, { "VBR", 1, "1500", "3000", "mp4" },
            { "-qmin", "2", "-qmax", "28", "-qscale:v", "3", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "MPEG-4 V2", &C::AddMpeg4VideoCodec, 18, { "VBR", 2, "1500", "3000", "mp4" },
            { "-qmin", "2", "-qmax", "15", "-qscale:v", "1", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "MPEG-4 C iPod", &C::AddMpeg4VideoCodec, 18, { "CBR", 0, "1500", "3000", "iPod" }, {} },
        { "MPEG-4 V iPod", &C::AddMpeg4VideoCodec, 18, { "VBR", 0, "1500", "3000", "IPOD" },
            { "-qmin", "2", "-qmax", "41", "-qscale:v", "10", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "Xvid V1", &C::AddXvidVideoCodec, 18, { "VBR", 1, "1500", "3000", "avi" },
            { "-qmin", "2", "-qmax", "28", "-qscale:v", "4", "-maxrate", "3000k", "-bufsize", "18350k" } },
        { "Xvid C", &C::AddXvidVideoCodec, 18, CBR, minMax },
        { "Xvid C iPod", &C::AddXvidVideoCodec, 18, { "CBR", 0, "1500", "3000", "ipod" }, {} },
        { "VP8 V0", &C::AddVp8VideoCodec, 2, { "VBR", 0, "1500", "3000", "webm" },
            { "-crf", "30", "-qmin", "4", "-qmax", "63" } },
        { "VP8 V1", &C::AddVp8VideoCodec, 2, { "VBR", 1, "1500", "3000", "webm" },
            { "-crf", "10", "-qmin", "4", "-qmax", "30" } },
        { "VP8 V2", &C::AddVp8VideoCodec, 2, { "VBR", 2, "1500", "3000", "webm" },
            { "-crf", "5", "-qmin", "4", "-qmax", "15" } },
        { "ProRes V0", &C::AddProResVideoCodec, 2, { "VBR", 0, "1500", "3000", "mov" },
            { "-qmin", "2", "-qmax", "41", "-qscale:v", "6" } },
        { "ProRes V2", &C::AddProResVideoCodec, 2, { "VBR", 2, "1500", "3000", "mov" },
            { "-qmin", "2", "-qmax", "15", "-qscale:v", "1" } },
    };
    for (const Case& c : cases) {
        bool ok = false;
        const Args appended = runGroup(c.group, c.rate, &ok);
        EXPECT_TRUE(ok) << c.what;
        // Comparing up to the end also catches surplus entries. For the row "HD C" the group has
        // just its 4 fixed entries, so mid(4) is empty and equals the empty expectation.
        EXPECT_EQ(appended.mid(c.fixed), c.expected) << c.what << ": " << show(appended.mid(c.fixed));
    }
}

TEST(EncoderGroups, H264MainNeedsABitRateUnderConstantRate)
{
    // Starts as true, so the false checked below can only have been set by the step.
    bool ok = true;
    const Args appended = runGroup(&C::AddH264MainVideoCodec, { "CBR", 0, "", "3000", "mp4" }, &ok);
    EXPECT_FALSE(ok);
    // The bit rate is checked after the fixed part, so all 40 entries are there but no "-minrate"
    // follows.
    EXPECT_EQ(appended.size(), 40);
    // The baseline group does not check and passes the bare unit.
    EXPECT_EQ(runGroup(&C::AddH264BaselineVideoCodec, { "CBR", 0, "", "3000", "mp4" }, &ok).mid(52),
        args({ "-minrate", "k", "-maxrate", "k", "-bufsize", "18350k" }));
    // The baseline call has overwritten the false of the main group, so this shows that it
    // reported success.
    EXPECT_TRUE(ok);
}

TEST(EncoderGroups, H264AndH265ConvertOtherPixelFormatsToYuv420p)
{
    const Args yuv420p = { "-pix_fmt", "yuv420p" };
    for (TestCmd::Step group :
        { &C::AddH264MainVideoCodec, &C::AddH264BaselineVideoCodec, &C::AddH264HDVideoCodec, &C::AddH265VideoCodec }) {
        EXPECT_FALSE(runGroup(group, CBR, nullptr, "yuv420p").contains("-pix_fmt"));
        // The source format is compared by name, so even the closely related yuvj420p leads to a
        // conversion.
        const Args converted = runGroup(group, CBR, nullptr, "yuvj420p");
        // The pair is expected at the very end, behind any rate control, so the earlier offsets
        // hold for converted sources too.
        EXPECT_EQ(converted.mid(converted.size() - 2), yuv420p) << show(converted);
    }
    // The MPEG-4 group pays no attention to the pixel format of the source.
    EXPECT_FALSE(runGroup(&C::AddMpeg4VideoCodec, CBR, nullptr, "yuvj420p").contains("-pix_fmt"));

    // A slideshow always converts; a stream index outside the source's list never does.
    TVideoConverter::TImageData slideshow;
    // Only the rate settings are filled in, which is enough for the baseline group.
    slideshow.Target.BitrateModel = QStringLiteral("CBR");
    slideshow.Target.VideoBitrate = QStringLiteral("1500");
    TestCmd cmd;
    // The same command serves both checks, since run clears the vector before each step.
    const Args forSlideshow = cmd.run(&C::AddH264BaselineVideoCodec, slideshow);
    EXPECT_EQ(forSlideshow.mid(forSlideshow.size() - 2), yuv420p);

    auto item = videoItem();
    item->VideoFile->m_Video[0].m_PixelFormat = QStringLiteral("yuvj420p");
    // The item has one video stream, so index 0 is the only valid one and 1 points past the list.
    // The format above would be converted at index 0, so the missing pair is due to the index
    // alone.
    item->VideoEditInfo.VideoIndex = 1;
    EXPECT_FALSE(cmd.run(&C::AddH264BaselineVideoCodec, *item).contains("-pix_fmt"));
}
