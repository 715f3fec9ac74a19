/*
 * Pins the FFmpeg arguments that the registered video commands produce, first as whole vectors and
 * then for single steps: codec choice, container, frame rate, channels and picture shape. The
 * expected encoder options come from running the named step on a plain TestCmd, so the tests check
 * which group a command chooses and not the options inside it. A registered command may still hold
 * arguments from an earlier call, so tests of a single step look only at the entries at the end of
 * its list. Each case works on an item whose target and source fields it sets before the call.
 */
#include "RegisteredCommand.h"

#include "commands/ffmpeg/FFMPEGFormatCommands.h"
#include "items/ImageData.h"

#include <QTemporaryDir>

using namespace CommandTest;
using C = ConverterCmd::TFFMPEGConverterCmd;
using TVideoConverter::TVideoData;

namespace {

// An encoder group and the encoder it must name; no step means that the command names no encoder.
struct Group {
    TestCmd::Step step = nullptr;
    const char* encoder = nullptr;
};

// The entries a group appends for the item, checked to name the expected encoder.
Args groupEntries(const Group& group, TVideoConverter::TDataBase& item)
{
    if (!group.step)
        return {};
    // A separate command runs the step on the same item, so options that depend on the target come
    // out the same in the expected and the real vector, and the command under test isn't touched.
    TestCmd reference;
    const Args entries = reference.run(group.step, item);
    // Entry 0 is the option and entry 1 the encoder name. GoogleTest's ASSERT macros can't be used
    // in a function that returns a value, so the size is checked again before the read.
    EXPECT_GE(entries.size(), 2);
    if (entries.size() >= 2) {
        EXPECT_EQ(entries[1], group.encoder);
    }
    return entries;
}

// The 1920x1080 source fitted into the 640x480 target: 640 wide gives 640 * 1080 / 1920 = 360
// high, with no bars added.
const QString SCALED = QStringLiteral("[0:0]scale=640:360[video]");
// The target frame of 640x480 is shown at the target's 16:9, so its pixels are wide: the 16:9 picture fills
// it, and the bars that the letterboxing commands always add are none.
const QString LETTERBOXED = QStringLiteral("[0:0]scale=640:480,pad=640:480:(ow-iw)/2:(oh-ih)/2[video]");

// The value after "-aspect" and the filter graph of a vector; empty when it has none.
std::pair<QByteArray, QByteArray> aspectAndGraph(const Args& vector)
{
    // A missing option gives index -1 and an empty result. An option in last place gives an empty
    // result too, because value() returns a default for an index past the end.
    const auto after = [&](const char* option) {
        const qsizetype at = vector.indexOf(option);
        return at < 0 ? QByteArray() : vector.value(at + 1);
    };
    return { after("-aspect"), after("-filter_complex") };
}

} // namespace

