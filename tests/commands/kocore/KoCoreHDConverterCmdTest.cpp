/*
 * Checks whole MEncoder argument vectors: one title in a single pass, the two encoding passes, and
 * the joining of finished outputs. The tests take an item from the test disc, let a command build
 * its vector and compare it with a list in the order of the steps: input, container, sound and
 * picture, encoders, output, decoder options. The second pass depends on the first, which creates
 * the log file that both name. Failed builds are checked for what they leave in the vector.
 */
#include "KoCoreTestSupport.h"

#include "commands/kocore/KoCoreFormatCommands.h"
#include "commands/kocore/KoCoreOptions.h"

#include <QFile>
#include <QFileInfo>

using namespace KoCoreTest;

namespace {

const QByteArray X264Text = "crf=22:sar=1/1:threads=auto:global_header:level_idc=30:bframes=0:no8x8dct:frameref=6:"
                            "partitions=all:keyint=60:nocabac:trellis=1:chroma_me:me=umh:weightp=0:subq=5:"
                            "profile=baseline:level=30:bitrate=1500";

using H264 = Keyed<ConverterCmd::TKoCoreHDH264ConverterCmd>;
using Mpeg4 = Keyed<ConverterCmd::TKoCoreHDMPEG4ConverterCmd>;

// A command whose last step leaves a "-lavcopts" without a value at the end of the vector.
class TrailingOptions : public Keyed<ConverterCmd::TKoCoreHDConverterCmd> {
public:
    bool Finish(TVideoConverter::TDataBase&) override { return AddArg("-lavcopts"); }
};

class KoCoreBuilds : public ::testing::Test {
protected:
    Disc m_disc;
    // m_tempFolder is initialised from m_temp.path(), so m_temp must be declared first.
    // Destruction runs in reverse, which ends m_tempFolder before the directory is removed.
    QTemporaryDir m_temp;
    TempFolder m_tempFolder { m_temp.path() };
};

// The head of a title 3 vector and the steps up to the encoders, for the fixture's default item.
Args titleHead(const QByteArray& source, const QByteArray& disc)
{
    return { "Mencoder", source, "-dvd-device", disc, "-lavdopts", "threads=8" };
}

// These values follow from the fixture's default item: a 1280 wide 16:9 target at 25 frames, 44100
// Hz, two channels and no fixed volume. Changing those defaults changes this list.
const Args PictureAndSound = { "-af", "volnorm=1", "-aspect", "16:9", "-srate", "44100", "-channels", "2", "-vf",
    "noise,scale=1280:-2,harddup,fixpts=25", "-ofps", "25" };

} // namespace

TEST_F(KoCoreBuilds, OnePassH264VectorOutsideAndInSafeMode)
{
    const Args mp4 = { "-of", "lavf", "-lavfopts", "format=mp4" };
    const Args encoders
        = { "-oac", "faac", "-faacopts", "br=128:mpeg=4:object=2:raw", "-ovc", "x264", "-x264encopts", X264Text };
    const Args output = { "-aid", "0", "-o", m_disc.hexOut(QStringLiteral("Movie.mp4")) };
    H264 cmd;

    auto item = m_disc.titleItem();
    ASSERT_TRUE(cmd.BuildCommand(*item));
    EXPECT_EQ(cmd.GetArgs(),
        (titleHead("dvdnav://3", m_disc.discPath()) + mp4 + PictureAndSound + encoders + output
            + Args { "-cache", "8192" }))
        << show(cmd.GetArgs());

    item->Global.UseSafeMode = true;
    ASSERT_TRUE(cmd.BuildCommand(*item));
    EXPECT_EQ(cmd.GetArgs(),
        (titleHead("dvd://3", m_disc.discPath()) + mp4 + PictureAndSound + encoders + output
            + Args { "-vc", "mpeg12,", "-ac", "a52,", "-nocache" }))
        << show(cmd.GetArgs());
}

