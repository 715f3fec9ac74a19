/*
 * Checks the complete MEncoder argument vectors of the koCore commands, format by format. Expected
 * vectors are put together from shared pieces in the order the commands emit them: source,
 * container, picture and sound options, audio codec, video codec, then output and cache. The
 * KoCoreFormats fixture supplies the disc, its titles and the first and last pieces. Merge builds
 * read title files instead of the disc and mostly copy the streams; they need prepareMerge()
 * first.
 */
#include "KoCoreTestSupport.h"

#include "commands/kocore/KoCoreCmdManager.h"
#include "commands/kocore/KoCoreCommands.h"

using namespace KoCoreTest;

namespace {

// Container pieces. They follow the source arguments directly, in single builds and in merged
// ones.
const Args Mp4 = { "-of", "lavf", "-lavfopts", "format=mp4" };
const Args Mov = { "-of", "lavf", "-lavfopts", "format=mov" };
const Args Asf = { "-of", "lavf", "-lavfopts", "format=asf" };
const Args DvdMpeg = { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf" };
const Args RawAudio = { "-of", "rawaudio" };

// Audio pieces for the fixture's default bitrate of 128; a test that changes the bitrate spells
// out its own options.
const Args Faac = { "-oac", "faac", "-faacopts", "br=128:mpeg=4:object=2:raw" };
const Args Mp3Cbr = { "-oac", "mp3lame", "-lameopts", "mode=0:cbr:br=128" };
const Args Wma = { "-oac", "lavc", "-lavcopts", "aglobal=1:acodec=wmav2:abitrate=128" };

// Video pieces for the default video bitrate of 1500. Option strings are compared as whole text,
// so a change in the order of their parts fails a test even if the encoder would accept it.
const Args X264 = { "-ovc", "x264", "-x264encopts",
    "crf=22:sar=1/1:threads=auto:global_header:level_idc=30:bframes=0:no8x8dct:frameref=6:partitions=all:keyint=60:"
    "nocabac:trellis=1:chroma_me:me=umh:weightp=0:subq=5:profile=baseline:level=30:bitrate=1500" };
// Carries the audio codec and its bitrate as well, because both encoders share one "-lavcopts"
// value here.
const Args Mpeg4Video = { "-ovc", "lavc", "-lavcopts",
    "aglobal=3:vglobal=3:vcodec=mpeg4:level=30:vmax_b_frames=0:autoaspect:acodec=libfaac:vbitrate=1500:abitrate=128:"
    "threads=2" };
const Args Mpeg2Video = { "-ovc", "lavc", "-lavcopts",
    "vcodec=mpeg2video:vrc_buf_size=1835:vrc_maxrate=1500:vbitrate=1500:keyint=15:vstrict=0:autoaspect:"
    "vmax_b_frames=2:vb_strategy=1:threads=2" };
const Args Wmv2 = { "-ovc", "lavc", "-lavcopts", "vglobal=1:vcodec=wmv2:autoaspect:vbitrate=1500" };

const Args CopyBoth = { "-oac", "copy", "-ovc", "copy" };
// Joins MPEG-4 titles by encoding the sound again with libfaac while the picture is copied.
const Args Mpeg4Merge = { "-oac", "lavc", "-lavcopts", "aglobal=1:acodec=libfaac", "-ovc", "copy" };

// The picture and sound options of the fixture's default title, with the chain's last filter.
Args pictureAndSound(const char* fixPts)
{
    return { "-af", "volnorm=1", "-aspect", "16:9", "-srate", "44100", "-channels", "2", "-vf",
        QByteArray("noise,scale=1280:-2,harddup,") + fixPts, "-ofps", "25" };
}

// All that merged and audio-only builds keep of the picture and sound options.
const Args Stereo = { "-srate", "44100", "-channels", "2" };

// Holds the disc and a temporary folder for the life of one test. The pieces are functions rather
// than constants because they contain paths of this disc.
class KoCoreFormats : public ::testing::Test {
protected:
    Args head() const
    {
        return { "Mencoder", "dvdnav://3", "-dvd-device", m_disc.discPath(), "-lavdopts", "threads=8" };
    }
    // The output path is compared in the hex form that the disc helper returns, while the merge
    // inputs are plain UTF-8 paths.
    Args tail() const { return { "-aid", "0", "-o", m_disc.hexOut(QStringLiteral("Movie.mp4")), "-cache", "8192" }; }
    // A merged build takes the two title files as inputs, so it has no DVD device and no decoder
    // thread option.
    Args mergeHead() const
    {
        return { "Mencoder", m_disc.out(QStringLiteral("title0.mp4")).toUtf8(),
            m_disc.out(QStringLiteral("title1.mp4")).toUtf8() };
    }
    Args mergeTail() const { return { "-o", m_disc.hexOut(QStringLiteral("joined.mp4")), "-cache", "8192" }; }

    Disc m_disc;
    // Must stay declared before m_tempFolder, which takes its path on construction and is
    // destroyed first.
    QTemporaryDir m_temp;
    TempFolder m_tempFolder { m_temp.path() };
};

} // namespace

// Builds each command for a title and then for the join on the same object, so the second
// comparison also proves that nothing of the title's vector is left over.
TEST_F(KoCoreFormats, VideoCommandsOnePassAndMerged)
{
    struct Case {
        const char* key;
        Args container;
        Args audio;
        Args video;
        const char* fixPts;
        Args mergeCodecs;
    };
    // Rows with a bare "-oac lavc" have their audio settings in the MPEG-4 video piece. The fixpts
    // filter carries the frame rate for H.264 and WMV but stands alone for MPEG-4 and MPEG-2. On
    // joining, MPEG-2 and WMV copy both streams, whereas H.264 and MPEG-4 encode the sound again.
    const Case cases[] = {
        { "DVD_To_Video_Other_MOV_H264_With_MEncoder", Mov, Faac, X264, "fixpts=25", Faac + Args { "-ovc", "copy" } },
        { "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder", Mp4, { "-oac", "lavc" }, Mpeg4Video, "fixpts", Mpeg4Merge },
        { "DVD_To_Video_Other_MOV_MPEG4_With_MEncoder", Mov, { "-oac", "lavc" }, Mpeg4Video, "fixpts", Mpeg4Merge },
        { "DVD_To_MPEG4_MP3_With_MEncoder", Mp4, Mp3Cbr, Mpeg4Video, "fixpts", Mpeg4Merge },
        { "DVD_To_PCGen_MPEG2_MP2_With_MEncoder", DvdMpeg, { "-oac", "lavc", "-lavcopts", "acodec=mp2:abitrate=128" },
            Mpeg2Video, "fixpts", CopyBoth },
        { "DVD_To_PCGen_MPEG2_AC3_With_MEncoder", DvdMpeg,
            { "-oac", "lavc", "-lavcopts", "acodec=ac3_fixed:abitrate=128" }, Mpeg2Video, "fixpts", CopyBoth },
        { "DVD_To_Video_Other_WMV_WAV2_With_MEncoder", Asf, Wma, Wmv2, "fixpts=25", CopyBoth },
        { "DVD_To_Video_Other_WMV_MP3_With_MEncoder", Asf, Mp3Cbr, Wmv2, "fixpts=25", CopyBoth },
    };
    // Once is enough for the loop, since the joins read the same two title files.
    m_disc.prepareMerge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto& cmd = registered(c.key);
        auto item = m_disc.titleItem();
        ASSERT_TRUE(cmd.BuildCommand(*item));
        EXPECT_EQ(cmd.GetArgs(), head() + c.container + pictureAndSound(c.fixPts) + c.audio + c.video + tail())
            << show(cmd.GetArgs());
        ASSERT_TRUE(cmd.BuildMergeCommand(m_disc.disc));
        EXPECT_EQ(cmd.GetArgs(), mergeHead() + c.container + Stereo + c.mergeCodecs + mergeTail())
            << show(cmd.GetArgs());
    }
}