// One case per key: the whole vector for a 1920x1080 H.264 source with one audio stream. The target asks
// for 12 frames per second and six channels, so that the MPEG-1/2 rate and the MPEG-1 channel rules show.
TEST(FormatCommands, EveryVideoKeyBuildsItsVector)
{
    // The three strings after the key are copied into the item's target; the remaining fields are
    // expected output. They are joined in the order declared, except that the filter goes between
    // the channels and the container. An empty group or list states that the command adds nothing
    // at that place.
    struct Case {
        const char* key;
        const char* videoCodec;
        const char* audioCodec;
        const char* fileFormat;
        Group video;
        Args afterVideo; // the ProRes profile and pixel format
        Args rate;
        Group audio;
        Args channels;
        Args container;
        QString filter;
    };
    const Args R12 = { "-r", "12" };
    // The MPEG-1 and MPEG-2 rows expect this although the target asks for 12: their commands
    // replace a rate that isn't above 20 with the film rate, while the others pass 12 on.
    const Args FILM = { "-r", "24000/1001" };
    const Args AC6 = { "-ac", "6" };
    const Args AC2 = { "-ac", "2" };
    const Group AAC { &C::AddAacAudioCodec, "libfdk_aac" };
    const Group MP3 { &C::AddMp3AudioCodec, "libmp3lame" };
    const Group AC3 { &C::AddAc3AudioCodec, "ac3" };
    const Group WMA { &C::AddWmaAudioCodec, "wmav2" };
    const Group MP2 { &C::AddMp2AudioCodec, "mp2" };
    const Group MPEG4 { &C::AddMpeg4VideoCodec, "mpeg4" };
    const Group XVID { &C::AddXvidVideoCodec, "libxvid" };
    const Group BASELINE { &C::AddH264BaselineVideoCodec, "libx264" };
    // The baseline, main and HD groups all name libx264, so the encoder name can't tell them
    // apart. Only the further entries that groupEntries returns can show that the wrong one was
    // chosen.
    const Group H264_HD { &C::AddH264HDVideoCodec, "libx264" };
    const Group PRORES { &C::AddProResVideoCodec, "prores" };
    const auto proRes = [](const char* profile) { return Args { "-profile:v", profile, "-pix_fmt", "yuv422p10le" }; };

    // The loop walks these rows and not the registry, so a new video key is covered only once it
    // has a row. Codec names are filled in where the choice depends on them: 3GP, AVI, FLV and the
    // MKV pair. Rows with an empty container, such as MPEG-1 and WMV2, expect no "-f", which
    // leaves ffmpeg to pick the format from the output name. The DV and DVD rows name no encoders
    // because "-target" presets them.
    const Case cases[] = {
        { "MUX", "", "", "", {}, {}, R12, {}, AC6, {}, SCALED },
        { "Video_To_H264_With_AVEncoder", "", "", "", BASELINE, {}, R12, AAC, AC6, { "-f", "mp4" }, SCALED },
        { "Video_To_X265_MKV_With_AVEncoder", "", "", "", { &C::AddH265VideoCodec, "libx265" }, {}, R12, AAC, AC6,
            { "-f", "matroska" }, SCALED },
        { "Video_To_HD_H264_With_AVEncoder", "", "", "MOV", H264_HD, {}, R12, AAC, AC6, { "-f", "mov" }, SCALED },
        { "Video_To_MPEG4_With_AVEncoder", "", "", "iPod", MPEG4, {}, R12, AAC, AC6, { "-f", "ipod" }, SCALED },
        { "Video_To_3G2_With_AVEncoder", "", "", "", XVID, {}, R12, AAC, AC6, { "-f", "3g2" }, SCALED },
        { "Video_To_3GP_With_AVEncoder", "H264", "", "", BASELINE, {}, R12, AAC, AC6, { "-f", "3gp" }, SCALED },
        { "Video_To_ASF_With_AVEncoder", "", "", "", MPEG4, {}, R12, WMA, AC6, { "-f", "asf" }, SCALED },
        { "Video_To_AVI_With_AVEncoder", "DivX", "", "", MPEG4, {}, R12, MP3, AC6, { "-tag:v", "DIVX", "-f", "avi" },
            SCALED },
        { "Video_To_F4V_With_AVEncoder", "", "", "", { &C::AddH264MainVideoCodec, "libx264" }, {}, R12, MP3, AC6,
            { "-f", "f4v" }, SCALED },
        { "Video_To_FLV_With_AVEncoder", "H.263", "", "", { &C::AddFlvVideoCodec, "flv" }, {}, R12, MP3, AC6,
            { "-f", "flv" }, SCALED },
        { "Video_To_MPEG1_With_AVEncoder", "", "", "", { &C::AddMpeg1VideoCodec, "mpeg1video" }, {}, FILM, MP2, AC2, {},
            SCALED },
        { "Video_To_MPEG2_With_AVEncoder", "", "", "", { &C::AddMpeg2VideoCodec, "mpeg2video" }, {}, FILM, MP2, AC6, {},
            SCALED },
        { "Video_To_MPEG2AC3_With_AVEncoder", "", "", "", { &C::AddMpeg2VideoCodec, "mpeg2video" }, {}, FILM, AC3, AC6,
            {}, SCALED },
        { "Video_To_RM_With_AVEncoder", "", "", "", { &C::AddRv20VideoCodec, "rv20" }, {}, R12, AC3, AC6,
            { "-f", "rm" }, SCALED },
        { "Video_To_SWF_With_AVEncoder", "", "", "", { &C::AddFlv1VideoCodec, "flv1" }, {}, R12, MP3, AC6,
            { "-f", "swf" }, SCALED },
        { "Video_To_WEBM_With_AVEncoder", "", "", "", { &C::AddVp8VideoCodec, "vp8" }, {}, R12,
            { &C::AddVorbisAudioCodec, "libvorbis" }, AC6, { "-f", "webm" }, SCALED },
        { "Video_To_WMV2_With_AVEncoder", "", "", "", { &C::AddWmv2VideoCodec, "wmv2" }, {}, R12, WMA, AC6, {},
            SCALED },
        { "Video_To_MKV_With_AVEncoder", "Xvid", "AAC", "", XVID, {}, R12, AAC, AC6, { "-f", "matroska" }, SCALED },
        { "Video_To_HD_MKV_With_AVEncoder", "", "ac3", "", H264_HD, {}, R12, AC3, AC6, { "-f", "matroska" }, SCALED },
        { "Video_To_DV_With_AVEncoder", "", "", "", {}, {}, R12, {}, AC6, { "-target", "pal-dv", "-f", "dv" },
            LETTERBOXED },
        { "Video_To_NTSCDVD_With_AVEncoder", "", "", "", {}, {}, R12, {}, AC6, { "-target", "ntsc-dvd", "-f", "dvd" },
            LETTERBOXED },
        { "Video_To_PALDVD_With_AVEncoder", "", "", "", {}, {}, R12, {}, AC6, { "-target", "pal-dvd", "-f", "dvd" },
            LETTERBOXED },
        { "Video_To_ProRes422HQ_With_AVEncoder", "", "", "", PRORES, proRes("3"), R12, AAC, AC6, { "-f", "mov" },
            SCALED },
        { "Video_To_ProRes422_With_AVEncoder", "", "", "", PRORES, proRes("2"), R12, AAC, AC6, { "-f", "mov" },
            SCALED },
        { "Video_To_ProRes422LT_With_AVEncoder", "", "", "", PRORES, proRes("1"), R12, AAC, AC6, { "-f", "mov" },
            SCALED },
        { "Video_To_ProRes422Poxy_With_AVEncoder", "", "", "", PRORES, proRes("0"), R12, AAC, AC6, { "-f", "mov" },
            SCALED },
        { "Video_To_MP4_MP3Audio_With_AVEncoder", "", "", "m4v", MPEG4, {}, R12, MP3, AC6, { "-f", "mp4" }, SCALED },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString output = dir.filePath(QStringLiteral("clip.out"));
        auto item = videoItem(output);
        item->Target.Framerate = QStringLiteral("12");
        item->Target.Channel = QStringLiteral("6");
        item->Target.VideoCodec = QString::fromLatin1(c.videoCodec);
        item->Target.AudioCodec = QString::fromLatin1(c.audioCodec);
        item->Target.FileFormat = QString::fromLatin1(c.fileFormat);

        // The order matters as well as the content: ffmpeg applies options to the next file named,
        // so the input comes first and the output path must close the list. The "[video]" map
        // refers to the label at the end of the filter graph. The groups are worked out before
        // BuildCommand runs, because the DV and DVD commands change the item while building.
        const Args expected = HEAD + Args { "-i", "/media/in.mp4" } + groupEntries(c.video, *item) + c.afterVideo
            + Args { "-aspect", "16:9" } + c.rate + Args { "-b:v", "1500K" } + groupEntries(c.audio, *item)
            + Args { "-ar", "44100" } + c.channels + Args { "-b:a", "128K" }
            + args({ "-filter_complex", c.filter, "-map", "[video]", "-map", "0:#1", "-sn" }) + c.container
            + args({ "-threads", "2", output });
        auto& cmd = registeredCommand(c.key);
        ASSERT_TRUE(cmd.BuildCommand(*item));
        EXPECT_EQ(cmd.GetArgs(), expected) << show(cmd.GetArgs());
    }
}