TEST_F(KoCoreBuilds, AFailingStepEndsTheBuildAndKeepsWhatCameBefore)
{
    Keyed<ConverterCmd::TKoCoreHDConverterCmd> cmd;
    LogCapture log;
    auto item = m_disc.titleItem();
    // The sample rate step comes right after the sound filter and the aspect, so those are the
    // last options in the vector.
    item->Target.SampleRate.clear();
    EXPECT_FALSE(cmd.BuildCommand(*item));
    EXPECT_EQ(
        cmd.GetArgs(), (titleHead("dvdnav://3", m_disc.discPath()) + Args { "-af", "volnorm=1", "-aspect", "16:9" }));
    EXPECT_TRUE(log.text().contains(QStringLiteral("sourceData->Target.SampleRate is Empty")));

    // An empty frame rate is logged by the filter chain and again by the frame-rate step, which ends the build.
    item = m_disc.titleItem();
    item->Target.Framerate.clear();
    log.clear();
    EXPECT_FALSE(cmd.BuildCommand(*item));
    // The filter chain survives the missing rate and ends in a bare fixpts. The -ofps step after
    // it fails without adding anything, which leaves the chain as the last argument.
    EXPECT_EQ(cmd.GetArgs().last(), "noise,scale=1280:-2,harddup,fixpts");
    EXPECT_EQ(log.text().count(QStringLiteral("sourceData->Target.Framerate is empty")), 2);

    // A disc item is no title: the title steps refuse it.
    EXPECT_FALSE(cmd.BuildCommand(m_disc.disc));
    // The thread option still goes in for a disc item, but no source and no -dvd-device stand
    // before it, and nothing follows.
    EXPECT_EQ(cmd.GetArgs(), (Args { "Mencoder", "-lavdopts", "threads=8" }));
}

TEST_F(KoCoreBuilds, FirstAndSecondPassWithoutLavcOptions)
{
    H264 cmd;
    auto item = m_disc.titleItem();
    ASSERT_TRUE(cmd.BuildFirstPass(*item));
    const QString logFile = cmd.PassLogFile();
    const QFileInfo info(logFile);
    EXPECT_TRUE(info.isFile());
    // The build itself creates the log file, so it exists, still empty, before an encoder has
    // written to it.
    EXPECT_EQ(info.size(), 0);
    EXPECT_EQ(info.absolutePath(), QFileInfo(m_temp.path()).absoluteFilePath());
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("Morvanek")));

    const Args first = cmd.GetArgs();
    EXPECT_EQ(slice(first, "-o", 2), (Args { "-o", "null" }));
    // The x264 command has no -lavcopts of its own, so the pass appends a new pair with vpass=1,
    // then the log file. The x264 options stay as they were.
    EXPECT_EQ(first.mid(first.size() - 4), (Args { "-lavcopts", "vpass=1", "-passlogfile", logFile.toUtf8() }));
    EXPECT_EQ(slice(first, "-x264encopts", 2).value(1), X264Text);

    // The log file name is kept in the command object, so both passes must be built on the same
    // one.
    ASSERT_TRUE(cmd.BuildSecondPass(*item));
    const Args second = cmd.GetArgs();
    EXPECT_EQ(slice(second, "-o", 2), (Args { "-o", m_disc.hexOut(QStringLiteral("Movie.mp4")) }));
    EXPECT_EQ(second.mid(second.size() - 4), (Args { "-lavcopts", "vpass=2", "-passlogfile", logFile.toUtf8() }));

    // Every first pass makes a new log file.
    ASSERT_TRUE(cmd.BuildFirstPass(*item));
    EXPECT_NE(cmd.PassLogFile(), logFile);
    EXPECT_TRUE(QFileInfo(cmd.PassLogFile()).isFile());
}

TEST_F(KoCoreBuilds, PassesMarkTheLavcOptionPairs)
{
    struct Case {
        const char* name;
        ConverterCmd::TKoCoreHDConverterCmd* cmd;
        int pairs;
    };
    Mpeg4 mpeg4;
    // Audio options and video options: two pairs.
    class Mpeg2Mp2 : public Keyed<ConverterCmd::TKoCoreHDMPEG2ConverterCmd> {
        bool AddAudioCodec(TVideoConverter::TDataBase& item) override
        {
            return AddOptions(item, ConverterCmd::KoCoreOptions::Mp2Audio);
        }
    } mpeg2;
    for (const Case& c : { Case { "one pair", &mpeg4, 1 }, Case { "two pairs", &mpeg2, 2 } }) {
        SCOPED_TRACE(c.name);
        auto item = m_disc.titleItem();
        ASSERT_TRUE(c.cmd->BuildCommand(*item));
        const Args plain = c.cmd->GetArgs();
        ASSERT_TRUE(c.cmd->BuildFirstPass(*item));
        const QByteArray logFile = c.cmd->PassLogFile().toUtf8();
        Args expected = plain;
        for (qsizetype i = 0; i + 1 < expected.size(); ++i) {
            if (expected[i] == "-lavcopts")
                expected[i + 1] += ":vpass=1";
            if (expected[i] == "-o")
                expected[i + 1] = "null";
        }
        // The first pass adds one -passlogfile for each marked pair, so the command with two pairs
        // ends in the same two arguments twice.
        for (int pair = 0; pair < c.pairs; ++pair)
            expected += Args { "-passlogfile", logFile };
        EXPECT_EQ(c.cmd->GetArgs(), expected) << show(c.cmd->GetArgs());

        ASSERT_TRUE(c.cmd->BuildSecondPass(*item));
        expected = plain;
        // indexOf finds the first pair only. The second pass marks just that one and names the log
        // file once, even where the first pass marked two.
        expected[expected.indexOf("-lavcopts") + 1] += ":vpass=2";
        expected += Args { "-passlogfile", logFile };
        EXPECT_EQ(c.cmd->GetArgs(), expected) << show(c.cmd->GetArgs());
    }
}