// The output is a raw audio stream with "-ovc frameno" in place of a video codec; aspect, filter
// chain and frame rate options are absent.
TEST_F(KoCoreFormats, AudioOnlyCommandsHaveNoPictureSteps)
{
    struct Case {
        const char* key;
        Args audio;
    };
    const Case cases[] = {
        { "DVD_To_Music_AAC_With_MEncoder", { "-oac", "lavc", "-lavcopts", "acodec=libfaac:abitrate=128" } },
        { "DVD_To_Music_MP3_With_MEncoder", Mp3Cbr },
        { "DVD_To_Music_WAV_With_MEncoder", { "-oac", "pcm" } },
        { "DVD_To_Music_AC3_With_MEncoder", { "-oac", "copy" } },
    };
    m_disc.prepareMerge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto& cmd = registered(c.key);
        auto item = m_disc.titleItem();
        // Picture, tag and sync settings change nothing here.
        item->Global.UseDeinterlace = true;
        item->Global.NoAVSyncCorrection = true;
        item->Target.TagName = QStringLiteral("Movie");
        item->VideoEditInfo.Crop = { true, 8, 40, 704, 400 };
        item->VideoEditInfo.SubtitleTrack.Enable = true;
        ASSERT_TRUE(cmd.BuildCommand(*item));
        EXPECT_EQ(cmd.GetArgs(),
            (head() + RawAudio + Args { "-af", "volnorm=1" } + Stereo + c.audio + Args { "-ovc", "frameno" } + tail()))
            << show(cmd.GetArgs());

        // Trim holds a start and an end, but "-endpos" gets the length: 95 - 30 = 65 seconds.
        item->VideoEditInfo.Trim = { true, 30, 95 };
        ASSERT_TRUE(cmd.BuildCommand(*item));
        EXPECT_EQ(slice(cmd.GetArgs(), "-ss", 2), (Args { "-ss", "30" }));
        EXPECT_EQ(slice(cmd.GetArgs(), "-endpos", 2), (Args { "-endpos", "65" }));

        // Joining copies the sound whatever codec the title build used, so the same expectation
        // holds for all rows.
        ASSERT_TRUE(cmd.BuildMergeCommand(m_disc.disc));
        EXPECT_EQ(cmd.GetArgs(), (mergeHead() + RawAudio + Stereo + Args { "-oac", "copy" } + mergeTail()))
            << show(cmd.GetArgs());
    }
}