// Covers names that the whole-vector test doesn't reach. Case is ignored, as "XviD" and "XVID"
// show, and "mp3 or aac" gives MP3, so a name may contain more than the codec and MP3 wins over
// AAC. An unknown name ends the build instead of falling back to a default, except for the HD MKV
// video step, which accepts "anything" because it doesn't depend on the name.
TEST(FormatCommands, CodecNamesChooseTheGroupOrFailTheBuild)
{
    struct Case {
        const char* key;
        const char* videoCodec;
        const char* audioCodec;
        TestCmd::Step step; // the step under test
        TestCmd::Step expected; // null: the build fails at that step
    };
    // These point to members of the base class, but a call through them is dispatched virtually,
    // so each registered command runs its own override.
    const TestCmd::Step V = &C::AddVideoCodec;
    const TestCmd::Step A = &C::AddAudioCodec;
    const Case cases[] = {
        { "Video_To_3GP_With_AVEncoder", "H.263", "", V, nullptr },
        { "Video_To_3GP_With_AVEncoder", "XviD", "", V, &C::AddXvidVideoCodec },
        { "Video_To_3GP_With_AVEncoder", "x264", "", V, &C::AddH264BaselineVideoCodec },
        { "Video_To_FLV_With_AVEncoder", "h264", "", V, &C::AddH264MainVideoCodec },
        { "Video_To_FLV_With_AVEncoder", "Sorenson H263", "", V, &C::AddFlvVideoCodec },
        { "Video_To_FLV_With_AVEncoder", "vp6", "", V, nullptr },
        { "Video_To_MKV_With_AVEncoder", "avc", "", V, nullptr },
        { "Video_To_MKV_With_AVEncoder", "XVID", "", V, &C::AddXvidVideoCodec },
        { "Video_To_MKV_With_AVEncoder", "", "AAC", A, &C::AddAacAudioCodec },
        { "Video_To_MKV_With_AVEncoder", "", "mp3 or aac", A, &C::AddMp3AudioCodec },
        { "Video_To_MKV_With_AVEncoder", "", "AC3", A, &C::AddAc3AudioCodec },
        { "Video_To_MKV_With_AVEncoder", "", "vorbis", A, nullptr },
        { "Video_To_HD_MKV_With_AVEncoder", "", "dts", A, nullptr },
        { "Video_To_HD_MKV_With_AVEncoder", "anything", "", V, &C::AddH264HDVideoCodec },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.videoCodec + " " + c.audioCodec);
        auto item = videoItem();
        item->Target.VideoCodec = QString::fromLatin1(c.videoCodec);
        item->Target.AudioCodec = QString::fromLatin1(c.audioCodec);
        auto& cmd = registeredCommand(c.key);
        ASSERT_EQ((cmd.*c.step)(*item), c.expected != nullptr);
        if (c.expected) {
            TestCmd reference;
            const Args group = reference.run(c.expected, *item);
            // Only the last entries are compared, as many as the reference group has, so whatever
            // the command held before doesn't matter.
            EXPECT_EQ(cmd.GetArgs().mid(cmd.GetArgs().size() - group.size()), group) << show(cmd.GetArgs());
        }
    }
}

