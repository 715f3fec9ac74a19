// Real conversions of the holiday disc through the mencoder-style job thread and koCoreHD.so.
#include "jobs/KoCoreHD.h"

#include "DiscItems.h"
#include "JobTestSupport.h"
#include "foundation/GlobalOption.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/TitleData.h"
#include "jobs/JobRegistryOrder.h"
#include "platform/ProgramFolders.h"
#include "support/ChildPrograms.h"
#include "support/LoadedModules.h"
#include "support/LogCapture.h"
#include "support/MediaCheck.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// The kinds of title the test discs hold.
enum class TitleKind { PalWide, PalNarrow, NtscWide, NtscNarrow, NtscFilm };

struct FixtureTitle {
    QString disc; // empty when the disc could not be made
    int number; // 1-based
    int frames; // of the test picture, which the title holds whole
    QString rate; // frames a second, as ffmpeg takes them
    QString size;
    double shape;
};

FixtureTitle fixtureTitle(TitleKind kind)
{
    const QString pal = QStringLiteral("25");
    switch (kind) {
    case TitleKind::PalWide:
        return { TestDisc::holidayDisc().labelledImage, 3, 50, pal, QStringLiteral("720x576"), 16.0 / 9 };
    case TitleKind::PalNarrow:
        return { TestDisc::narrowDisc(), 1, 50, pal, QStringLiteral("720x576"), 4.0 / 3 };
    case TitleKind::NtscWide:
        return { TestDisc::ntscDisc(), 1, 120, TestDisc::NtscRate, QStringLiteral("720x480"), 16.0 / 9 };
    case TitleKind::NtscNarrow:
        return { TestDisc::ntscDisc(), 2, 60, TestDisc::NtscRate, QStringLiteral("720x480"), 4.0 / 3 };
    case TitleKind::NtscFilm:
        return { TestDisc::ntscDisc(), 3, 96, TestDisc::NtscFilmRate, QStringLiteral("720x480"), 16.0 / 9 };
    }
    return {};
}

// The whole seconds the title's test picture was made with.
int sourceSeconds(const FixtureTitle& title)
{
    return int(std::ceil(title.frames / MediaCheck::framesPerSecond(title.rate)));
}

// What a profile gives a title's target.
struct ProfileValues {
    const char* resolution;
    const char* aspect;
    const char* videoBitrate;
    const char* audioBitrate;
    const char* sampleRate;
};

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
    // The fixture title's disc in place of the holiday disc, and the title ticked for `key` with a profile's
    // own values at the title's frame rate; none when the disc could not be made or read.
    TTitleData* tickWithProfile(
        const FixtureTitle& fixture, const char* key, const QString& name, const ProfileValues& values)
    {
        if (fixture.disc.isEmpty())
            return nullptr;
        m_disc = readDisc(fixture.disc);
        if (!m_disc || m_disc->TitleList.size() < size_t(fixture.number))
            return nullptr;
        TTitleData& title = tick(fixture.number, key, name);
        title.Target.Resolution = QString::fromLatin1(values.resolution);
        title.Target.AspectRate = QString::fromLatin1(values.aspect);
        title.Target.Framerate = QStringLiteral("KEEP ORIGIN");
        title.Target.VideoBitrate = QString::fromLatin1(values.videoBitrate);
        title.Target.AudioBitrates = QString::fromLatin1(values.audioBitrate);
        title.Target.SampleRate = QString::fromLatin1(values.sampleRate);
        return &title;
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
    // FLV lists its streams in the order their first packets come, which the sound's lead-in may put first.
    QStringList codecs = probed.codecs, expected = c.codecs;
    codecs.sort();
    expected.sort();
    EXPECT_EQ(codecs, expected) << probed.codecs.join(u' ').toStdString();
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
    TitleKind title;
    const char* resolution;
    const char* videoBitrate;
    const char* audioBitrate;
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
    const FixtureTitle fixture = fixtureTitle(c.title);
    ASSERT_TRUE(tickWithProfile(fixture, c.key, QStringLiteral("Shape.mp4"),
        { c.resolution, "KEEP ORIGIN", c.videoBitrate, c.audioBitrate, "48000" }));

    JobWindow window;
    ASSERT_EQ(runDisc(*m_disc, window), QList<int> { 0 }) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    const QString output = out(QStringLiteral("Shape.mp4"));
    EXPECT_NEAR(MediaCheck::shown(output).shape(), fixture.shape, 0.02);
    // The decoder may keep the last frame back; picture and sound last as long, within a frame, besides the
    // sound's own frames: the disc's AC-3 ends on a whole frame of its own, and so does the AAC made from it.
    const int frames = MediaCheck::videoFrames(output);
    EXPECT_LE(frames, fixture.frames);
    EXPECT_GE(frames, fixture.frames - 1);
    const double frameSeconds = 1 / MediaCheck::framesPerSecond(fixture.rate);
    EXPECT_NEAR(
        frames * frameSeconds, MediaCheck::decodedAudioSeconds(output), frameSeconds + TestDisc::SoundFramesSeconds);
    const QList<double> psnrs = MediaCheck::framePsnrs(
        output, TestMedia::videoInput(sourceSeconds(fixture), fixture.size, fixture.rate), fixture.frames - 1);
    ASSERT_EQ(psnrs.size(), fixture.frames - 1);
    QList<int> outOfStep;
    for (qsizetype frame = 0; frame < psnrs.size(); ++frame) {
        if (psnrs[frame] < InStepPsnr)
            outOfStep.append(int(frame));
    }
    EXPECT_EQ(outOfStep, QList<int>());
}