TEST_F(KoCoreFormats, FlvVideoOptionsFollowTheQualitySwitch)
{
    Keyed<ConverterCmd::TKoCoreHDFlvConveterCmd> cmd;
    auto item = m_disc.titleItem();
    // Bitrates unlike the defaults show that both values come from the target settings.
    item->Target.AudioBitrates = QStringLiteral("64");
    item->Target.VideoBitrate = QStringLiteral("800");
    const Args flv = { "-of", "lavf", "-lavfopts", "format=flv" };
    const Args audio = { "-oac", "mp3lame", "-lameopts", "abr:br=64" };
    for (const bool hq : { true, false }) {
        item->Global.UseHq = hq;
        ASSERT_TRUE(cmd.BuildCommand(*item));
        // High quality adds just "mbd=2"; the rest of the option string is the same in both modes.
        const QByteArray video = hq ? "vcodec=flv:vbitrate=800:mbd=2:mv0:trell:v4mv:cbp:last_pred=3"
                                    : "vcodec=flv:vbitrate=800:mv0:trell:v4mv:cbp:last_pred=3";
        EXPECT_EQ(cmd.GetArgs(),
            (head() + flv + pictureAndSound("fixpts=25") + audio + Args { "-ovc", "lavc", "-lavcopts", video }
                + tail()))
            << show(cmd.GetArgs());
    }
    m_disc.prepareMerge();
    ASSERT_TRUE(cmd.BuildMergeCommand(m_disc.disc));
    EXPECT_EQ(cmd.GetArgs(), mergeHead() + flv + Stereo + CopyBoth + mergeTail());
}