TEST(FormatCommands, ContainersFollowTheTarget)
{
    struct Case {
        const char* key;
        const char* fileFormat;
        const char* videoCodec;
        const char* resolution;
        Args container; // empty: the container step fails
    };
    // The H.264 and MPEG-4 commands choose by file format, AVI by codec name and DV by resolution.
    // For DV only the exact text "720x480" selects NTSC: "720X480" with a capital X gets PAL, just
    // like "720x576". For AVI the codec name also becomes the tag, so "mpeg4", which has no tag,
    // fails.
    const Case cases[] = {
        { "Video_To_H264_With_AVEncoder", "MOV", "", "", { "-f", "mov" } },
        { "Video_To_H264_With_AVEncoder", "iPod", "", "", { "-f", "ipod" } },
        { "Video_To_H264_With_AVEncoder", "m4v", "", "", { "-f", "mp4" } },
        { "Video_To_MPEG4_With_AVEncoder", "", "", "", { "-f", "mp4" } },
        { "Video_To_AVI_With_AVEncoder", "", "XVID", "", { "-tag:v", "XVID", "-f", "avi" } },
        { "Video_To_AVI_With_AVEncoder", "", "mpeg4", "", {} },
        { "Video_To_DV_With_AVEncoder", "", "", "720x480", { "-target", "ntsc-dv", "-f", "dv" } },
        { "Video_To_DV_With_AVEncoder", "", "", "720X480", { "-target", "pal-dv", "-f", "dv" } },
        { "Video_To_DV_With_AVEncoder", "", "", "720x576", { "-target", "pal-dv", "-f", "dv" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.fileFormat + c.videoCodec + c.resolution);
        auto item = videoItem();
        item->Target.FileFormat = QString::fromLatin1(c.fileFormat);
        item->Target.VideoCodec = QString::fromLatin1(c.videoCodec);
        item->Target.Resolution = QString::fromLatin1(c.resolution);
        auto& cmd = registeredCommand(c.key);
        const qsizetype before = cmd.GetArgs().size();
        ASSERT_EQ(cmd.AddOutputFormat(*item), !c.container.isEmpty());
        // For a failing row this also checks that the step appended nothing before it returned
        // false.
        EXPECT_EQ(cmd.GetArgs().mid(before), c.container);
    }
}

TEST(FormatCommands, AviWithoutATagFailsAfterTheEarlierOptions)
{
    QTemporaryDir dir;
    auto item = videoItem(dir.filePath(QStringLiteral("clip.avi")));
    item->Target.VideoCodec = QStringLiteral("mpeg4");
    auto& cmd = registeredCommand("Video_To_AVI_With_AVEncoder");
    EXPECT_FALSE(cmd.BuildCommand(*item));
    // The container step comes after the stream maps, so the vector stops at "-sn", without
    // "-threads" or the output path. A failed build leaves this partial list in GetArgs(), so a
    // caller has to check the result before using the arguments.
    const Args tail = { "-map", "0:#1", "-sn" };
    EXPECT_EQ(cmd.GetArgs().mid(cmd.GetArgs().size() - tail.size()), tail) << show(cmd.GetArgs());
}

TEST(FormatCommands, DvdAndDvTargetsAlwaysLetterbox)
{
    QTemporaryDir dir;
    for (const char* key :
        { "Video_To_NTSCDVD_With_AVEncoder", "Video_To_PALDVD_With_AVEncoder", "Video_To_DV_With_AVEncoder" }) {
        SCOPED_TRACE(key);
        auto item = videoItem(dir.filePath(QStringLiteral("clip.mpg")));
        // The build has to switch this on by itself. It does so in the caller's item, which
        // therefore stays changed after the call.
        item->VideoEditInfo.AutoExpand = false;
        auto& cmd = registeredCommand(key);
        ASSERT_TRUE(cmd.BuildCommand(*item));
        EXPECT_TRUE(item->VideoEditInfo.AutoExpand);
        // The "-target" preset already brings its codecs, and an explicit encoder would override
        // it.
        EXPECT_FALSE(cmd.GetArgs().contains("-c:v"));
        EXPECT_FALSE(cmd.GetArgs().contains("-c:a"));
    }
}

TEST(FormatCommands, DvSlideshowFailsAtTheContainer)
{
    QTemporaryDir dir;
    TVideoConverter::TImageData slideshow;
    TVideoConverter::TImageFile picture;
    // The list holds the address of a local object, so the picture has to outlive the build.
    slideshow.ImageList.push_back(&picture);
    slideshow.Target = videoItem(dir.filePath(QStringLiteral("show.dv")))->Target;
    auto& cmd = registeredCommand("Video_To_DV_With_AVEncoder");
    EXPECT_FALSE(cmd.BuildSlideshowCommand(slideshow));
    EXPECT_FALSE(cmd.GetArgs().contains("-target"));
    // Calling the step by itself shows that the container is what fails, and not an earlier part
    // of the slideshow build.
    EXPECT_FALSE(cmd.AddOutputFormat(slideshow));
}

TEST(FormatCommands, MpegRatesBetween20And150OnlyReachTheEncoder)
{
    struct Case {
        const char* framerate;
        bool ok;
        Args rate;
    };
    // The lower limit is excluded and the upper one included: 20 is replaced by the film rate
    // while 20.5 passes, and 150 passes while 150.01 is replaced. 23.97 and 29.97 become the exact
    // fractions 24000/1001 and 30000/1001. An empty rate fails and adds nothing.
    const Case cases[] = {
        { "23.97", true, { "-r", "24000/1001" } },
        { "29.97", true, { "-r", "30000/1001" } },
        { "25", true, { "-r", "25" } },
        { "150", true, { "-r", "150" } },
        { "150.01", true, { "-r", "24000/1001" } },
        { "20", true, { "-r", "24000/1001" } },
        { "20.5", true, { "-r", "20.5" } },
        { "", false, {} },
    };
    for (const char* key :
        { "Video_To_MPEG1_With_AVEncoder", "Video_To_MPEG2_With_AVEncoder", "Video_To_MPEG2AC3_With_AVEncoder" }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + c.framerate);
            auto item = videoItem();
            item->Target.Framerate = QString::fromLatin1(c.framerate);
            auto& cmd = registeredCommand(key);
            const qsizetype before = cmd.GetArgs().size();
            EXPECT_EQ(cmd.AddFrameRate(*item), c.ok);
            EXPECT_EQ(cmd.GetArgs().mid(before), c.rate);
        }
    }
}