INSTANTIATE_TEST_SUITE_P(Profiles, KoCoreHDShape,
    testing::Values(
        Shape { "Mp4Wide", "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder", TitleKind::PalWide, "720x480", "1500", "128" },
        Shape { "YouTubeWide", "DVD_To_Video_Youtube_MP4_H264_With_MEncoder", TitleKind::PalWide, "KEEP ORIGIN", "2500",
            "384" },
        Shape {
            "Mp4Narrow", "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder", TitleKind::PalNarrow, "720x480", "1500", "128" },
        Shape { "YouTubeNarrow", "DVD_To_Video_Youtube_MP4_H264_With_MEncoder", TitleKind::PalNarrow, "KEEP ORIGIN",
            "2500", "384" },
        Shape { "Mp4NtscWide", "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder", TitleKind::NtscWide, "720x480", "1500",
            "128" },
        Shape { "YouTubeNtscNarrow", "DVD_To_Video_Youtube_MP4_H264_With_MEncoder", TitleKind::NtscNarrow,
            "KEEP ORIGIN", "2500", "384" },
        Shape { "Mp4NtscFilm", "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder", TitleKind::NtscFilm, "720x480", "1500",
            "128" },
        Shape { "YouTubeNtscFilm", "DVD_To_Video_Youtube_MP4_H264_With_MEncoder", TitleKind::NtscFilm, "KEEP ORIGIN",
            "2500", "384" }),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// A title on a device profile whose screen has a shape of its own, or on a profile of a fixed frame that keeps
// the title's shape, with the profile's own values.
struct DeviceShape {
    const char* name;
    TitleKind title;
    const char* key;
    const char* resolution;
    const char* aspect;
    QSize frame; // the picture's frame: the resolution cut down to multiples of 4
    bool expand;
    QRect crop = {}; // of the title's stored picture; none when empty
};

void PrintTo(const DeviceShape& shape, std::ostream* out)
{
    *out << shape.name;
}

class KoCoreHDDeviceShape : public KoCoreHDConversions, public testing::WithParamInterface<DeviceShape> { };

const char* const Galaxy = "DVD_To_Android_GalaxyS3_H264_With_MEncoder";
const char* const IPod = "DVD_To_iPodClassic_H264_With_MEncoder";
const char* const Mp4 = "DVD_To_Video_Other_MP4_MPEG4_With_MEncoder";

TEST_P(KoCoreHDDeviceShape, TheTitleKeepsItsShapeWithBarsOnlyWhereTheFrameNeedsThem)
{
    const DeviceShape& c = GetParam();
    const FixtureTitle fixture = fixtureTitle(c.title);
    TTitleData* title = tickWithProfile(
        fixture, c.key, QStringLiteral("Device.mp4"), { c.resolution, c.aspect, "1200", "128", "44100" });
    ASSERT_TRUE(title);
    title->VideoEditInfo.AutoExpand = c.expand;
    // A crop keeps the title's samples: its part of the stored picture is shown at that part of the shape.
    double shape = fixture.shape;
    if (!c.crop.isEmpty()) {
        title->VideoEditInfo.Crop = { true, c.crop.left(), c.crop.top(), c.crop.width(), c.crop.height() };
        const QSize stored(fixture.size.section(u'x', 0, 0).toInt(), fixture.size.section(u'x', 1, 1).toInt());
        shape *= double(c.crop.width()) / stored.width() * stored.height() / c.crop.height();
    }

    JobWindow window;
    ASSERT_EQ(runDisc(*m_disc, window), QList<int> { 0 }) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    const QString output = out(QStringLiteral("Device.mp4"));
    const MediaCheck::Shown shown = MediaCheck::shown(output);
    const QRect picture = MediaCheck::pictureArea(output);
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_NEAR(picture.width() * shown.sampleAspect / picture.height() / shape, 1, 0.03)
        << picture.width() << "x" << picture.height() << " of " << shown.stored.width() << "x" << shown.stored.height();
    if (c.expand) {
        EXPECT_EQ(shown.stored, c.frame);
    } else {
        EXPECT_EQ(picture.size(), shown.stored);
        EXPECT_LE(shown.stored.width(), c.frame.width());
        EXPECT_LE(shown.stored.height(), c.frame.height());
        EXPECT_EQ(shown.stored.width() % 2, 0);
        EXPECT_EQ(shown.stored.height() % 2, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, KoCoreHDDeviceShape,
    testing::Values(
        DeviceShape { "PalNarrowOnGalaxy", TitleKind::PalNarrow, Galaxy, "854x480", "16x9", { 852, 480 }, false },
        DeviceShape { "PalWideOnGalaxyFramed", TitleKind::PalWide, Galaxy, "854x480", "16x9", { 852, 480 }, true },
        DeviceShape {
            "NtscNarrowOnGalaxyFramed", TitleKind::NtscNarrow, Galaxy, "854x480", "16x9", { 852, 480 }, true },
        DeviceShape { "NtscWideOnGalaxy", TitleKind::NtscWide, Galaxy, "854x480", "16x9", { 852, 480 }, false },
        DeviceShape { "PalWideOnIPodFramed", TitleKind::PalWide, IPod, "640x480", "4x3", { 640, 480 }, true },
        DeviceShape { "PalNarrowOnIPod", TitleKind::PalNarrow, IPod, "640x480", "4x3", { 640, 480 }, false },
        DeviceShape { "NtscWideOnIPod", TitleKind::NtscWide, IPod, "640x480", "4x3", { 640, 480 }, false },
        DeviceShape { "NtscNarrowOnIPodFramed", TitleKind::NtscNarrow, IPod, "640x480", "4x3", { 640, 480 }, true },
        // Cropped to 704x400, a title is wider than 16:9 on either disc, but its pixels alone are narrower.
        DeviceShape { "PalWideCroppedOnGalaxy", TitleKind::PalWide, Galaxy, "854x480", "16x9", { 852, 480 }, false,
            { 8, 88, 704, 400 } },
        DeviceShape { "PalNarrowCroppedOnGalaxy", TitleKind::PalNarrow, Galaxy, "854x480", "16x9", { 852, 480 }, false,
            { 8, 88, 704, 400 } },
        DeviceShape { "PalWideCroppedOnGalaxyFramed", TitleKind::PalWide, Galaxy, "854x480", "16x9", { 852, 480 }, true,
            { 8, 88, 704, 400 } },
        // No frame shape in the vector: the crop's pixels are near square, its picture far wider.
        DeviceShape { "PalWideCroppedOnMp4", TitleKind::PalWide, Mp4, "720x480", "KEEP ORIGIN", { 720, 480 }, false,
            { 110, 88, 500, 400 } }),
    [](const testing::TestParamInfo<DeviceShape>& info) { return std::string(info.param.name); });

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

        const unsigned long long oneLoad
            = TestSupport::objectsOneLoadBrings(ProgramFolders::modulePath(QStringLiteral("koCoreHD")));
        ASSERT_GT(oneLoad, 10u) << "the module's libraries were loaded before the job";

        TestSupport::LogCapture log;
        JobWindow window;
        QList<int32_t> joinPercents;
        const unsigned long long beforeJob = TestSupport::objectsEverLoaded();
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
        // The titles and the join each load and free the engine module; the libraries under it come once,
        // and leave with the job.
        EXPECT_LT(TestSupport::objectsEverLoaded() - beforeJob, 2 * oneLoad);
        EXPECT_FALSE(TestSupport::programModuleLoaded(QStringLiteral("koCoreHD")));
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

struct Backup {
    const char* name;
    TitleKind title;
};

void PrintTo(const Backup& backup, std::ostream* out)
{
    *out << backup.name;
}

class KoCoreHDBackup : public KoCoreHDConversions, public testing::WithParamInterface<Backup> { };

// A film's copied pictures keep the flags that repeat their fields, so they are counted as pictures.
TEST_P(KoCoreHDBackup, AMainTitleBackupKeepsEveryPictureAndItsSound)
{
    const FixtureTitle fixture = fixtureTitle(GetParam().title);
    ASSERT_TRUE(tickWithProfile(fixture, "DVD_To_DVDMainBackup_MPEG_With_MEncoder", QStringLiteral("Main title.mpg"),
        { "KEEP ORIGIN", "KEEP ORIGIN", "KEEP ORIGIN", "KEEP ORIGIN", "KEEP ORIGIN" }));
    JobWindow window;
    ASSERT_EQ(runDisc(*m_disc, window), QList<int> { 0 }) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    const QString output = out(QStringLiteral("Main title.mpg"));
    EXPECT_EQ(MediaCheck::probe(output).codecs, (QStringList { "mpeg2video", "ac3" }));
    EXPECT_EQ(MediaCheck::videoFrames(output), fixture.frames);
    EXPECT_NEAR(
        MediaCheck::decodedAudioSeconds(output), fixture.frames / MediaCheck::framesPerSecond(fixture.rate), 0.1);
}

INSTANTIATE_TEST_SUITE_P(Titles, KoCoreHDBackup,
    testing::Values(Backup { "Pal", TitleKind::PalWide }, Backup { "Ntsc", TitleKind::NtscWide },
        Backup { "NtscFilm", TitleKind::NtscFilm }),
    [](const testing::TestParamInfo<Backup>& info) { return std::string(info.param.name); });

// How alike the least alike of the output's first `count` frames (up to 2 s of them) is to the test picture's
// frame of the same number at the NTSC video rate; every title of the NTSC discs starts with the test picture,
// on film or on video alike. 0 when fewer frames can be read.
double leastFramePsnr(const QString& output, const QString& size, int count)
{
    const QList<double> psnrs
        = MediaCheck::framePsnrs(output, TestMedia::videoInput(2, size, TestDisc::NtscRate), count);
    return psnrs.size() < count ? 0 : *std::min_element(psnrs.begin(), psnrs.end());
}

// A title's stretches on video or on film, read frame for frame at either's rate, would run at the other's;
// the film's repeated fields become frames of their own, and the whole title runs at the NTSC rate.
TEST_F(KoCoreHDConversions, ATitleMixingVideoAndFilmKeepsPictureAndSoundTogether)
{
    const FixtureTitle mixed { TestDisc::ntscDisc(), 4, 0, TestDisc::NtscRate, QStringLiteral("720x480"), 16.0 / 9 };
    ASSERT_TRUE(tickWithProfile(mixed, "DVD_To_Video_Youtube_MP4_H264_With_MEncoder", QStringLiteral("Mixed.mp4"),
        { "KEEP ORIGIN", "KEEP ORIGIN", "2500", "384", "48000" }));
    JobWindow window;
    ASSERT_EQ(runDisc(*m_disc, window), QList<int> { 0 }) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    const QString log = readFile(TGlobalOption::GetDvdLogFile());
    EXPECT_TRUE(log.contains(QLatin1String("mixes film and video"))) << log.toStdString();
    // 2 s of video and 4 s of film shown with its repeated fields: 60 and 120 frames, the decoder's last kept.
    const QString output = out(QStringLiteral("Mixed.mp4"));
    const int frames = MediaCheck::videoFrames(output);
    EXPECT_GE(frames, 179);
    EXPECT_LE(frames, 180);
    const double frameSeconds = 1 / MediaCheck::framesPerSecond(TestDisc::NtscRate);
    EXPECT_NEAR(
        frames * frameSeconds, MediaCheck::decodedAudioSeconds(output), frameSeconds + TestDisc::SoundFramesSeconds);
    // Each frame of the video stretch shows one whole picture: woven top field first from pictures shown
    // bottom field first, each would pair a picture with the one before, and the first with nothing.
    EXPECT_GE(leastFramePsnr(output, mixed.size, 59), InStepPsnr);
}

struct MixedTitle {
    const char* name;
    int title; // of the mixed NTSC disc
    double seconds; // of film and video made for it
    const char* key;
};

void PrintTo(const MixedTitle& mixed, std::ostream* out)
{
    *out << mixed.name;
}

class KoCoreHDMixedTitle : public KoCoreHDConversions, public testing::WithParamInterface<MixedTitle> { };

// Wherever a title's video lies, the whole title is read at the NTSC rate, film and video alike: a stretch read
// at the other's rate would run slower or faster than its sound.
TEST_P(KoCoreHDMixedTitle, IsConvertedWholeWithPictureAndSoundAsLongAsTheTitle)
{
    const MixedTitle& mixed = GetParam();
    const FixtureTitle fixture { TestDisc::mixedNtscDisc(), mixed.title, 0, TestDisc::NtscRate,
        QStringLiteral("352x240"), 4.0 / 3 };
    ASSERT_TRUE(tickWithProfile(
        fixture, mixed.key, QStringLiteral("Mixed.mpg"), { "KEEP ORIGIN", "KEEP ORIGIN", "1000", "128", "48000" }));
    JobWindow window;
    ASSERT_EQ(runDisc(*m_disc, window), QList<int> { 0 }) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
    const QString log = readFile(TGlobalOption::GetDvdLogFile());
    EXPECT_TRUE(log.contains(QLatin1String("mixes film and video"))) << log.toStdString();
    const QString output = out(QStringLiteral("Mixed.mpg"));
    const double fewFrames = 4 / MediaCheck::framesPerSecond(TestDisc::NtscRate);
    EXPECT_NEAR(MediaCheck::pictureSeconds(output), mixed.seconds, fewFrames);
    EXPECT_NEAR(MediaCheck::decodedAudioSeconds(output), mixed.seconds, fewFrames + TestDisc::SoundFramesSeconds);
    // Whole from its first frame: a title starting on a picture shown bottom field first has no top field before
    // it, and a frame made of its bottom field alone shows every other line dark.
    EXPECT_GE(leastFramePsnr(output, fixture.size, 1), InStepPsnr);
}

// 15 s of film at 24000/1001 (360 pictures) and 10 s of video at 30000/1001 (300 frames); and 46 s and 64 s of
// film (1,103 and 1,535 pictures) around 10 s of video.
INSTANTIATE_TEST_SUITE_P(Titles, KoCoreHDMixedTitle,
    testing::Values(MixedTitle { "FilmThenVideo", 1, 25.025, "DVD_To_PCGen_MPEG2_MP2_With_MEncoder" },
        MixedTitle { "FilmVideoFilm", 2, 120.04, "DVD_To_PCGen_MPEG2_MP2_With_MEncoder" },
        MixedTitle { "FilmThenVideoBackup", 1, 25.025, "DVD_To_DVDMainBackup_MPEG_With_MEncoder" },
        MixedTitle { "FilmVideoFilmBackup", 2, 120.04, "DVD_To_DVDMainBackup_MPEG_With_MEncoder" }),
    [](const testing::TestParamInfo<MixedTitle>& info) { return std::string(info.param.name); });

// A run reads how its own stretch of a title is stored, once for both its passes: a trim of the film after the
// title's opening video is a film, kept at its own rate, where the whole title mixes both and would have its
// film's repeated fields made frames at the NTSC rate.
TEST_F(KoCoreHDConversions, ATrimmedRunReadsOnlyItsStretchOnceForBothPasses)
{
    const FixtureTitle mixed { TestDisc::ntscDisc(), 4, 0, TestDisc::NtscRate, QStringLiteral("720x480"), 16.0 / 9 };
    for (const bool twoPass : { false, true }) {
        SCOPED_TRACE(twoPass ? "two passes" : "one pass");
        const NotedDiscReader reader;
        ASSERT_TRUE(reader.isValid());
        TTitleData* title = tickWithProfile(mixed, "DVD_To_Android_GeneralPad_H264_With_MEncoder",
            QStringLiteral("Film.mp4"), { "KEEP ORIGIN", "KEEP ORIGIN", "1000", "128", "48000" });
        ASSERT_TRUE(title);
        title->Target.TwoPassEncode = twoPass;
        // The title's 2 s of video come before these 2 s of its film.
        title->VideoEditInfo.Trim = { true, 3, 5 };
        JobWindow window;
        ASSERT_EQ(runDisc(*m_disc, window), QList<int> { 0 }) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
        const QStringList probes = reader.filmProbes();
        ASSERT_EQ(probes.size(), 1) << probes;
        EXPECT_TRUE(probes[0].endsWith(QLatin1String(" 4 --pictures 3000 5000"))) << probes;
        const QString output = out(QStringLiteral("Film.mp4"));
        EXPECT_NEAR(MediaCheck::frameRate(output), MediaCheck::framesPerSecond(TestDisc::NtscFilmRate), 0.01);
        // Film pictures for as long as it plays, from the unit that holds the trim's start (under a second
        // before it): 2 s would hold 48; with the fields as frames they would be 60.
        const double seconds = MediaCheck::pictureSeconds(output);
        EXPECT_GE(seconds, 2 - 0.1);
        EXPECT_LT(seconds, 3);
        EXPECT_NEAR(MediaCheck::videoFrames(output), seconds * MediaCheck::framesPerSecond(TestDisc::NtscFilmRate), 2);
        QFile::remove(output);
    }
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

// Discs whose structure says more than their files give: mencoder ends with success. The step fails, the
// output stays for the user to judge, and the failure log keeps the run's log.
TEST_F(KoCoreHDConversions, ATitleShortOfWhatItsDiscSaysFailsAndKeepsItsOutput)
{
    const std::pair<const char*, TestDisc::Damage> discs[] = {
        { "the title's files cut in half", TestDisc::Damage::MainTitleCutInHalf },
        // Read at the NTSC rate, 4 s of PAL pictures last 3.3 s beside 4 s of sound.
        { "PAL pictures called NTSC", TestDisc::Damage::PalCalledNtsc },
    };
    for (const auto& [name, damage] : discs) {
        SCOPED_TRACE(name);
        QTemporaryDir copy;
        const QString folder = TestDisc::damagedDisc(damage, false, copy.path());
        ASSERT_FALSE(folder.isEmpty());
        m_disc = readDisc(folder);
        ASSERT_TRUE(m_disc);
        TTitleData& title = tick(2, "DVD_To_Android_GeneralPad_H264_With_MEncoder", QStringLiteral("Short.mp4"));
        // At a rate of the profile's own the pictures would be timed as they are, whatever the disc calls them.
        title.Target.Framerate = QStringLiteral("KEEP ORIGIN");
        JobWindow window;
        EXPECT_EQ(runDisc(*m_disc, window), QList<int> { KOCOREHD_RUN_SHORT_OUTPUT });
        EXPECT_EQ(outputs(), QStringList { QStringLiteral("Short.mp4") });
        EXPECT_TRUE(startRecord());
        const QByteArray log = readFile(TGlobalOption::GetDvdLogFile());
        EXPECT_TRUE(log.contains("lacks part of what it converts")) << log.toStdString();
        EXPECT_EQ(dataFolderLeftovers(), QStringList());
        QFile::remove(out(QStringLiteral("Short.mp4")));
    }
}

// A merge's titles are converted in turn: one short of its disc ends the job before the join, and the titles
// converted stay under their own names.
TEST_F(KoCoreHDConversions, AMergeEndsAtATitleShortOfItsDiscAndKeepsTheConvertedTitles)
{
    QTemporaryDir copy;
    const QString folder = TestDisc::damagedDisc(TestDisc::Damage::MainTitleCutInHalf, false, copy.path());
    ASSERT_FALSE(folder.isEmpty());
    m_disc = readDisc(folder);
    ASSERT_TRUE(m_disc);
    const char* const key = "DVD_To_Android_GeneralPad_H264_With_MEncoder";
    tick(1, key, QStringLiteral("Joined_Title1.mp4"));
    tick(2, key, QStringLiteral("Joined_Title2.mp4"));
    m_disc->MergeTitles = true;
    smallTarget(m_disc->Target, key, out(QStringLiteral("Joined.mp4")));
    JobWindow window;
    EXPECT_EQ(runDisc(*m_disc, window), (QList<int> { 0, KOCOREHD_RUN_SHORT_OUTPUT }));
    EXPECT_EQ(outputs(), (QStringList { QStringLiteral("Joined_Title1.mp4"), QStringLiteral("Joined_Title2.mp4") }));
    // What the cut files hold of title 2's 4 s, about half.
    EXPECT_NEAR(MediaCheck::probe(out(QStringLiteral("Joined_Title2.mp4"))).duration, 2, 1);
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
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

namespace {

// The picture of the frame at `seconds` of a video file, as grey levels.
QByteArray greyFrame(const QString& path, double seconds)
{
    QByteArray frame;
    TestSupport::runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"), QString::number(seconds),
            QStringLiteral("-i"), path, QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
            QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("gray"), QStringLiteral("-") },
        TestSupport::HangTimeoutMs, &frame);
    return frame;
}

// The share of the pixels of two grey frames of one size that differ by more than the encoder's noise; -1 when
// the frames differ in size or are empty.
double changedShare(const QByteArray& first, const QByteArray& second)
{
    constexpr int Noise = 32;
    if (first.isEmpty() || first.size() != second.size())
        return -1;
    qsizetype changed = 0;
    for (qsizetype at = 0; at < first.size(); ++at)
        changed += std::abs(int(uchar(first[at])) - int(uchar(second[at]))) > Noise ? 1 : 0;
    return double(changed) / double(first.size());
}

} // namespace

// A UTF-8 subtitle file whose second cue holds a stray Latin-1 byte is burnt in whole: the second cue shows
// as the same text written with a replacement mark does, which mencoder reads from a repaired copy. The second
// cue lasts past the title's end, so that its frame does not depend on where mencoder starts its subtitle clock.
TEST_F(KoCoreHDConversions, AStrayByteInAUtf8SubtitleShowsAsAReplacementMark)
{
    const QByteArray firstCue = "1\n00:00:00,000 --> 00:00:00,100\nCaf\xc3\xa9 cr\xc3\xa8me for two\n\n";
    const struct {
        const char* file; // none: no subtitle
        QByteArray text;
    } subtitles[] = {
        { "stray.srt", firstCue + "2\n00:00:00,100 --> 00:00:10,000\nD\xe9j\xc3\xa0 vu\n" },
        { "marked.srt", firstCue + "2\n00:00:00,100 --> 00:00:10,000\nD\xef\xbf\xbdj\xc3\xa0 vu\n" },
        { "", {} },
    };
    QTemporaryDir inputs;
    QList<QByteArray> frames;
    for (const auto& subtitle : subtitles) {
        SCOPED_TRACE(subtitle.file);
        const QString path = inputs.filePath(QLatin1String(subtitle.file));
        const QString name = QStringLiteral("%1.avi").arg(frames.size());
        TTitleData& title = tick(3, "DVD_To_Video_Other_AVI_DIVX_With_MEncoder", name);
        auto& track = title.VideoEditInfo.SubtitleTrack;
        track.Enable = track.External = *subtitle.file;
        if (track.Enable) {
            ASSERT_TRUE(writeFile(path, subtitle.text));
            track.FileName = path;
            track.CodePage = QStringLiteral("UTF-8");
            track.Position = 1;
            track.FontFile = TestSupport::programFolder() + QStringLiteral("Fonts/DejaVuSans.ttf");
        }
        JobWindow window;
        ASSERT_EQ(runDisc(*m_disc, window), QList<int> { 0 }) << readFile(TGlobalOption::GetDvdLogFile()).toStdString();
        if (track.Enable) {
            EXPECT_EQ(track.FileName, path);
            EXPECT_EQ(readFile(path), subtitle.text);
        }
        frames << greyFrame(out(name), 1);
        ASSERT_FALSE(frames.back().isEmpty());
    }
    const double againstMarked = changedShare(frames[0], frames[1]);
    const double againstNone = changedShare(frames[0], frames[2]);
    EXPECT_GE(againstMarked, 0);
    EXPECT_LT(againstMarked, 0.001) << "changed against no subtitle: " << againstNone;
    EXPECT_GT(againstNone, 0.003) << "changed against the marked text: " << againstMarked;
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
}