TEST_F(KoCoreBuilds, ALastLavcOptionHasNoValueToMark)
{
    TrailingOptions cmd;
    auto item = m_disc.titleItem();
    ASSERT_TRUE(cmd.BuildFirstPass(*item));
    const Args args = cmd.GetArgs();
    // The option in last place forms no pair and is left alone. The pass then adds its own pair as
    // if there were none, which gives five arguments: the lone option, the new pair and the log
    // file pair.
    EXPECT_EQ(args.mid(args.size() - 5),
        (Args { "-lavcopts", "-lavcopts", "vpass=1", "-passlogfile", cmd.PassLogFile().toUtf8() }));
}

TEST_F(KoCoreBuilds, SecondPassWithoutALogFileFailsAndLeavesTheVector)
{
    H264 cmd;
    auto item = m_disc.titleItem();
    ASSERT_TRUE(cmd.BuildCommand(*item));
    const Args built = cmd.GetArgs();
    // No first pass has run on this command, so there is no log file to name. The refusal leaves
    // the vector of the plain build in place.
    EXPECT_FALSE(cmd.BuildSecondPass(*item));
    EXPECT_EQ(cmd.GetArgs(), built);

    // A first pass that finds no temporary folder makes no log file, so the second pass fails as well.
    {
        // filePath only joins names and creates nothing, so this folder does not exist.
        TempFolder missing(m_temp.filePath(QStringLiteral("missing")));
        EXPECT_FALSE(cmd.BuildFirstPass(*item));
    }
    EXPECT_TRUE(cmd.PassLogFile().isEmpty());
    EXPECT_EQ(cmd.GetArgs(), built);
    EXPECT_FALSE(cmd.BuildSecondPass(*item));
    EXPECT_EQ(cmd.GetArgs(), built);
}

TEST_F(KoCoreBuilds, MergeJoinsTheTickedTitlesThatHaveAnOutput)
{
    for (int i = 0; i < 2; ++i) {
        // The output name belongs to the converter item, the tick to the disc's own title record;
        // a title needs both to be joined.
        auto& title = *m_disc.disc.TitleList[size_t(i)];
        title.Target.OutputFile = m_disc.out(QStringLiteral("title%1.mp4").arg(i));
        QDir().mkpath(m_disc.out(QString()));
        QFile file(title.Target.OutputFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        m_disc.title(uint32_t(i)).m_Checked = true;
    }
    const Args inputs
        = { m_disc.out(QStringLiteral("title0.mp4")).toUtf8(), m_disc.out(QStringLiteral("title1.mp4")).toUtf8() };
    const Args tail = { "-o", m_disc.hexOut(QStringLiteral("joined.mp4")), "-cache", "8192" };
    const Args head = { "Mencoder" };

    Keyed<ConverterCmd::TKoCoreHDConverterCmd> base;
    ASSERT_TRUE(base.BuildMergeCommand(m_disc.disc));
    EXPECT_EQ(base.GetArgs(), (head + inputs + Args { "-srate", "44100", "-channels", "2" } + tail));

    H264 h264;
    // The H.264 merge copies the video and encodes only the sound again; the base command above
    // names no codec.
    ASSERT_TRUE(h264.BuildMergeCommand(m_disc.disc));
    EXPECT_EQ(h264.GetArgs(),
        (head + inputs
            + Args { "-of", "lavf", "-lavfopts", "format=mp4", "-srate", "44100", "-channels", "2", "-oac", "faac",
                "-faacopts", "br=128:mpeg=4:object=2:raw", "-ovc", "copy" }
            + tail));

    // One ticked title is nothing to join; its input stays in the failed vector.
    m_disc.title(1).m_Checked = false;
    EXPECT_FALSE(h264.BuildMergeCommand(m_disc.disc));
    EXPECT_EQ(h264.GetArgs(), head + inputs.mid(0, 1));
    // A title without an output is passed over.
    m_disc.title(1).m_Checked = true;
    m_disc.disc.TitleList[0]->Target.OutputFile.clear();
    // Title 0 is still ticked but has no output now, so title 1 is the only input left, too few to
    // join.
    EXPECT_FALSE(h264.BuildMergeCommand(m_disc.disc));
    EXPECT_EQ(h264.GetArgs(), head + inputs.mid(1, 1));
}