TEST(FormatCommands, MpegRateFromTheSourceWhenTheProfileNamesNone)
{
    struct Case {
        const char* sourceRate;
        Args rate;
    };
    // With "Auto" the limits apply to the source's rate. 25 is inside them, so no "-r" is written
    // and ffmpeg keeps the source rate. 12 and 200 are outside, and an empty text or "n/a" gives
    // no usable number, so these get the film rate.
    const Case cases[] = {
        { "12", { "-r", "24000/1001" } },
        { "25", {} },
        { "", { "-r", "24000/1001" } },
        { "n/a", { "-r", "24000/1001" } },
        { "200", { "-r", "24000/1001" } },
    };
    LogCapture log;
    auto& cmd = registeredCommand("Video_To_MPEG1_With_AVEncoder");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sourceRate);
        // Needed for the case with an empty source rate: its expected text is just the prefix,
        // which a line left over from an earlier case would satisfy.
        log.clear();
        auto item = videoItem();
        item->Target.Framerate = QStringLiteral("Auto");
        item->VideoFile->m_Video[0].m_FrameRate = QString::fromLatin1(c.sourceRate);
        const qsizetype before = cmd.GetArgs().size();
        EXPECT_TRUE(cmd.AddFrameRate(*item));
        EXPECT_EQ(cmd.GetArgs().mid(before), c.rate);
        EXPECT_TRUE(log.text().contains(QStringLiteral("sourc FPS:") + QString::fromLatin1(c.sourceRate)));
    }

    // Nothing to keep: no video stream, or a slideshow.
    auto silent = videoItem();
    silent->Target.Framerate = QStringLiteral("Auto");
    removeVideo(*silent);
    TVideoConverter::TImageData slideshow;
    slideshow.Target.Framerate = QStringLiteral("Auto");
    // The element type is spelled out because the two pointers have different classes and the
    // compiler couldn't deduce a common one. A slideshow gets no rate here, whereas the base step
    // gives it the film rate.
    for (TVideoConverter::TDataBase* item :
        std::initializer_list<TVideoConverter::TDataBase*> { silent.get(), &slideshow }) {
        const qsizetype before = cmd.GetArgs().size();
        EXPECT_TRUE(cmd.AddFrameRate(*item));
        EXPECT_EQ(cmd.GetArgs().size(), before);
    }
}