// Two choices are made from codec names: an Xvid name selects the xvid encoder and the XVID
// fourcc, other names fall to mpeg4 with DX50; an MP3 name selects LAME, other names copy the
// sound.
TEST_F(KoCoreFormats, AviModesFollowTheCodecNames)
{
    struct Case {
        const char* videoCodec;
        const char* audioCodec;
        bool hq;
        bool safeMode;
        Args container;
        // Empty for the copy rows, since a filter cannot act on a stream that is not decoded.
        Args filter;
        Args audio;
        Args video;
        const char* fixPts;
        // The arguments after the output path, that is the forced decoders, if there are any, and
        // the cache setting.
        Args decoders;
    };
    const Args volnorm = { "-af", "volnorm=1" };
    const Args cache = { "-cache", "8192" };
    // The Xvid rows use both spellings of the codec names. Safe mode adds decoders and "-nocache"
    // there, while the mpeg4 row with safe mode keeps its cache and changes just the source. Even
    // an empty video codec name gives mpeg4.
    const Case cases[] = {
        { "XviD", "MP3", false, false, { "-of", "avi", "-ffourcc", "XVID" }, volnorm, Mp3Cbr,
            { "-ovc", "xvid", "-xvidencopts", "bitrate=1500:autoaspect:threads=2" }, "fixpts=30000/1001", cache },
        { "libxvid", "libmp3lame", true, true, { "-of", "avi", "-ffourcc", "XVID" }, volnorm, Mp3Cbr,
            { "-ovc", "xvid", "-xvidencopts", "vhq=1:chroma_opt:quant_type=mpeg:bitrate=1500:autoaspect:threads=2" },
            "fixpts=30000/1001", { "-vc", "mpeg12,", "-ac", "a52,", "-nocache" } },
        { "mpeg4", "ac3", true, true, { "-of", "avi", "-ffourcc", "DX50" }, {}, { "-oac", "copy" },
            { "-ovc", "lavc", "-lavcopts",
                "vcodec=mpeg4:vbitrate=1500:autoaspect:v4mv:trell:vhq:keyint=132:threads=2" },
            "fixpts", cache },
        { "", "aac", false, false, { "-of", "avi", "-ffourcc", "DX50" }, {}, { "-oac", "copy" },
            { "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4:vbitrate=1500:autoaspect:keyint=132:threads=2" }, "fixpts",
            cache },
    };
    Keyed<ConverterCmd::TKoCoreHDAviConverterCmd> cmd;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.videoCodec << "/" << c.audioCodec);
        auto item = m_disc.titleItem();
        item->Target.VideoCodec = QLatin1String(c.videoCodec);
        item->Target.AudioCodec = QLatin1String(c.audioCodec);
        // 29.97 must reach the encoder as the exact fraction 30000/1001, in "-ofps" and, for Xvid,
        // in fixpts too.
        item->Target.Framerate = QStringLiteral("29.97");
        item->Global.UseHq = c.hq;
        item->Global.UseSafeMode = c.safeMode;
        // An enabled volume of 0 is no change, so the MP3 rows still expect the normalising
        // filter.
        item->VideoEditInfo.Volume = { true, 0 };
        ASSERT_TRUE(cmd.BuildCommand(*item));
        // Like pictureAndSound(), but without "-af", which the rows supply because copy mode drops
        // it.
        const Args picture = { "-aspect", "16:9", "-srate", "44100", "-channels", "2", "-vf",
            QByteArray("noise,scale=1280:-2,harddup,") + c.fixPts, "-ofps", "30000/1001" };
        const QByteArray source = c.safeMode ? "dvd://3" : "dvdnav://3";
        EXPECT_EQ(cmd.GetArgs(),
            (Args { "Mencoder", source, "-dvd-device", m_disc.discPath(), "-lavdopts", "threads=8" } + c.container
                + c.filter + picture + c.audio + c.video
                + Args { "-aid", "0", "-o", m_disc.hexOut(QStringLiteral("Movie.mp4")) } + c.decoders))
            << show(cmd.GetArgs());
    }

    // Copy mode leaves the volume alone; MP3 mode applies it.
    auto item = m_disc.titleItem();
    item->VideoEditInfo.Volume = { true, 5 };
    using C = ConverterCmd::TKoCoreHDConverterCmd;
    // Runs the one step on its own and returns the arguments it added.
    EXPECT_TRUE(cmd.run(&C::AddAudioFilter, *item).isEmpty());
    item->Target.AudioCodec = QStringLiteral("MP3");
    EXPECT_EQ(cmd.run(&C::AddAudioFilter, *item), (Args { "-af", "volume=5" }));
    bool result = true;
    // A disc is not a title, so the step reports failure and adds nothing.
    EXPECT_TRUE(cmd.run(&C::AddAudioFilter, m_disc.disc, &result).isEmpty());
    EXPECT_FALSE(result);

    // A merged build copies both streams and takes the fourcc from the disc's own target.
    m_disc.prepareMerge();
    m_disc.disc.Target.VideoCodec = QStringLiteral("xvid");
    ASSERT_TRUE(cmd.BuildMergeCommand(m_disc.disc));
    EXPECT_EQ(
        cmd.GetArgs(), (mergeHead() + Args { "-of", "avi", "-ffourcc", "XVID" } + Stereo + CopyBoth + mergeTail()));

    // Xvid keeps its options out of the pass marks: the first pass appends its own pair.
    item->Target.VideoCodec = QStringLiteral("xvid");
    ASSERT_TRUE(cmd.BuildFirstPass(*item));
    // The pass mark is the pair just before the last two arguments of the vector.
    EXPECT_EQ(cmd.GetArgs().mid(cmd.GetArgCount() - 4, 2), (Args { "-lavcopts", "vpass=1" }));
    // The Xvid options have to match those of a one-pass build, with no pass mark mixed in.
    EXPECT_EQ(slice(cmd.GetArgs(), "-xvidencopts", 2).value(1), "bitrate=1500:autoaspect:threads=2");
}

