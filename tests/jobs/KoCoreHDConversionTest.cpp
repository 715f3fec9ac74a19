// Real conversions of the holiday disc through the mencoder-style job thread and koCoreHD.so.
#include "jobs/KoCoreHD.h"

#include "DiscItems.h"
#include "JobTestSupport.h"
#include "foundation/GlobalOption.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/TitleData.h"
#include "jobs/JobRegistryOrder.h"
#include "support/ChildPrograms.h"
#include "support/LogCapture.h"
#include "support/MediaCheck.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JobTest;
using namespace TVideoConverter;

namespace {

// The holiday disc's two audio streams are tones of these frequencies.
constexpr double FirstStreamTone = 440;
constexpr double SecondStreamTone = 660;

// A window that offers every message to its job first, as the progress window does, and keeps the
// progress it polls while the job runs.
class JobWindow : public RecordingWindow {
public:
    TConverterControl* job = nullptr;
    int runMessages = 0;

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        if (job && job->HandleMessage(message)) {
            ++runMessages;
            return;
        }
        RecordingWindow::onWindowMessage(message);
    }
};

// A small picture at low rates, so that the runs stay quick.
void smallTarget(TTarget& target, const char* key, const QString& output)
{
    smallH264Target(target, output, QStringLiteral("320x176"));
    target.ArgvAssembler = QString::fromLatin1(key);
    target.AspectRate = QStringLiteral("16x9");
    target.VideoBitrate = QStringLiteral("300");
    target.AudioBitrates = QStringLiteral("96");
}

// Runs the disc item with the command its target names, calling `during` on the test's thread once the job
// has started; the end-of-step codes.
QList<int> runDisc(TDvdData& disc, JobWindow& window, const std::function<void(TkoCoreHD&)>& during = {})
{
    const auto found = JobRegistryOrder::FindCommand(QStringLiteral("DVD"), disc.Target.ArgvAssembler, true);
    EXPECT_TRUE(found.cmd);
    if (!found.cmd)
        return {};
    auto job = found.row->makeJob(&window);
    auto* koCore = dynamic_cast<TkoCoreHD*>(job.get());
    EXPECT_TRUE(koCore);
    window.job = koCore;
    job->Cmd = found.cmd;
    job->SetArgument(&disc);
    job->Start();
    if (during)
        during(*koCore);
    EXPECT_TRUE(TestSupport::waitFor([&] { return window.ended(); })) << "end codes so far " << window.codes();
    job->wait();
    QCoreApplication::processEvents();
    window.job = nullptr;
    return window.codes();
}

class KoCoreHDConversions : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisc::holidayDisc().isValid());
        m_disc = readDisc(TestDisc::holidayDisc().labelledImage);
        ASSERT_TRUE(m_disc);
        ASSERT_EQ(m_disc->TitleList.size(), 3u);
        qputenv("TMPDIR", m_temp.path().toUtf8());
    }
    void TearDown() override { qunsetenv("TMPDIR"); }

    // Title n (1-based) alone, ticked, converted with `key` into `name`.
    TTitleData& tick(int number, const char* key, const QString& name)
    {
        TTitleData& title = *m_disc->TitleList[size_t(number - 1)];
        title.Title->m_Checked = true;
        smallTarget(title.Target, key, out(name));
        m_disc->Target.ArgvAssembler = QString::fromLatin1(key);
        return title;
    }
    QString out(const QString& name) const { return m_out.filePath(name); }
    QStringList outputs() const { return QDir(m_out.path()).entryList(QDir::Files); }
    QStringList temporaryLeftovers() const { return QDir(m_temp.path()).entryList(QDir::Files); }

    std::unique_ptr<TDvdData> m_disc;
    QTemporaryDir m_out;
    QTemporaryDir m_temp;
};

struct Conversion {
    const char* name;
    const char* key;
    int title;
    const char* videoCodec;
    const char* audioCodec;
    bool safeMode;
    int trimStart; // trim from trimStart to trimEnd seconds when trimEnd > 0
    int trimEnd;
    int audioIndex;
    bool twoPass;
    const char* file;
    const char* container; // a part of ffprobe's format name
    QStringList codecs;
    double seconds;
    double tone; // 0: not checked
};