TEST(FormatCommands, MpegOneAlwaysHasTwoChannelsAndMpegTwoKeepsTheTarget)
{
    // The base step fails on an empty channel value, adds nothing for "Auto" and writes "-ac 6"
    // for "6". MPEG-1 writes two channels in all three cases, so even the empty value succeeds.
    // MPEG-2 has to agree with the base in both its result and its entries.
    for (const char* channel : { "", "Auto", "6" }) {
        SCOPED_TRACE(channel);
        auto item = videoItem();
        item->Target.Channel = QString::fromLatin1(channel);
        auto& mpeg1 = registeredCommand("Video_To_MPEG1_With_AVEncoder");
        const qsizetype before = mpeg1.GetArgs().size();
        EXPECT_TRUE(mpeg1.AddChannels(*item));
        EXPECT_EQ(mpeg1.GetArgs().mid(before), Args({ "-ac", "2" }));

        TestCmd base;
        bool baseOk = false;
        const Args baseChannels = base.run(&C::AddChannels, *item, &baseOk);
        auto& mpeg2 = registeredCommand("Video_To_MPEG2_With_AVEncoder");
        const qsizetype before2 = mpeg2.GetArgs().size();
        EXPECT_EQ(mpeg2.AddChannels(*item), baseOk);
        EXPECT_EQ(mpeg2.GetArgs().mid(before2), baseChannels);
    }
}