TEST_F(KoCoreFormats, WmaDecodersNameTheDvdCodecsWhenSeeking)
{
    ConverterCmd::TWmv_WMA_koCore_RipCmd cmd;
    EXPECT_EQ(cmd.GetName(), QStringLiteral("DVD_To_Video_Other_WMV_WMA_With_MEncoder"));
    EXPECT_EQ(ConverterCmd::GetKoCoreCmdManager()->FindCmd(cmd.GetName()), nullptr) << "no registry makes it";

    struct Case {
        bool safeMode;
        int start;
        Args decoders;
    };
    // Decoders are named when the build starts past the beginning or runs in safe mode; a trim
    // that starts at 0 needs no seek and gets the cache alone. The trailing commas belong to the
    // values: they let MEncoder fall back to other codecs.
    const Case cases[] = {
        { false, 30, { "-vc", "mpeg12,", "-ac", "a52,", "-cache", "8192" } },
        { false, 0, { "-cache", "8192" } },
        { true, 0, { "-vc", "mpeg12,", "-ac", "a52,", "-nocache" } },
    };
    for (const Case& c : cases) {
        auto item = m_disc.titleItem();
        item->Global.UseSafeMode = c.safeMode;
        item->VideoEditInfo.Trim = { true, c.start, 95 };
        ASSERT_TRUE(cmd.BuildCommand(*item));
        const Args args = cmd.GetArgs();
        // Compares the end of the vector, taking as many arguments as the row expects.
        EXPECT_EQ(args.mid(args.size() - c.decoders.size()), c.decoders) << show(args);
        // Audio options first, then the video options: two "-lavcopts" values.
        EXPECT_EQ(args.mid(args.indexOf("-ofps") + 2, Wma.size() + Wmv2.size()), Wma + Wmv2);
    }

    // The disc of a merged build has no edits: the cache only.
    m_disc.prepareMerge();
    ASSERT_TRUE(cmd.BuildMergeCommand(m_disc.disc));
    EXPECT_EQ(cmd.GetArgs(), mergeHead() + Asf + Stereo + CopyBoth + mergeTail());
}

TEST_F(KoCoreFormats, Mpeg4MergeLogsItsVector)
{
    LogCapture log;
    auto& cmd = registered("DVD_To_MPEG4_MP3_With_MEncoder");
    // Without prepareMerge() there is nothing to join, so the build fails.
    EXPECT_FALSE(cmd.BuildMergeCommand(m_disc.disc));
    EXPECT_TRUE(log.text().isEmpty()) << "a failed build logs nothing";
    m_disc.prepareMerge();
    ASSERT_TRUE(cmd.BuildMergeCommand(m_disc.disc));
    // Read once after the successful build; every argument of the vector must appear in it.
    const QString text = log.text();
    for (const QByteArray& arg : cmd.GetArgs())
        EXPECT_TRUE(text.contains(QString::fromUtf8(arg))) << arg.toStdString();
    // Names the audio options directly, so the check does not rest on the vector alone.
    EXPECT_TRUE(text.contains(QStringLiteral("aglobal=1:acodec=libfaac")));
}