void PrintTo(const Conversion& conversion, std::ostream* out)
{
    *out << conversion.name;
}

class KoCoreHDConversion : public KoCoreHDConversions, public testing::WithParamInterface<Conversion> { };

} // namespace

TEST_P(KoCoreHDConversion, WritesTheProbedOutputAndClearsTheFailureFlag)
{
    const Conversion& c = GetParam();
    TTitleData& title = tick(c.title, c.key, QString::fromUtf8(c.file));
    title.Target.VideoCodec = QString::fromLatin1(c.videoCodec);
    title.Target.AudioCodec = QString::fromLatin1(c.audioCodec);
    title.Target.TwoPassEncode = c.twoPass;
    title.Global.UseSafeMode = c.safeMode;
    title.VideoEditInfo.AudioTrack.Index = c.audioIndex;
    if (c.trimEnd > 0)
        title.VideoEditInfo.Trim = { true, c.trimStart, c.trimEnd };

    JobWindow window;
    ASSERT_EQ(runDisc(*m_disc, window), QList<int> { 0 }) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    EXPECT_EQ(outputs(), QStringList { QString::fromUtf8(c.file) });
    const MediaCheck::Probed probed = MediaCheck::probe(out(QString::fromUtf8(c.file)));
    EXPECT_TRUE(probed.container.contains(QLatin1String(c.container))) << probed.container.toStdString();
    EXPECT_EQ(probed.codecs, c.codecs) << probed.codecs.join(u' ').toStdString();
    EXPECT_NEAR(probed.duration, c.seconds, 1);
    EXPECT_GT(probed.size, 0);
    if (c.tone > 0) {
        EXPECT_NEAR(MediaCheck::toneFrequency(out(QString::fromUtf8(c.file))), c.tone, 30);
    }
    EXPECT_EQ(window.runMessages, c.twoPass ? 2 : 1);
    // Neither a "null" file nor the pass logs stay behind.
    EXPECT_EQ(temporaryLeftovers(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("null")));
    EXPECT_FALSE(startRecord());
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Keys, KoCoreHDConversion,
    testing::Values(Conversion { "H264AacTitle2InFull", "DVD_To_Android_GeneralPad_H264_With_MEncoder", 2, "h264",
                        "aac", false, 0, 0, 0, false, "Holiday é.mp4", "mp4", { "h264", "aac" }, 4, FirstStreamTone },
        Conversion { "AviXvidMp3SafeMode", "DVD_To_Video_Other_AVI_DIVX_With_MEncoder", 3, "xvid", "mp3", true, 0, 0, 0,
            false, "Holiday.avi", "avi", { "mpeg4", "mp3" }, 2, 0 },
        Conversion { "Mpeg2Mp2Trimmed", "DVD_To_PCGen_MPEG2_MP2_With_MEncoder", 2, "mpeg2video", "mp2", true, 1, 3, 0,
            false, "Holiday.mpg", "mpeg", { "mpeg2video", "mp2" }, 2, 0 },
        Conversion { "Flv", "DVD_To_WebVideo_FLV_With_MEncoder", 3, "flv", "mp3", false, 0, 0, 0, false, "Holiday.flv",
            "flv", { "flv1", "mp3" }, 2, 0 },
        Conversion { "WmvMp3", "DVD_To_Video_Other_WMV_MP3_With_MEncoder", 3, "wmv2", "mp3", false, 0, 0, 0, false,
            "Holiday.wmv", "asf", { "wmv2", "mp3" }, 2, 0 },
        Conversion { "Mp3SecondStream", "DVD_To_Music_MP3_With_MEncoder", 2, "", "mp3", false, 1, 3, 1, false,
            "Holiday.mp3", "mp3", { "mp3" }, 2, SecondStreamTone },
        Conversion { "H264TwoPass", "DVD_To_Android_GeneralPad_H264_With_MEncoder", 3, "h264", "aac", false, 0, 0, 0,
            true, "Holiday two-pass.mp4", "mp4", { "h264", "aac" }, 2, 0 },
        Conversion { "FlvTwoPass", "DVD_To_WebVideo_FLV_With_MEncoder", 3, "flv", "mp3", false, 0, 0, 0, true,
            "Holiday two-pass.flv", "flv", { "flv1", "mp3" }, 2, 0 },
        Conversion { "WmvWma", "DVD_To_PCGen_WMV_WMA_With_MEncoder", 3, "wmv2", "wmav2", false, 0, 0, 0, false,
            "Holiday.wmv", "asf", { "wmv2", "wmav2" }, 2, 0 },
        Conversion { "M2tsH264Aac", "DVD_to_M2TS_Video_H264_With_Mencoder", 3, "h264", "aac", false, 0, 0, 0, false,
            "Holiday.m2ts", "mpegts", { "h264", "aac" }, 2, 0 },
        // The titles whose sound is copied keep the disc's AC-3.
        Conversion { "Mpeg2DiscSound", "DVD_To_PCGen_MPEG_MPEG2_With_MEncoder", 3, "mpeg2video", "KEEP ORIGIN", false,
            0, 0, 0, false, "Holiday.mpg", "mpeg", { "mpeg2video", "ac3" }, 2, 0 },
        Conversion { "MtsMpeg2DiscSound", "DVD_to_MTS_Video_MPEG2_With_Mencoder", 3, "mpeg2video", "KEEP ORIGIN", false,
            0, 0, 0, false, "Holiday.mts", "mpegts", { "mpeg2video", "ac3" }, 2, 0 },
        Conversion { "Ac3DiscSound", "DVD_To_Music_AC3_With_MEncoder", 3, "", "KEEP ORIGIN", false, 0, 0, 0, false,
            "Holiday.ac3", "ac3", { "ac3" }, 2, 0 }),
    [](const testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

// A title converted with a DVD profile's own values, as the chooser gives them.
struct Shape {
    const char* name;
    const char* key;
    bool narrowDisc; // the 4:3 disc's title, else the holiday disc's 16:9 title 2
    const char* resolution;
    const char* videoBitrate;
    const char* audioBitrate;
    double aspect;
};

void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.name;
}

class KoCoreHDShape : public KoCoreHDConversions, public testing::WithParamInterface<Shape> { };

// Each frame shows the same picture as the title's frame of its number; a frame one off scores far lower.
constexpr double InStepPsnr = 35;

TEST_P(KoCoreHDShape, TheOutputShowsEveryTitleFrameInStepAtTheTitlesShape)
{
    const Shape& c = GetParam();
    if (c.narrowDisc) {
        ASSERT_FALSE(TestDisc::narrowDisc().isEmpty());
        m_disc = readDisc(TestDisc::narrowDisc());
        ASSERT_TRUE(m_disc);
    }
    const int seconds = c.narrowDisc ? 2 : 4;
    TTitleData& title = tick(c.narrowDisc ? 1 : 2, c.key, QStringLiteral("Shape.mp4"));
    title.Target.Resolution = QString::fromLatin1(c.resolution);
    title.Target.AspectRate = QStringLiteral("KEEP ORIGIN");
    title.Target.Framerate = QStringLiteral("KEEP ORIGIN");
    title.Target.VideoBitrate = QString::fromLatin1(c.videoBitrate);
    title.Target.AudioBitrates = QString::fromLatin1(c.audioBitrate);
    title.Target.SampleRate = QStringLiteral("48000");

    JobWindow window;
    ASSERT_EQ(runDisc(*m_disc, window), QList<int> { 0 }) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    const QString output = out(QStringLiteral("Shape.mp4"));
    EXPECT_NEAR(MediaCheck::shown(output).shape(), c.aspect, 0.02);
    // 25 frames a second; the decoder keeps the last one.
    EXPECT_NEAR(MediaCheck::videoFrames(output), seconds * 25, 1);
    const QList<double> psnrs
        = MediaCheck::framePsnrs(output, TestMedia::videoInput(seconds, QStringLiteral("720x576")), seconds * 25 - 1);
    ASSERT_EQ(psnrs.size(), seconds * 25 - 1);
    QList<int> outOfStep;
    for (qsizetype frame = 0; frame < psnrs.size(); ++frame) {
        if (psnrs[frame] < InStepPsnr)
            outOfStep.append(int(frame));
    }
    EXPECT_EQ(outOfStep, QList<int>());
}

INSTANTIATE_TEST_SUITE_P(Profiles, KoCoreHDShape,
    testing::Values(
        Shape { "Mp4Wide", "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder", false, "720x480", "1500", "128", 16.0 / 9 },
        Shape { "YouTubeWide", "DVD_To_Video_Youtube_MP4_H264_With_MEncoder", false, "KEEP ORIGIN", "2500", "384",
            16.0 / 9 },
        Shape { "Mp4Narrow", "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder", true, "720x480", "1500", "128", 4.0 / 3 },
        Shape { "YouTubeNarrow", "DVD_To_Video_Youtube_MP4_H264_With_MEncoder", true, "KEEP ORIGIN", "2500", "384",
            4.0 / 3 }),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST_F(KoCoreHDConversions, MergedTitlesAreJoinedWithTheJoinShownFromSeventyPercent)
{
    const std::pair<const char*, const char*> keys[] = { { "DVD_To_Android_GeneralPad_H264_With_MEncoder", ".mp4" },
        { "DVD_To_PCGen_MPEG2_MP2_With_MEncoder", ".mpg" } };
    for (const auto& [key, extension] : keys) {
        SCOPED_TRACE(key);
        m_disc = readDisc(TestDisc::holidayDisc().labelledImage);
        ASSERT_TRUE(m_disc);
        const QString name = QStringLiteral("Joined %1").arg(QString::fromLatin1(key).section(u'_', 2, 2));
        tick(2, key, name + QStringLiteral(" 2") + QLatin1String(extension));
        tick(3, key, name + QStringLiteral(" 3") + QLatin1String(extension));
        m_disc->MergeTitles = true;
        smallTarget(m_disc->Target, key, out(name + QLatin1String(extension)));

        TestSupport::LogCapture log;
        JobWindow window;
        QList<int32_t> joinPercents;
        const QList<int> codes = runDisc(*m_disc, window, [&](TkoCoreHD& job) {
            TestSupport::waitFor([&] {
                TConverterProcess process;
                process.Percent = -1;
                job.GetProgress(process);
                if (window.runMessages == 3 && process.Percent >= 0)
                    joinPercents.append(process.Percent);
                return window.ended();
            });
        });
        ASSERT_EQ(codes, (QList<int> { 0, 0, 0 })) << log.text().toStdString();
        EXPECT_EQ(window.runMessages, 3);
        const QStringList written = outputs();
        ASSERT_EQ(written.size(), 1) << written.join(u' ').toStdString();
        EXPECT_TRUE(written[0].startsWith(name));
        EXPECT_NEAR(MediaCheck::probe(out(written[0])).duration, 6, 1);
        for (const int32_t percent : joinPercents) {
            EXPECT_GE(percent, 70);
            EXPECT_LE(percent, 100);
        }
        QFile::remove(out(written[0]));
    }
}

TEST_F(KoCoreHDConversions, AMainTitleBackupKeepsEveryFrame)
{
    tick(2, "DVD_To_DVDMainBackup_MPEG_With_MEncoder", QStringLiteral("Main title.mpg"));
    JobWindow window;
    ASSERT_EQ(runDisc(*m_disc, window), QList<int> { 0 }) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    const MediaCheck::Probed probed = MediaCheck::probe(out(QStringLiteral("Main title.mpg")));
    EXPECT_EQ(probed.codecs, (QStringList { "mpeg2video", "ac3" }));
    // 4 s at 25 frames per second.
    EXPECT_EQ(MediaCheck::videoFrames(out(QStringLiteral("Main title.mpg"))), 100);
}

TEST_F(KoCoreHDConversions, AKeptFrameRateLeavesTheTitleAtItsOwnRate)
{
    TTitleData& title = tick(3, "DVD_To_Android_GeneralPad_H264_With_MEncoder", QStringLiteral("Kept rate.mp4"));
    title.Target.Framerate = QStringLiteral("KEEP ORIGIN");
    JobWindow window;
    ASSERT_EQ(runDisc(*m_disc, window), QList<int> { 0 }) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    // 2 s at the disc's 25 frames per second; a forced 29.97 would make about 60.
    EXPECT_NEAR(MediaCheck::videoFrames(out(QStringLiteral("Kept rate.mp4"))), 50, 2);
}

TEST_F(KoCoreHDConversions, AMissingTitleFailsAndKeepsTheEngineLog)
{
    TTitleData& title = tick(3, "DVD_To_PCGen_MPEG2_MP2_With_MEncoder", QStringLiteral("Missing.mpg"));
    title.Title->m_TitleNo = 9;
    title.VideoEditInfo.AudioTrack.Enable = false;
    JobWindow window;
    const QList<int> codes = runDisc(*m_disc, window);
    ASSERT_EQ(codes.size(), 1);
    EXPECT_NE(codes[0], 0);
    EXPECT_TRUE(startRecord());
    const QByteArray log = readFile(TGlobalOption::GetDvdLogFile());
    EXPECT_TRUE(log.contains("MEncoder")) << log.toStdString();
    EXPECT_FALSE(log.contains("Pos:"));
    EXPECT_EQ(outputs(), QStringList());
}

TEST_F(KoCoreHDConversions, AStopEndsTheRunInEitherPass)
{
    struct StopCase {
        bool twoPass;
        int runMessagesBeforeStop;
        int code;
    };
    for (const StopCase& c :
        { StopCase { false, 1, JobResult::Stopped }, StopCase { true, 2, JobResult::StoppedInSecondPass } }) {
        SCOPED_TRACE(c.twoPass);
        m_disc = readDisc(TestDisc::holidayDisc().labelledImage);
        ASSERT_TRUE(m_disc);
        TTitleData& title = tick(2, "DVD_To_Android_GeneralPad_H264_With_MEncoder", QStringLiteral("Stopped.mp4"));
        title.Target.TwoPassEncode = c.twoPass;
        // A large picture keeps the encoder busy long enough to be stopped.
        title.Target.Resolution = QStringLiteral("1920x1080");
        title.Target.VideoBitrate = QStringLiteral("8000");
        JobWindow window;
        const QList<int> codes = runDisc(*m_disc, window, [&](TkoCoreHD& job) {
            ASSERT_TRUE(TestSupport::waitFor([&] { return window.runMessages >= c.runMessagesBeforeStop; }))
                << window.runMessages << " run messages of " << c.runMessagesBeforeStop;
            ASSERT_TRUE(waitForFrames(job));
            job.Stop();
        });
        EXPECT_EQ(codes, QList<int> { c.code });
        EXPECT_FALSE(startRecord());
        EXPECT_EQ(temporaryLeftovers(), QStringList());
    }
}

// The H.264 key's sound is encoded by ffmpeg beside mencoder; a stop ends both and nothing of the output stays.
TEST_F(KoCoreHDConversions, AStopEndsBothStagesRunningAtOnceAndLeavesNoOutput)
{
    TTitleData& title = tick(2, "DVD_To_Android_GeneralPad_H264_With_MEncoder", QStringLiteral("Stopped.mp4"));
    title.Target.Resolution = QStringLiteral("1920x1080");
    title.Target.VideoBitrate = QStringLiteral("8000");
    const QStringList bothStages = { QStringLiteral("ffmpeg"), QStringLiteral("mencoder") };
    JobWindow window;
    const QList<int> codes = runDisc(*m_disc, window, [&](TkoCoreHD& job) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return TestSupport::childPrograms() == bothStages; }))
            << "running: " << TestSupport::childPrograms();
        ASSERT_TRUE(waitForFrames(job));
        job.Stop();
    });
    EXPECT_EQ(codes, QList<int> { JobResult::Stopped });
    EXPECT_EQ(TestSupport::childPrograms(), QStringList());
    EXPECT_EQ(outputs(), QStringList());
    EXPECT_EQ(temporaryLeftovers(), QStringList());
    EXPECT_FALSE(startRecord());
}