TEST(FormatCommands, Mpeg4GivesFilmRateForSourcesItCannotKeep)
{
    struct Case {
        const char* framerate;
        const char* sourceCodec;
        double sourceRate;
        bool safeMode;
        Args rate;
    };
    // With "Auto", any one of these is enough for the film rate: safe mode, an RV40 or WVP2
    // source, or a source rate of 0. The last row has safe mode and an RV40 source together, and
    // its explicit 30 still wins.
    const Case cases[] = {
        { "Auto", "h264", 25, true, { "-r", "24000/1001" } }, { "Auto", "RV40", 25, false, { "-r", "24000/1001" } },
        { "Auto", "wvp2", 25, false, { "-r", "24000/1001" } }, { "Auto", "h264", 0, false, { "-r", "24000/1001" } },
        { "Auto", "h264", 25, false, {} }, // the base keeps the source rate
        { "30", "rv40", 25, true, { "-r", "30" } }, // a number always goes to the base
    };
    for (const char* key : { "Video_To_MPEG4_With_AVEncoder", "Video_To_AVI_With_AVEncoder" }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + c.framerate + " " + c.sourceCodec);
            auto item = videoItem();
            item->Target.Framerate = QString::fromLatin1(c.framerate);
            item->Global.UseSafeMode = c.safeMode;
            item->VideoFile->m_Video[0].m_Codec = QString::fromLatin1(c.sourceCodec);
            // This rule depends on the numeric rate, while the MPEG-1 test above sets the rate as
            // text in m_FrameRate.
            item->VideoFile->m_Video[0].m_FrameRateValue = c.sourceRate;
            auto& cmd = registeredCommand(key);
            const qsizetype before = cmd.GetArgs().size();
            EXPECT_TRUE(cmd.AddFrameRate(*item));
            EXPECT_EQ(cmd.GetArgs().mid(before), c.rate);
        }
    }
}

// The output is shown at the source's proportions: the display aspect is the picture's own shape unless
// bars fill the frame, and a frame with wide or narrow pixels (a DVD's) gets a picture scaled to them.
TEST(FormatCommands, TheOutputKeepsTheSourcesShapeAsShown)
{
    struct Case {
        const char* what;
        const char* key;
        const char* resolution;
        const char* aspect;
        int width, height;
        const char* sourceAspect;
        QByteArray expectedAspect;
        QByteArray graph;
    };
    const char* const PHONE = "Video_To_HD_H264_With_AVEncoder";
    const char* const PAL = "Video_To_PALDVD_With_AVEncoder";
    const char* const NTSC = "Video_To_NTSCDVD_With_AVEncoder";
    // On the phone the aspect is that of the scaled picture: 1080x1920 at 720 high is 405 wide,
    // taken down to 404, and 404:720 reduces to 101:180. On a DVD the frame keeps the profile's
    // aspect and the picture is scaled to its pixels: 4:3 inside 16:9 covers three quarters of the
    // width, 720 * 0.75 = 540, and 16:9 inside 4:3 three quarters of the height, 480 * 0.75 = 360.
    // The portrait DVD width of about 227.8 becomes 224; like 404, that is the next lower multiple
    // of four.
    const Case cases[] = {
        { "16:9 on a 16:9 phone", PHONE, "1280x720", "16x9", 1920, 1080, "16:9", "16:9", "[0:0]scale=1280:720[video]" },
        { "portrait on a 16:9 phone", PHONE, "1280x720", "16x9", 1080, 1920, "9:16", "101:180",
            "[0:0]scale=404:720[video]" },
        { "640x480 on a 16:9 phone", PHONE, "1280x720", "16x9", 640, 480, "4:3", "4:3", "[0:0]scale=960:720[video]" },
        { "320x240 on a 16:9 phone", PHONE, "1280x720", "16x9", 320, 240, "4:3", "4:3", "[0:0]scale=960:720[video]" },
        { "4:3 camcorder clip on a 16:9 PAL DVD", PAL, "720x576", "16x9", 720, 576, "4:3", "16:9",
            "[0:0]scale=540:576,pad=720:576:(ow-iw)/2:(oh-ih)/2[video]" },
        { "16:9 on a 16:9 PAL DVD", PAL, "720x576", "16x9", 1920, 1080, "16:9", "16:9",
            "[0:0]scale=720:576,pad=720:576:(ow-iw)/2:(oh-ih)/2[video]" },
        { "4:3 on a 4:3 PAL DVD", PAL, "720x576", "4x3", 640, 480, "4:3", "4:3",
            "[0:0]scale=720:576,pad=720:576:(ow-iw)/2:(oh-ih)/2[video]" },
        { "16:9 on a 4:3 NTSC DVD", NTSC, "720x480", "4x3", 1920, 1080, "16:9", "4:3",
            "[0:0]scale=720:360,pad=720:480:(ow-iw)/2:(oh-ih)/2[video]" },
        { "portrait on a 16:9 NTSC DVD", NTSC, "720x480", "16x9", 1080, 1920, "9:16", "16:9",
            "[0:0]scale=224:480,pad=720:480:(ow-iw)/2:(oh-ih)/2[video]" },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        auto item = videoItem(dir.filePath(QStringLiteral("clip.out")));
        item->Target.Resolution = QString::fromLatin1(c.resolution);
        item->Target.AspectRate = QString::fromLatin1(c.aspect);
        Video& source = item->VideoFile->m_Video[0];
        source.m_Width = c.width;
        source.m_Height = c.height;
        // The stated aspect decides, not the pixel counts. The 720x576 camcorder clip would be 5:4
        // by its pixels, but it is shown at 4:3, and this is what leads to the width of 540.
        source.m_AspectRatio = QString::fromLatin1(c.sourceAspect);
        auto& cmd = registeredCommand(c.key);
        ASSERT_TRUE(cmd.BuildCommand(*item)) << c.what;
        EXPECT_EQ(aspectAndGraph(cmd.GetArgs()), std::make_pair(c.expectedAspect, c.graph)) << c.what;
    }
}
