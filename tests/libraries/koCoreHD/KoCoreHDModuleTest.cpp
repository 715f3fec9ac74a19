#include "koCoreHD/KoCoreHDApi.h"
#include "platform/ModuleLoader.h"
#include "support/ChildPrograms.h"
#include "support/EnvironmentOverride.h"
#include "support/FlashBeep.h"
#include "support/MediaCheck.h"
#include "support/SmallFileSystem.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Args = std::vector<std::string>;

struct Collected {
    std::mutex mutex;
    std::string log;
    std::vector<std::string> blocks;
    std::vector<std::pair<void*, uint32_t>> messages;
};

Collected& collected()
{
    static Collected instance;
    return instance;
}

void collectLog(const char* line)
{
    std::lock_guard lock(collected().mutex);
    collected().log += line;
}

void clearLog()
{
    std::lock_guard lock(collected().mutex);
    collected().log.clear();
}

void collectBlock(const char* lines)
{
    std::lock_guard lock(collected().mutex);
    collected().blocks.emplace_back(lines);
}

void collectMessage(void* window, uint32_t message)
{
    std::lock_guard lock(collected().mutex);
    collected().messages.emplace_back(window, message);
}

std::string hex(const QString& text)
{
    std::string result;
    char digits[5];
    for (const QChar unit : text) {
        std::snprintf(digits, sizeof digits, "%04x", unsigned(unit.unicode()));
        result += digits;
    }
    return result;
}

// Seconds as a list to read in a failure.
std::string timesText(const QList<double>& times)
{
    std::string text;
    for (const double time : times)
        text += std::to_string(time) + " ";
    return text;
}

// Where each flash starts among a file's pictures: the time of its first bright picture.
QList<double> flashStarts(const QList<FlashBeep::CuePicture>& pictures)
{
    QList<double> starts;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        if (pictures[i].flash && (i == 0 || !pictures[i - 1].flash))
            starts << pictures[i].time;
    }
    return starts;
}

using MediaCheck::probe;
using MediaCheck::Probed;

class KoCoreHDModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisc::holidayDisc().isValid());
        loadModule(TestSupport::programFolder());
        std::lock_guard lock(collected().mutex);
        collected().log.clear();
        collected().blocks.clear();
        collected().messages.clear();
    }
    void TearDown() override { ModuleLoader::free(m_module); }

    // The module of the program folder `folder` (ending with a slash) in place of the one loaded.
    void loadModule(const QString& folder)
    {
        if (m_module)
            ModuleLoader::free(m_module);
        m_module = ModuleLoader::load(folder + QStringLiteral("koCoreHD.so"));
        m_main = ModuleLoader::symbolAs<MyMainFunction>(m_module, "My_main");
        m_stop = ModuleLoader::symbolAs<MyConvertStopItFunction>(m_module, "My_Convert_StopIt");
        m_position = ModuleLoader::symbolAs<GetConvertingProcessInformationFunction>(
            m_module, "GetConvertingProcessInformation");
        auto setLog = ModuleLoader::symbolAs<ZLogSetCallBackFunction>(m_module, "ZLog_SetCallBackFun_X");
        auto setPoster = ModuleLoader::symbolAs<ZLogSetMessagePosterFunction>(m_module, "ZLog_SetMessagePoster");
        m_setLines = ModuleLoader::symbolAs<ZLogSetLinesCallBackFunction>(m_module, "ZLog_SetLinesCallBack");
        ASSERT_TRUE(m_main && m_stop && m_position && setLog && setPoster && m_setLines);
        for (const char* name :
            { "GetConvertingPercent", "GetConvertingProcessFPS", "GetConvertingProcessFrameNumber" })
            EXPECT_NE(ModuleLoader::symbol(m_module, name), nullptr) << name;
        setLog(collectLog);
        setPoster(collectMessage);
    }

    // A vector of title 2 (4 s, two AC-3 streams) of the labelled image, or of `title` of the disc at `disc`,
    // written to name in the temporary folder.
    Args titleVector(
        const Args& options, const QString& name, bool safeMode = false, const QString& disc = {}, int title = 2)
    {
        const std::string source = std::string(safeMode ? "dvd://" : "dvdnav://") + std::to_string(title);
        Args vector = { "Mencoder", source, "-dvd-device",
            (disc.isEmpty() ? TestDisc::holidayDisc().labelledImage : disc).toStdString() };
        vector.insert(vector.end(), options.begin(), options.end());
        vector.insert(vector.end(), { "-o", hex(output(name)) });
        if (!safeMode)
            vector.insert(vector.end(), { "-cache", "8192" });
        return vector;
    }
    QString output(const QString& name) const { return QDir(m_temp.path()).filePath(name); }

    int32_t run(Args vector, void* window = nullptr)
    {
        std::vector<char*> pointers;
        for (std::string& argument : vector)
            pointers.push_back(argument.data());
        return m_main(window, int32_t(pointers.size()), pointers.data(), 0);
    }

    MyMainFunction m_main = nullptr;
    MyConvertStopItFunction m_stop = nullptr;
    GetConvertingProcessInformationFunction m_position = nullptr;
    ZLogSetLinesCallBackFunction m_setLines = nullptr;
    QTemporaryDir m_temp;

private:
    void* m_module = nullptr;
};

const Args H264Aac = { "-of", "lavf", "-lavfopts", "format=mp4", "-vf", "scale=320:-2,harddup,fixpts=25", "-ofps", "25",
    "-oac", "faac", "-faacopts", "br=96:mpeg=4:object=2:raw", "-ovc", "x264", "-x264encopts",
    "bitrate=300:global_header:bframes=0:subq=1:threads=auto", "-aid", "1" };

// Profiles' vectors as argv-inspect prints them: "iPhone 5 / 5s / 6" (013001001),
// "DVD_To_PCGen_MPEG2_MP2_With_MEncoder", "AVI Video (DivX)" and "DVD_To_DVDMainBackup_MPEG_With_MEncoder".
const Args IPhone5 = { "-lavdopts", "threads=8", "-of", "lavf", "-lavfopts", "format=ipod", "-af", "volnorm=1",
    "-aspect", "16:9", "-srate", "48000", "-channels", "2", "-vf", "noise,scale=852:-2,harddup,fixpts", "-oac", "faac",
    "-faacopts", "br=160:mpeg=4:object=2:raw", "-ovc", "x264", "-x264encopts",
    "crf=22:sar=1/1:threads=auto:global_header:level_idc=30:bframes=0:no8x8dct:frameref=6:"
    "partitions=all:keyint=60:nocabac:trellis=1:chroma_me:me=umh:weightp=0:subq=5:profile=baseline:"
    "level=30:bitrate=1500",
    "-info", "name=\"Movie\":artist=\"Velt_Video_Converter\"", "-aid", "0" };
const Args Mpeg2Mp2 = { "-lavdopts", "threads=8", "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-af", "volnorm=1",
    "-srate", "48000", "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac", "lavc", "-lavcopts",
    "acodec=mp2:abitrate=128", "-ovc", "lavc", "-lavcopts",
    "vcodec=mpeg2video:vrc_buf_size=1835:vrc_maxrate=1500:vbitrate=1500:keyint=15:vstrict=0:autoaspect", "-aid", "0" };
const Args AviDivxMp3 = { "-lavdopts", "threads=8", "-of", "avi", "-ffourcc", "DX50", "-af", "volnorm=1", "-srate",
    "48000", "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac", "mp3lame", "-lameopts",
    "mode=0:cbr:br=128", "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4:vbitrate=1500:autoaspect:keyint=132:threads=2",
    "-info", "name=\"Movie\":artist=\"Velt_Video_Converter\"", "-aid", "0" };
const Args AviXvidMp3 = { "-lavdopts", "threads=8", "-of", "avi", "-ffourcc", "XVID", "-af", "volnorm=1", "-srate",
    "48000", "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac", "mp3lame", "-lameopts",
    "mode=0:cbr:br=128", "-ovc", "xvid", "-xvidencopts", "bitrate=1500:autoaspect:threads=2", "-info",
    "name=\"Movie\":artist=\"Velt_Video_Converter\"", "-aid", "0" };
// A profile's vector with the value of `option` replaced.
Args withValue(Args options, const std::string& option, const std::string& value)
{
    std::find(options.begin(), options.end(), option)[1] = value;
    return options;
}
// "AVI Video (Xvid)" of high quality.
const Args AviXvidHqMp3
    = withValue(AviXvidMp3, "-xvidencopts", "vhq=1:chroma_opt:quant_type=mpeg:bitrate=1500:autoaspect:threads=2");
const Args MainTitleBackup = { "-lavdopts", "threads=8", "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy",
    "-ovc", "copy", "-aid", "0" };

} // namespace

TEST_F(KoCoreHDModule, ConvertsATitleToH264AndAacThroughTheSecondStage)
{
    int window = 0;
    ASSERT_EQ(run(titleVector(H264Aac, QStringLiteral("Movie é.mp4")), &window), KOCOREHD_RUN_OK) << collected().log;
    const Probed result = probe(output(QStringLiteral("Movie é.mp4")));
    EXPECT_TRUE(result.container.contains(u"mp4")) << result.container.toStdString();
    EXPECT_EQ(result.codecs, (QStringList { QStringLiteral("h264"), QStringLiteral("aac") }));
    EXPECT_NEAR(result.duration, 4, 1);
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::Files), QStringList { QStringLiteral("Movie é.mp4") });
    std::lock_guard lock(collected().mutex);
    EXPECT_EQ(collected().messages, (std::vector<std::pair<void*, uint32_t>> { { &window, KOCOREHD_RUN_MESSAGE } }));
    EXPECT_EQ(collected().log.find("Pos:"), std::string::npos);
    EXPECT_NE(collected().log.find("MEncoder"), std::string::npos);
}

// The keys whose sound ffmpeg encodes, each with its intermediate stream: Matroska or raw PCM.
TEST_F(KoCoreHDModule, TwoStageKeysMakeTheirOutputFromMencodersStreamAsItComes)
{
    struct TwoStage {
        const char* name;
        Args options;
        const char* file;
        const char* container; // a part of ffprobe's format name
        QStringList codecs;
    };
    const TwoStage cases[] = {
        { "AVI with a four-character code and AC-3",
            { "-endpos", "2", "-of", "avi", "-ffourcc", "DX50", "-oac", "lavc", "-lavcopts",
                "acodec=ac3_fixed:abitrate=192", "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4:vbitrate=900", "-aid",
                "0" },
            "Movie.avi", "avi", { "mpeg4", "ac3" } },
        { "WMA sound only",
            { "-endpos", "2", "-srate", "44100", "-of", "rawaudio", "-oac", "lavc", "-lavcopts",
                "aglobal=1:acodec=wmav2:abitrate=128", "-ovc", "frameno", "-aid", "1" },
            "Sound.wma", "asf", { "wmav2" } },
    };
    for (const TwoStage& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.file);
        ASSERT_EQ(run(titleVector(c.options, name)), KOCOREHD_RUN_OK) << collected().log;
        const Probed result = probe(output(name));
        EXPECT_TRUE(result.container.contains(QLatin1String(c.container))) << result.container.toStdString();
        EXPECT_EQ(result.codecs, c.codecs) << result.codecs.join(u' ').toStdString();
        EXPECT_NEAR(result.duration, 2, 1);
        EXPECT_EQ(TestSupport::childPrograms(), QStringList());
    }
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::Files), (QStringList { "Movie.avi", "Sound.wma" }));
}

// However the other program fails, the run ends with that failure: no stage is left writing into a pipe
// nobody reads or waiting for a stream that never comes.
TEST_F(KoCoreHDModule, AFailingStageEndsTheOtherAndTheRunGivesItsFailure)
{
    // Far more picture than a pipe holds, so that mencoder would still be writing when ffmpeg is gone.
    const Args large = { "-of", "lavf", "-lavfopts", "format=mp4", "-vf", "scale=1920:-2,harddup", "-oac", "faac",
        "-faacopts", "br=96", "-ovc", "x264", "-x264encopts", "bitrate=8000:global_header" };
    struct Failure {
        const char* name;
        const char* title;
        const char* file;
        bool outputIsFolder;
        const char* logged;
    };
    const Failure cases[] = {
        { "ffmpeg cannot write its output", "dvdnav://2", "Folder.mp4", true, "koCoreHD: ffmpeg exited with status" },
        { "mencoder finds no such title", "dvdnav://9", "Missing.mp4", false, "koCoreHD: mencoder exited with status" },
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.file);
        if (c.outputIsFolder) {
            ASSERT_TRUE(QDir(m_temp.path()).mkdir(name));
        }
        Args vector = titleVector(large, name);
        vector[1] = c.title;
        clearLog();
        int32_t result = KOCOREHD_RUN_OK;
        {
            const TestSupport::Watchdog watchdog("a run with a failing stage");
            result = run(vector);
        }
        EXPECT_NE(result, KOCOREHD_RUN_OK);
        EXPECT_NE(result, KOCOREHD_RUN_STOPPED);
        EXPECT_EQ(TestSupport::childPrograms(), QStringList());
        std::lock_guard lock(collected().mutex);
        EXPECT_NE(collected().log.find(c.logged), std::string::npos) << collected().log;
        EXPECT_EQ(QFileInfo(output(name)).isFile(), false);
    }
}

namespace {

// A folder of programs that stand in for the module's own on PATH, while it lives.
class StandIns {
public:
    StandIns()
        : m_path(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
    }
    ~StandIns() { qputenv("PATH", m_path); }
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

    bool add(const QString& name, const QByteArray& script) const
    {
        QFile file(QDir(m_folder.path()).filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(script) == script.size()
            && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

// A program that says nothing and ignores the polite stages of a stop.
const QByteArray Silent = "#!/bin/sh\ntrap '' INT TERM\nexec sleep 3600\n";

// A program folder whose disc reader hangs, silent, on a read of a title's pictures and reads anything else as
// the real one does: a copy of the module (which finds the reader beside its own file) with the launcher and
// the stand-in beside it, as in the program folder.
class SilentPictureReaderFolder {
public:
    SilentPictureReaderFolder()
    {
        const QString source = TestSupport::programFolder();
        QFile::copy(source + QStringLiteral("koCoreHD.so"), m_dir.filePath(QStringLiteral("koCoreHD.so")));
        QFile::link(
            source + QStringLiteral("velt-child-launcher"), m_dir.filePath(QStringLiteral("velt-child-launcher")));
        QFile reader(m_dir.filePath(QStringLiteral("velt-disc-reader")));
        if (reader.open(QIODevice::WriteOnly))
            reader.write("#!/bin/sh\ncase \"$3\" in --pictures) trap '' INT TERM; exec sleep 3600 ;; esac\nexec '"
                + QFile::encodeName(source) + "velt-disc-reader' \"$@\"\n");
        reader.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // With its slash.
    QString path() const { return m_dir.path() + u'/'; }

private:
    QTemporaryDir m_dir;
};

} // namespace

// A program that goes silent for the stall limit (shortened here) has the run end, whichever it is: a second
// stage that never reads holds mencoder on a full pipe, mencoder alone hangs, the film probe's disc reader
// reads nothing. The run fails with a line saying so and leaves no output.
TEST_F(KoCoreHDModule, AProgramThatMakesNoProgressFailsTheRunAtTheStallLimit)
{
    ASSERT_FALSE(TestDisc::ntscDisc().isEmpty());
    const TestSupport::EnvironmentOverride limit("VELT_STAGE_STALL_LIMIT_MS", QByteArray("2000"));
    struct Silence {
        const char* name;
        const char* program; // the stand-in on PATH; null: the disc reader beside a copy of the module
        Args options;
        QString disc;
        int title;
        const char* logged;
    };
    const Silence cases[] = {
        { "ffmpeg in a second stage", "ffmpeg", H264Aac, {}, 2,
            "koCoreHD: mencoder and ffmpeg made no progress for 2 s; the run is ended" },
        { "mencoder alone", "mencoder", Mpeg2Mp2, {}, 2,
            "koCoreHD: mencoder made no progress for 2 s; the run is ended" },
        { "the film probe's disc reader", nullptr, Mpeg2Mp2, TestDisc::ntscDisc(), 3,
            "koCoreHD: the film probe's disc reader made no progress for 2 s; the run is ended" },
    };
    const SilentPictureReaderFolder silentReader;
    for (const Silence& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        const StandIns standIns;
        if (c.program)
            ASSERT_TRUE(standIns.add(QString::fromLatin1(c.program), Silent));
        else
            loadModule(silentReader.path());
        const QString name = QStringLiteral("Stalled, %1.mp4").arg(QLatin1String(c.name));
        int32_t result = KOCOREHD_RUN_OK;
        {
            const TestSupport::Watchdog watchdog("a run with a silent program");
            result = run(titleVector(c.options, name, false, c.disc, c.title));
        }
        EXPECT_EQ(result, KOCOREHD_RUN_STALLED);
        EXPECT_EQ(TestSupport::childPrograms(), QStringList());
        EXPECT_FALSE(QFileInfo::exists(output(name)));
        std::lock_guard lock(collected().mutex);
        EXPECT_NE(collected().log.find(c.logged), std::string::npos) << collected().log;
    }
}

// mencoder may print its closing summary, its output written, and then never exit. It is ended, and the run is
// judged by its output: alone, and beside ffmpeg, which waits for the end of mencoder's stream until then.
TEST_F(KoCoreHDModule, AMencoderThatHangsAfterItsSummaryIsEndedAndItsOutputJudged)
{
    const QString mencoder = QStandardPaths::findExecutable(QStringLiteral("mencoder"));
    ASSERT_FALSE(mencoder.isEmpty());
    const TestSupport::EnvironmentOverride limit("VELT_STAGE_STALL_LIMIT_MS", QByteArray("30000"));
    const StandIns standIns;
    ASSERT_TRUE(standIns.add(QStringLiteral("mencoder"),
        "#!/bin/sh\n" + QFile::encodeName(mencoder) + " \"$@\"\ntrap '' INT TERM\nwhile :; do read -r _; done\n"));
    struct Stages {
        const char* name;
        Args options;
        const char* file;
    };
    const Stages cases[] = {
        { "mencoder alone", Mpeg2Mp2, "Alone.mpg" },
        { "mencoder and ffmpeg", H264Aac, "Beside ffmpeg.mp4" },
    };
    for (const Stages& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        const QString name = QString::fromLatin1(c.file);
        int32_t result = KOCOREHD_RUN_STALLED;
        {
            const TestSupport::Watchdog watchdog("a run whose mencoder hangs after its summary");
            result = run(titleVector(c.options, name));
        }
        EXPECT_EQ(result, KOCOREHD_RUN_OK) << collected().log;
        EXPECT_NEAR(probe(output(name)).duration, 4, 1);
        EXPECT_EQ(TestSupport::childPrograms(), QStringList());
        std::lock_guard lock(collected().mutex);
        EXPECT_NE(collected().log.find("koCoreHD: mencoder did not exit after its closing summary and was ended"),
            std::string::npos)
            << collected().log;
    }
}

TEST_F(KoCoreHDModule, WritesMpeg2WithTwolameInSafeModeAndTrims)
{
    const Args options
        = { "-ss", "1", "-endpos", "2", "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "lavc", "-lavcopts",
              "acodec=mp2:abitrate=192", "-ovc", "lavc", "-lavcopts", "vcodec=mpeg2video:vbitrate=2000", "-aid", "0" };
    ASSERT_EQ(run(titleVector(options, QStringLiteral("Movie.mpg"), true)), KOCOREHD_RUN_OK) << collected().log;
    const Probed result = probe(output(QStringLiteral("Movie.mpg")));
    EXPECT_TRUE(result.container.contains(u"mpeg")) << result.container.toStdString();
    EXPECT_TRUE(result.codecs.contains(u"mpeg2video") && result.codecs.contains(u"mp2"))
        << result.codecs.join(u' ').toStdString();
    EXPECT_NEAR(result.duration, 2, 1);
}

TEST_F(KoCoreHDModule, AudioOnlyWavGetsItsHeaderAndMp3IsOneStage)
{
    const Args wav = { "-endpos", "2", "-of", "rawaudio", "-oac", "pcm", "-ovc", "frameno", "-aid", "1" };
    ASSERT_EQ(run(titleVector(wav, QStringLiteral("Sound.wav"))), KOCOREHD_RUN_OK) << collected().log;
    Probed result = probe(output(QStringLiteral("Sound.wav")));
    EXPECT_EQ(result.container, QStringLiteral("wav"));
    EXPECT_EQ(result.codecs, QStringList { QStringLiteral("pcm_s16le") });
    EXPECT_NEAR(result.duration, 2, 1);

    const Args mp3 = { "-endpos", "2", "-of", "rawaudio", "-oac", "mp3lame", "-lameopts", "mode=0:cbr:br=128", "-ovc",
        "frameno", "-aid", "0" };
    ASSERT_EQ(run(titleVector(mp3, QStringLiteral("Sound.mp3"))), KOCOREHD_RUN_OK) << collected().log;
    result = probe(output(QStringLiteral("Sound.mp3")));
    EXPECT_EQ(result.codecs, QStringList { QStringLiteral("mp3") });
    EXPECT_NEAR(result.duration, 2, 1);
}

// The subtitle font file of the vector is the one drawn: two fonts give two different pictures.
TEST_F(KoCoreHDModule, DrawsTextSubtitlesInTheGivenFontFile)
{
    const QString subtitles = output(QStringLiteral("film.srt"));
    QFile file(subtitles);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:00,000 --> 00:00:04,000\nHello World\n");
    file.close();
    QList<QByteArray> frames;
    for (const char* font : { "DejaVuSans.ttf", "wqy-microhei.ttc" }) {
        const QString name = QStringLiteral("Subtitled %1.avi").arg(QLatin1String(font));
        const Args options = { "-endpos", "1", "-sub", subtitles.toStdString(), "-subcp", "UTF-8", "-font",
            (TestSupport::programFolder() + QStringLiteral("Fonts/") + QLatin1String(font)).toStdString(), "-oac",
            "pcm", "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4:vqscale=2", "-aid", "0" };
        ASSERT_EQ(run(titleVector(options, name, true)), KOCOREHD_RUN_OK) << collected().log;
        QByteArray frame;
        ASSERT_TRUE(TestSupport::runProgram(QStringLiteral("ffmpeg"),
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"), QStringLiteral("0.5"),
                QStringLiteral("-i"), output(name), QStringLiteral("-frames:v"), QStringLiteral("1"),
                QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("gray"),
                QStringLiteral("-") },
            60000, &frame));
        ASSERT_FALSE(frame.isEmpty());
        frames << frame;
    }
    EXPECT_TRUE(frames[0] != frames[1]); // raw frames, not printed
}

// A subtitle file added to a disc title is drawn in exactly the pictures of its cues' times on the title's
// timeline, within a frame, whatever the format, the kind of title, a trim or a second pass: mencoder's own
// drawing timed it by the disc's stream clock, which starts where the disc's first picture lies.
TEST_F(KoCoreHDModule, DrawsASubtitleFileInThePicturesOfItsCuesTimes)
{
    const QString subtitles = output(QStringLiteral("cues.srt"));
    QFile file(subtitles);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:01,500 --> 00:00:02,500\nFIRST CUE\n\n2\n00:00:04,200 --> 00:00:04,600\nSECOND CUE\n");
    file.close();
    const double cues[][2] = { { 1.5, 2.5 }, { 4.2, 4.6 } };
    const Args subtitled = { "-sub", subtitles.toStdString(), "-subcp", "UTF-8", "-font",
        (TestSupport::programFolder() + QStringLiteral("Fonts/DejaVuSans.ttf")).toStdString(), "-spualign", "0",
        "-subpos", "90" };
    const Args mpeg4 = { "-of", "lavf", "-lavfopts", "format=mp4", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac",
        "lavc", "-ovc", "lavc", "-lavcopts",
        "aglobal=3:vglobal=3:vcodec=mpeg4:level=30:vmax_b_frames=0:autoaspect:acodec=libfaac:vbitrate=1500:"
        "abitrate=128:threads=2",
        "-aid", "0" };
    const Args mpeg2 = { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-vf", "noise,scale=720:-2,harddup,fixpts",
        "-oac", "copy", "-ovc", "lavc", "-lavcopts",
        "vcodec=mpeg2video:vrc_buf_size=1835:vrc_maxrate=6000:vbitrate=6000:keyint=15:vstrict=0:autoaspect", "-aid",
        "0" };
    const Args avi = { "-of", "avi", "-ffourcc", "DX50", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac", "mp3lame",
        "-lameopts", "mode=0:cbr:br=128", "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4:vbitrate=1500:autoaspect", "-aid",
        "0" };
    const Args h264 = { "-of", "lavf", "-lavfopts", "format=mp4", "-vf", "scale=320:-2,harddup,fixpts=25", "-oac",
        "faac", "-faacopts", "br=96:mpeg=4:object=2:raw", "-ovc", "x264", "-x264encopts",
        "bitrate=300:global_header:bframes=0:subq=1:threads=auto", "-aid", "0" };
    struct Shape {
        const char* name;
        const FlashBeep::Title& title;
        Args options;
        const char* extension;
        double seek = 0;
        bool twoPass = false;
    };
    const Shape shapes[] = {
        { "PAL to MPEG-4", FlashBeep::palTitle(), mpeg4, "mp4" },
        { "PAL to MPEG-2", FlashBeep::palTitle(), mpeg2, "mpg" },
        { "PAL to AVI", FlashBeep::palTitle(), avi, "avi" },
        { "PAL to H.264 at a named rate", FlashBeep::palTitle(), h264, "mp4" },
        { "NTSC film to MPEG-4", FlashBeep::filmTitle(), mpeg4, "mp4" },
        { "NTSC film and video to MPEG-2", FlashBeep::mixedTitle(), mpeg2, "mpg" },
        { "PAL trimmed to AVI", FlashBeep::palTitle(), Args { "-ss", "3", "-endpos", "3" } + avi, "avi", 3 },
        { "NTSC film trimmed to MPEG-4", FlashBeep::filmTitle(), Args { "-ss", "2.2", "-endpos", "3" } + mpeg4, "mp4",
            2.2 },
        { "NTSC video and film trimmed to AVI", FlashBeep::mixedTitle(), Args { "-ss", "2.5", "-endpos", "3" } + avi,
            "avi", 2.5 },
        { "PAL to AVI in two passes", FlashBeep::palTitle(), avi, "avi", 0, true },
        { "NTSC film to MPEG-4 at 25", FlashBeep::filmTitle(), Args { "-ofps", "25" } + mpeg4, "mp4" },
        { "PAL to AVI in safe mode", FlashBeep::palTitle(), avi + Args { "-vc", "mpeg12,", "-ac", "a52,", "-nocache" },
            "avi" },
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        ASSERT_FALSE(shape.title.disc.isEmpty());
        const QString name = QStringLiteral("%1.%2").arg(QLatin1String(shape.name), QLatin1String(shape.extension));
        Args options = shape.options + subtitled;
        if (shape.twoPass) {
            const auto lavc = std::find(options.begin(), options.end(), "-lavcopts") + 1;
            const std::string log = output(QStringLiteral("passes.log")).toStdString();
            Args first = options;
            first[size_t(lavc - options.begin())] += ":vpass=1";
            first.insert(first.end(), { "-passlogfile", log });
            Args vector = titleVector(first, name, false, shape.title.disc, shape.title.title);
            *(std::find(vector.begin(), vector.end(), "-o") + 1) = "null";
            ASSERT_EQ(run(vector), KOCOREHD_RUN_OK) << collected().log;
            *lavc += ":vpass=2";
            options.insert(options.end(), { "-passlogfile", log });
        }
        ASSERT_EQ(run(titleVector(options, name, false, shape.title.disc, shape.title.title)), KOCOREHD_RUN_OK)
            << collected().log;
        const QList<FlashBeep::CuePicture> pictures = FlashBeep::cuePictures(output(name));
        ASSERT_FALSE(pictures.isEmpty());
        // Within a frame of the output at the film's rate, the slowest of them.
        const double frame = std::max(shape.title.frameSeconds, 1001.0 / 24000) + 0.001;
        // A trim starts at the picture shown at its start, or, where an MP4's edit list is not read, at the unit
        // that holds it, up to a unit before it: where, the title's first flash from the trim's start tells, as none
        // lies in the unit before it.
        double start = 0;
        if (shape.seek > 0) {
            const auto flash = std::find_if(pictures.begin(), pictures.end(), [](const auto& p) { return p.flash; });
            const auto titleFlash = std::find_if(
                shape.title.flashes.begin(), shape.title.flashes.end(), [&](double at) { return at >= shape.seek; });
            ASSERT_TRUE(flash != pictures.end() && titleFlash != shape.title.flashes.end());
            start = *titleFlash - flash->time;
            EXPECT_LE(start, shape.seek + frame);
            EXPECT_GT(start, shape.seek - 1.0);
        }
        QList<FlashBeep::Cue> cued;
        for (const auto& cue : cues)
            cued << FlashBeep::Cue { cue[0] - start, cue[1] - start };
        const QList<double> wrong = FlashBeep::wronglyCued(pictures, cued, frame);
        EXPECT_TRUE(wrong.isEmpty()) << "pictures drawn wrong at " << timesText(wrong);
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const auto& picture) { return picture.cue; }));
    }
}

// A receiver of several lines a call gets the whole log, a read's lines at once, and the line receiver
// nothing; without it the line receiver gets the log again.
TEST_F(KoCoreHDModule, TheLogComesInBlocksOfWholeLinesToAReceiverOfBlocks)
{
    m_setLines(collectBlock);
    const Args mp3 = { "-endpos", "2", "-of", "rawaudio", "-oac", "mp3lame", "-lameopts", "mode=0:cbr:br=128", "-ovc",
        "frameno", "-aid", "0" };
    EXPECT_EQ(run(titleVector(mp3, QStringLiteral("Sound.mp3"))), KOCOREHD_RUN_OK);
    Args missing = titleVector({ "-oac", "pcm", "-ovc", "lavc" }, QStringLiteral("Missing.avi"), true);
    missing[1] = "dvd://9";
    EXPECT_NE(run(missing), KOCOREHD_RUN_OK);
    m_setLines(nullptr);
    {
        std::lock_guard lock(collected().mutex);
        EXPECT_EQ(collected().log, "");
        std::string joined;
        bool severalLines = false;
        for (const std::string& block : collected().blocks) {
            EXPECT_TRUE(block.ends_with('\n')) << block;
            severalLines = severalLines || block.find('\n') + 1 < block.size();
            joined += block;
        }
        EXPECT_TRUE(severalLines);
        EXPECT_NE(joined.find("MEncoder"), std::string::npos);
        EXPECT_NE(joined.find("koCoreHD: mencoder exited with status"), std::string::npos) << joined;
        EXPECT_EQ(joined.find("Pos:"), std::string::npos);
    }
    EXPECT_NE(run(missing), KOCOREHD_RUN_OK);
    std::lock_guard lock(collected().mutex);
    EXPECT_NE(collected().log.find("koCoreHD: mencoder exited with status"), std::string::npos) << collected().log;
}

// The title's files end halfway through it, as the disc's structure does not say: mencoder ends with success
// all the same. The run fails and keeps the output, unless a trim asks only for what is there.
TEST_F(KoCoreHDModule, AnOutputShortOfWhatItConvertsFailsTheRunAndStays)
{
    QTemporaryDir discs;
    const QString disc = TestDisc::damagedDisc(TestDisc::Damage::MainTitleCutInHalf, false, discs.path());
    ASSERT_FALSE(disc.isEmpty());
    struct Case {
        const char* name;
        Args trim;
        int32_t result;
    };
    const Case cases[] = {
        { "the whole title", {}, KOCOREHD_RUN_SHORT_OUTPUT },
        { "its first second", { "-endpos", "1" }, KOCOREHD_RUN_OK },
        { "seconds 1 to 3", { "-ss", "1", "-endpos", "2" }, KOCOREHD_RUN_SHORT_OUTPUT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        const QString name = QStringLiteral("%1.avi").arg(QLatin1String(c.name));
        Args options = c.trim;
        options.insert(options.end(),
            { "-vf", "scale=160:-2,harddup", "-oac", "pcm", "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4", "-aid", "0" });
        EXPECT_EQ(run(titleVector(options, name, true, disc)), c.result);
        EXPECT_GT(QFileInfo(output(name)).size(), 0);
        std::lock_guard lock(collected().mutex);
        EXPECT_EQ(collected().log.find("lacks part of what it converts") != std::string::npos,
            c.result == KOCOREHD_RUN_SHORT_OUTPUT)
            << collected().log;
    }
}

// Many discs start or end a title's sound inside its picture: the output keeps the sound where it lies against
// the picture and every picture of the title to its last, where the sound ends first as well, and is held against what
// the title's own files hold, not the playing time its disc states, by the vectors of a device profile, an MPEG-2
// profile and the main-title backup as the program builds them. A title whose files end half-way still fails, its
// output kept.
TEST_F(KoCoreHDModule, AnOutputFailsOnlyWhenItLacksWhatTheTitlesFilesHold)
{
    ASSERT_FALSE(TestDisc::insetSoundDisc().isEmpty());
    QTemporaryDir discs;
    const QString cut = TestDisc::damagedDisc(TestDisc::Damage::MainTitleCutInHalf, false, discs.path());
    ASSERT_FALSE(cut.isEmpty());
    struct Conversion {
        const char* name;
        Args options;
        const char* extension;
    };
    const Conversion conversions[] = {
        { "iPhone 5 profile", IPhone5, "m4v" },
        { "MPEG-2 profile", Mpeg2Mp2, "mpg" },
        { "main-title backup", MainTitleBackup, "mpg" },
    };
    struct Title {
        const char* name;
        QString disc;
        int title;
        int32_t result;
        std::optional<MediaCheck::Heard> heard; // where the tone lies against the picture; nothing: not checked
        int pictures = 0; // the title's own pictures, each of which the output keeps; 0: not checked
    };
    // The inset titles' 4 s at 25 pictures a second.
    constexpr int InsetPictures = 100;
    const Title titles[] = {
        { "sound starting 0.3 s late", TestDisc::insetSoundDisc(), 1, KOCOREHD_RUN_OK,
            MediaCheck::Heard { TestDisc::LateSoundSeconds, 0 }, InsetPictures },
        { "sound ending 0.6 s early", TestDisc::insetSoundDisc(), 2, KOCOREHD_RUN_OK,
            MediaCheck::Heard { 0, -TestDisc::EarlySoundEndSeconds }, InsetPictures },
        { "files cut in half", cut, 2, KOCOREHD_RUN_SHORT_OUTPUT, std::nullopt },
    };
    // Two frames at 25 a second: mencoder's writers may start the picture a frame late. A sound ends on a whole
    // frame of its own besides.
    constexpr double PlaceAllowance = 0.08;
    constexpr double EndAllowance = PlaceAllowance + TestDisc::SoundFramesSeconds;
    for (const Conversion& conversion : conversions) {
        for (const Title& title : titles) {
            SCOPED_TRACE(std::string(conversion.name) + ", " + title.name);
            clearLog();
            const QString name = QStringLiteral("%1, %2.%3")
                                     .arg(QLatin1String(conversion.name), QLatin1String(title.name),
                                         QLatin1String(conversion.extension));
            EXPECT_EQ(run(titleVector(conversion.options, name, false, title.disc, title.title)), title.result);
            EXPECT_GT(QFileInfo(output(name)).size(), 0);
            if (title.heard) {
                const auto heard = MediaCheck::soundAgainstPicture(output(name));
                EXPECT_TRUE(heard.has_value());
                if (heard) {
                    EXPECT_NEAR(heard->start, title.heard->start, PlaceAllowance);
                    EXPECT_NEAR(heard->endAfterPicture, title.heard->endAfterPicture, EndAllowance);
                }
            }
            if (title.pictures > 0) {
                EXPECT_EQ(MediaCheck::videoFrames(output(name)), title.pictures);
            }
            std::lock_guard lock(collected().mutex);
            EXPECT_EQ(collected().log.find("lacks part of what it converts") != std::string::npos,
                title.result == KOCOREHD_RUN_SHORT_OUTPUT)
                << collected().log;
        }
    }
}

namespace {

// An output kind of the flash-and-beep table: a profile's vector, and the title it converts.
// How far off the length of a minute's program stream was read: about two pictures and a half.
constexpr double ProgramStreamLengthEstimate = 0.1;

struct OutputKind {
    const char* id; // the test's name
    const char* name;
    Args options;
    const char* extension;
    const FlashBeep::Title& (*title)() = nullptr; // the one title converted; none: each title of the sync disc
    double newFrame = 0; // a frame at the rate the options set other than the title's; 0: none set
    // How near each beep lies to its flash; 0: within a frame of the slower of the title and the output.
    double inStep = 0;
    // How much longer than the title the writer states the output beyond that frame: ASF counts an MP3's lead-in,
    // which plays before the first picture, in its length, and a copied sound that starts before the picture is
    // kept there.
    double statedLonger = 0;
    // How far off a program stream's length may be read: it states none, and a reader estimates it from the last
    // times it finds near the file's end, which the DVD layout puts on only some of a picture's packets.
    double lengthEstimate = 0;
    const char* soundCodec = nullptr; // ffprobe's name of the output's sound; none: not checked
};

constexpr double NtscFrame = 1001.0 / 30000, FilmFrame = 1001.0 / 24000, PalFrame = 1.0 / 25;
// A frame of the discs' AC-3 sound, and of their DTS.
constexpr double Ac3Frame = 1536.0 / 48000, DtsFrame = 512.0 / 48000;
// An MP3 encoder's lead-in, its encoder's and decoder's delays, at 48 and at 44.1 kHz.
constexpr double Mp3LeadInAt48k = (576 + 529) / 48000.0, Mp3LeadInAt44k = (576 + 529) / 44100.0;

// A profile's vector with the frame rate set as the command builders set it: the chain's timing filter names
// the rate, but where the profile's builder leaves it bare ("MPEG-2 Video"), and "-ofps" follows the chain.
Args atRate(Args options, const std::string& rate, bool chainNamesRate = true)
{
    const auto chain = std::find(options.begin(), options.end(), "-vf") + 1;
    if (chainNamesRate)
        chain->replace(chain->rfind("fixpts"), std::string::npos, "fixpts=" + rate);
    if (const auto named = std::find(options.begin(), options.end(), "-ofps"); named != options.end())
        named[1] = rate;
    else
        options.insert(chain + 1, { "-ofps", rate });
    return options;
}

// A profile's vector as the command builders make it in safe mode: the disc's decoders named and no cache, the title
// read by "dvd://" (`titleVector`, told by `inSafeMode`).
Args safeMode(Args options)
{
    options.insert(options.end(), { "-vc", "mpeg12,", "-ac", "a52,", "-nocache" });
    return options;
}
bool inSafeMode(const Args& options)
{
    return std::find(options.begin(), options.end(), "-nocache") != options.end();
}

// A profile's vector with the title's second sound stream chosen, as the command builder writes that choice.
Args secondTrack(Args options)
{
    *(std::find(options.begin(), options.end(), "-aid") + 1) = "1";
    return options;
}

// The place among the title's sound streams of the one a vector chooses.
qsizetype chosenTrack(const Args& options)
{
    const auto chosen = std::find(options.begin(), options.end(), "-aid");
    return chosen == options.end() ? 0 : std::stoi(chosen[1]);
}

const Args Mpeg4Aac
    = { "-lavdopts", "threads=8", "-of", "lavf", "-lavfopts", "format=mp4", "-af", "volnorm=1", "-srate", "48000",
          "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac", "lavc", "-ovc", "lavc", "-lavcopts",
          "aglobal=3:vglobal=3:vcodec=mpeg4:level=30:vmax_b_frames=0:autoaspect:acodec=libfaac:vbitrate=1500:"
          "abitrate=128:threads=2",
          "-info", "name=\"Movie\":artist=\"Velt_Video_Converter\"", "-aid", "0" };

// The profiles "MTS Video (MPEG-2)" and "MPEG-2 Video", their sound copied, and "AVI Video (DivX)" with a sound
// that is not MP3, copied.
const Args MtsCopiedSound
    = { "-lavdopts", "threads=8", "-of", "lavf", "-lavfopts", "format=mpegts", "-af", "volnorm=1", "-srate", "48000",
          "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac", "copy", "-ovc", "lavc", "-lavcopts",
          "vcodec=mpeg2video:vrc_buf_size=1835:vrc_maxrate=6000:vbitrate=6000:keyint=15:vstrict=0:autoaspect:"
          "vmax_b_frames=2:vb_strategy=1:threads=2",
          "-info", "name=\"Movie\":artist=\"Velt_Video_Converter\"", "-aid", "0" };
const Args Mpeg2CopiedSound
    = { "-lavdopts", "threads=8", "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-af", "volnorm=1", "-srate", "48000",
          "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac", "copy", "-ovc", "lavc", "-lavcopts",
          "vcodec=mpeg2video:vrc_buf_size=1835:vrc_maxrate=6000:vbitrate=6000:keyint=15:vstrict=0:autoaspect:"
          "vmax_b_frames=2:vb_strategy=1:threads=2",
          "-info", "name=\"Movie\":artist=\"Velt_Video_Converter\"", "-aid", "0" };
// "DVD_To_Video_Other_WMV_WAV2_With_MEncoder" and the FLV profile, their pictures at the title's 25.
const Args WmvWma = { "-lavdopts", "threads=8", "-of", "lavf", "-lavfopts", "format=asf", "-af", "volnorm=1", "-srate",
    "44100", "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts=25", "-ofps", "25", "-oac", "lavc",
    "-lavcopts", "aglobal=1:acodec=wmav2:abitrate=128", "-ovc", "lavc", "-lavcopts",
    "vglobal=1:vcodec=wmv2:autoaspect:vbitrate=1500", "-aid", "0" };
// "Xbox 360 (WMV)": WMA at 48 kHz, the pictures at the title's rate.
const Args XboxWmvWma = { "-lavdopts", "threads=8", "-of", "lavf", "-lavfopts", "format=asf", "-af", "volnorm=1",
    "-srate", "48000", "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac", "lavc", "-lavcopts",
    "aglobal=1:acodec=wmav2:abitrate=192", "-ovc", "lavc", "-lavcopts",
    "vglobal=1:vcodec=wmv2:autoaspect:vbitrate=2500", "-aid", "0" };
const Args FlvMp3 = { "-lavdopts", "threads=8", "-of", "lavf", "-lavfopts", "format=flv", "-af", "volnorm=1", "-srate",
    "44100", "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts=25", "-ofps", "25", "-oac", "mp3lame",
    "-lameopts", "abr:br=64", "-ovc", "lavc", "-lavcopts", "vcodec=flv:vbitrate=800:mv0:trell:v4mv:cbp:last_pred=3",
    "-aid", "0" };
// "WMV Video": WMV 8 with MP3 from mencoder's own encoder.
const Args WmvMp3 = { "-lavdopts", "threads=8", "-of", "lavf", "-lavfopts", "format=asf", "-af", "volnorm=1", "-srate",
    "48000", "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac", "mp3lame", "-lameopts",
    "mode=0:cbr:br=128", "-ovc", "lavc", "-lavcopts", "vglobal=1:vcodec=wmv2:autoaspect:vbitrate=1500", "-info",
    "name=\"Movie\":artist=\"Velt_Video_Converter\"", "-aid", "0" };
// "MTS Video (H.264)": x264 and AAC in a transport stream.
const Args MtsH264Aac = { "-lavdopts", "threads=8", "-of", "lavf", "-lavfopts", "format=mpegts", "-af", "volnorm=1",
    "-srate", "48000", "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac", "faac", "-faacopts",
    "br=128:mpeg=4:object=2:raw", "-ovc", "x264", "-x264encopts",
    "crf=22:sar=1/1:trellis=1:chroma_me:trellis=1:chroma_me:threads=auto:level_idc=30:bframes=0:no8x8dct:frameref=6:"
    "partitions=all:keyint=60:nocabac:me=umh:weightp=0:subq=5:profile=baseline:level=30:bitrate=1500",
    "-info", "name=\"Movie\":artist=\"Velt_Video_Converter\"", "-aid", "0" };
const Args AviCopiedSound = { "-lavdopts", "threads=8", "-of", "avi", "-ffourcc", "DX50", "-srate", "48000",
    "-channels", "2", "-vf", "noise,scale=720:-2,harddup,fixpts", "-oac", "copy", "-ovc", "lavc", "-lavcopts",
    "vcodec=mpeg4:vbitrate=1500:autoaspect:keyint=132:threads=2", "-info",
    "name=\"Movie\":artist=\"Velt_Video_Converter\"", "-aid", "0" };

// How long the filter bank of MPEG audio holds its sound back: 481 samples at 48 kHz.
constexpr double MpegAudioFilterBank = 481.0 / 48000;

// A copied sound keeps the disc's own frames end to end, whatever silence is put before or between them: each
// beep within a quarter of a frame of its flash, where other outputs' sound encoders may add a delay of their own.
constexpr double CopiedSoundInStep = PalFrame / 4;

const OutputKind OutputKinds[] = {
    { "MtsCopiedSound", "MTS Video (MPEG-2), its sound copied", MtsCopiedSound, "mts", nullptr, 0, CopiedSoundInStep },
    { "Mpeg2CopiedSound", "MPEG-2 Video, its sound copied", Mpeg2CopiedSound, "mpg", nullptr, 0, CopiedSoundInStep },
    { "Mp4Aac", "MP4 Video (MPEG-4), AAC from ffmpeg", Mpeg4Aac, "mp4" },
    { "IPhone5", "iPhone 5, AAC from ffmpeg", IPhone5, "m4v" },
    { "AviMp3", "AVI Video (DivX), MP3 from mencoder's own encoder", AviDivxMp3, "avi" },
    { "AviXvidMp3", "AVI Video (Xvid), MP3 from mencoder's own encoder", AviXvidMp3, "avi" },
    { "AviCopiedSound", "AVI Video (DivX) with a sound that is not MP3, copied", AviCopiedSound, "avi" },
    { "Mpeg2Mp2", "MPEG-2 with MP2, from mencoder's own encoder", Mpeg2Mp2, "mpg" },
    { "MainMovieBackup", "Main Movie Backup, picture and sound copied", MainTitleBackup, "mpg" },
    { "Mpeg2CopiedSoundOfPal", "MPEG-2 Video, its sound copied, of PAL", Mpeg2CopiedSound, "mpg", &FlashBeep::palTitle,
        0, CopiedSoundInStep },
    { "MtsCopiedSoundOfFilm", "MTS Video (MPEG-2), its sound copied, of an NTSC film", MtsCopiedSound, "mts",
        &FlashBeep::filmTitle, 0, CopiedSoundInStep },
    { "AviCopiedSoundOfPal", "AVI Video (DivX), its sound copied, of PAL", AviCopiedSound, "avi",
        &FlashBeep::palTitle },
    // A home-made disc's LPCM, which mencoder cannot copy (it refused the run): encoded again as AC-3 by ffmpeg.
    { "Mpeg2CopiedSoundOfLpcm", "MPEG-2 Video, its sound copied, of a home-made disc's LPCM", Mpeg2CopiedSound, "mpg",
        &FlashBeep::homeMadeChapterTitle, 0, CopiedSoundInStep },
    { "AviCopiedSoundOfLpcm", "AVI Video (DivX), its sound copied, of a home-made disc's LPCM", AviCopiedSound, "avi",
        &FlashBeep::homeMadeChapterTitle },
    // A backup copies it as the disc holds it.
    { "MainMovieBackupOfLpcm", "Main Movie Backup of a home-made disc's LPCM", MainTitleBackup, "mpg",
        &FlashBeep::homeMadeChapterTitle },
    // A disc's DTS, which mencoder copies in chunks of half a second: AVI lays it out end to end as it is, with every
    // picture; a program stream, whose writer stamps each frame, has it encoded again as AC-3 (ffmpeg had stamped the
    // chunks' frames all at once, and the run ended failed for its short sound).
    { "Mpeg2CopiedSoundOfDts", "MPEG-2 Video, its sound copied, of a disc's DTS", Mpeg2CopiedSound, "mpg",
        &FlashBeep::dtsChapterTitle, 0, CopiedSoundInStep, 0, 0, "ac3" },
    { "AviCopiedSoundOfDts", "AVI Video (DivX), its sound copied, of a disc's DTS", AviCopiedSound, "avi",
        &FlashBeep::dtsChapterTitle, 0, CopiedSoundInStep, 0, 0, "dts" },
    // A disc's MPEG audio, which mencoder hands over in chunks as DTS and laid out in AVI 62 ms ahead of its picture,
    // is encoded again as AC-3 (a program stream's run had ended failed); its beeps may come as much later again as
    // the filter bank of MPEG audio holds its sound back, which its decoders place differently.
    { "Mpeg2CopiedSoundOfMpegAudio", "MPEG-2 Video, its sound copied, of a disc's MPEG audio", Mpeg2CopiedSound, "mpg",
        &FlashBeep::mpegAudioChapterTitle, 0, CopiedSoundInStep + MpegAudioFilterBank, 0, 0, "ac3" },
    { "AviCopiedSoundOfMpegAudio", "AVI Video (DivX), its sound copied, of a disc's MPEG audio", AviCopiedSound, "avi",
        &FlashBeep::mpegAudioChapterTitle, 0, CopiedSoundInStep + MpegAudioFilterBank, 0, 0, "ac3" },
    { "IPhone5At2997", "iPhone 5 at 29.97, AAC from ffmpeg", atRate(IPhone5, "30000/1001"), "m4v", nullptr, NtscFrame },
    // PAL at 29.97: each beep within half a frame of that rate of its flash, though the flashes lie anywhere
    // within a frame of it; the chapters' flashes come on every place of its grid over the title.
    { "AviMp3At2997OfPal", "AVI Video (DivX) at 29.97, MP3 from mencoder's own encoder, of PAL",
        atRate(AviDivxMp3, "30000/1001"), "avi", &FlashBeep::palTitle, NtscFrame, NtscFrame / 2 },
    { "IPhone5At2997OfPal", "iPhone 5 at 29.97, AAC from ffmpeg, of PAL", atRate(IPhone5, "30000/1001"), "m4v",
        &FlashBeep::palTitle, NtscFrame, NtscFrame / 2 },
    { "Mp4At2997OfChapters", "MP4 Video (MPEG-4) at 29.97, AAC from ffmpeg, of PAL chapters as cells of one stream",
        atRate(Mpeg4Aac, "30000/1001"), "mp4", &FlashBeep::chapterTitle, NtscFrame, NtscFrame / 2 },
    { "Mp4At2397OfPal", "MP4 Video (MPEG-4) at 23.97, AAC from ffmpeg, of PAL", atRate(Mpeg4Aac, "24000/1001"), "mp4",
        &FlashBeep::palTitle, FilmFrame },
    // A title of one kind at a new rate: each beep within half a frame of that rate of its flash, though mencoder
    // shows the pictures a frame late.
    { "Mpeg2Mp2At25OfFilm", "MPEG-2 with MP2 at 25, of an NTSC film", atRate(Mpeg2Mp2, "25"), "mpg",
        &FlashBeep::filmTitle, PalFrame, PalFrame / 2 },
    { "Mp4At25OfFilm", "MP4 Video (MPEG-4) at 25, AAC from ffmpeg, of an NTSC film", atRate(Mpeg4Aac, "25"), "mp4",
        &FlashBeep::filmTitle, PalFrame, PalFrame / 2 },
    { "Mp4At2997OfFilm", "MP4 Video (MPEG-4) at 29.97, AAC from ffmpeg, of an NTSC film",
        atRate(Mpeg4Aac, "30000/1001"), "mp4", &FlashBeep::filmTitle, NtscFrame, NtscFrame / 2 },
    // A film flashing on each picture of its pulldown's cadence, which lie on four places of the 29.97 grid.
    { "Mp4At2997OfFilmPhases",
        "MP4 Video (MPEG-4) at 29.97, AAC from ffmpeg, of an NTSC film flashing on each picture "
        "of its cadence",
        atRate(Mpeg4Aac, "30000/1001"), "mp4", &FlashBeep::filmPhasesTitle, NtscFrame, NtscFrame / 2 },
    // An MP3 in AVI, whose encoder's lead-in the writer has no field to mark: each beep within half a frame of its
    // flash, at the title's rate as at a new one.
    { "AviMp3OfPal", "AVI Video (DivX), MP3, of PAL", AviDivxMp3, "avi", &FlashBeep::palTitle, 0, PalFrame / 2 },
    { "AviMp3OfFilm", "AVI Video (DivX), MP3, of an NTSC film", AviDivxMp3, "avi", &FlashBeep::filmTitle, 0,
        FilmFrame / 2 },
    // ASF and FLV have no such field either.
    { "WmvMp3OfChapters", "WMV Video, MP3, of PAL chapters as cells of one stream", WmvMp3, "wmv",
        &FlashBeep::chapterTitle, 0, PalFrame / 2, Mp3LeadInAt48k },
    { "FlvMp3OfChapters", "FLV, MP3, of PAL chapters as cells of one stream", FlvMp3, "flv", &FlashBeep::chapterTitle,
        0, PalFrame / 2 },
    { "WmvMp3OfVideoAndFilm", "WMV Video, MP3, of NTSC video and film", WmvMp3, "wmv", &FlashBeep::mixedTitle, 0,
        FilmFrame / 2, Mp3LeadInAt48k },
    // Xvid's B-frames hold every picture a frame back in AVI, which the lead-in used to hide.
    { "AviXvidMp3OfPal", "AVI Video (Xvid), MP3, of PAL", AviXvidMp3, "avi", &FlashBeep::palTitle, 0, PalFrame / 2 },
    // A title mixing film and video: each beep within half a frame of the new rate of its flash, in its video and
    // in its film.
    { "IPhone5At25OfVideoAndFilm", "iPhone 5 at 25, of NTSC video and film", atRate(IPhone5, "25"), "m4v",
        &FlashBeep::mixedTitle, PalFrame, PalFrame / 2 },
    { "AviMp3At2397OfVideoAndFilm", "AVI Video (DivX) at 23.97, of NTSC video and film",
        atRate(AviDivxMp3, "24000/1001"), "avi", &FlashBeep::mixedTitle, FilmFrame, FilmFrame / 2 },
    { "IPhone5At25OfFilmThenVideo", "iPhone 5 at 25, of an NTSC film ending on video", atRate(IPhone5, "25"), "m4v",
        &FlashBeep::filmThenVideoTitle, PalFrame, PalFrame / 2 },
    { "AviMp3At2397OfFilmThenVideo", "AVI Video (DivX) at 23.97, of an NTSC film ending on video",
        atRate(AviDivxMp3, "24000/1001"), "avi", &FlashBeep::filmThenVideoTitle, FilmFrame, FilmFrame / 2 },
    // Safe mode, which names the disc's decoders, reads the title as without it.
    { "Mpeg2Mp2InSafeMode", "MPEG-2 with MP2 in safe mode", safeMode(Mpeg2Mp2), "mpg" },
    { "Mp4AacOfPalInSafeMode", "MP4 Video (MPEG-4) in safe mode, of PAL", safeMode(Mpeg4Aac), "mp4",
        &FlashBeep::palTitle },
    { "AviMp3OfPalInSafeMode", "AVI Video (DivX), MP3, in safe mode, of PAL", safeMode(AviDivxMp3), "avi",
        &FlashBeep::palTitle, 0, PalFrame / 2 },
    { "Mp4AacOfFilmInSafeMode", "MP4 Video (MPEG-4) in safe mode, of an NTSC film", safeMode(Mpeg4Aac), "mp4",
        &FlashBeep::filmTitle },
    { "IPhone5At2997OfPalInSafeMode", "iPhone 5 at 29.97 in safe mode, of PAL", safeMode(atRate(IPhone5, "30000/1001")),
        "m4v", &FlashBeep::palTitle, NtscFrame },
    // A title's second sound stream, starting after the picture or before it, placed by its own cells' sound; the
    // first of the same title by its own.
    { "Mp4AacOfSecondTrackLate", "MP4 Video (MPEG-4), AAC from ffmpeg, of a second sound stream starting late",
        secondTrack(Mpeg4Aac), "mp4", &FlashBeep::secondTrackLateTitle },
    { "Mp4AacOfSecondTrackEarly", "MP4 Video (MPEG-4), AAC from ffmpeg, of a second sound stream starting early",
        secondTrack(Mpeg4Aac), "mp4", &FlashBeep::secondTrackEarlyTitle },
    { "Mp4AacOfFirstTrackBesideALateOne", "MP4 Video (MPEG-4), AAC from ffmpeg, of a first sound stream", Mpeg4Aac,
        "mp4", &FlashBeep::secondTrackLateTitle },
    { "Mpeg2CopiedSoundOfSecondTrackLate", "MPEG-2 Video, its sound copied, of a second sound stream starting late",
        secondTrack(Mpeg2CopiedSound), "mpg", &FlashBeep::secondTrackLateTitle, 0, CopiedSoundInStep, 0,
        ProgramStreamLengthEstimate },
    { "Mpeg2CopiedSoundOfSecondTrackEarly", "MPEG-2 Video, its sound copied, of a second sound stream starting early",
        secondTrack(Mpeg2CopiedSound), "mpg", &FlashBeep::secondTrackEarlyTitle, 0, CopiedSoundInStep,
        FlashBeep::SecondTrackEarlySeconds },
    { "Mpeg2CopiedSoundOfFirstTrackBesideAnEarlyOne", "MPEG-2 Video, its sound copied, of a first sound stream",
        Mpeg2CopiedSound, "mpg", &FlashBeep::secondTrackEarlyTitle, 0, CopiedSoundInStep, 0,
        ProgramStreamLengthEstimate },
    { "AviMp3OfSecondTrackLate", "AVI Video (DivX), MP3, of a second sound stream starting late",
        secondTrack(AviDivxMp3), "avi", &FlashBeep::secondTrackLateTitle, 0, PalFrame / 2 },
    { "AviMp3OfSecondTrackEarly", "AVI Video (DivX), MP3, of a second sound stream starting early",
        secondTrack(AviDivxMp3), "avi", &FlashBeep::secondTrackEarlyTitle, 0, PalFrame / 2 },
};

// The kind as a test's listing names it.
void PrintTo(const OutputKind& kind, std::ostream* out)
{
    *out << kind.name;
}

// One output kind a test, so that each stays a few conversions long however slow the machine.
class KoCoreHDModuleOutput : public KoCoreHDModule, public ::testing::WithParamInterface<OutputKind> { };

} // namespace

// Discs hold a title's sound where it lies against the picture, cell by cell: late after the picture, after a
// still picture's short sound, after a still picture without sound, across the chapters of one stream, before
// the picture, late and past the picture. Each output keeps every flash with its
// beep within a frame, from the first to the last, whichever way its sound is made: copied beside a new
// picture, encoded by ffmpeg in a second stage, by mencoder's own encoders, or copied with the picture. The
// vectors are the profiles' as argv-inspect prints them. At a frame rate the settings window sets other than
// the title's own, the title's pictures are repeated or left out to fill the new rate: each flash stays at its
// time on the title's timeline, with its beep, and the output plays as long as the title. An output of one title
// keeps each of its pictures to the last, as many as the title plays at the output's rate. So it does in safe mode.
TEST_P(KoCoreHDModuleOutput, KeepsTheTitlesFlashesWithTheirBeeps)
{
    ASSERT_FALSE(FlashBeep::syncDisc().isEmpty());
    const OutputKind& kind = GetParam();
    const struct {
        const char* name;
        FlashBeep::SyncTitle title;
    } titles[] = {
        { "sound 1 s late", FlashBeep::SyncLateSound },
        { "a still picture with a short sound first", FlashBeep::SyncStillWithShortSound },
        { "a still picture without sound first", FlashBeep::SyncMuteStill },
        { "chapters as cells of one stream", FlashBeep::SyncChapters },
        { "sound 0.2 s early", FlashBeep::SyncEarlySound },
        { "sound 0.3 s late and 0.3 s past the picture", FlashBeep::SyncOverrunningSound },
    };
    // A frame at 25 a second; a sound encoder's own delay at the start lies well inside it. At a new rate a
    // picture may also show a frame of that rate late: mencoder shows the first one twice behind its decoder's
    // delay, and each from the first frame of the new rate after its time.
    constexpr double InStep = 0.04;
    if (kind.title) {
        const FlashBeep::Title& title = kind.title();
        ASSERT_FALSE(title.disc.isEmpty());
        const QString name = QStringLiteral("%1.%2").arg(QLatin1String(kind.name), QLatin1String(kind.extension));
        EXPECT_EQ(
            run(titleVector(kind.options, name, inSafeMode(kind.options), title.disc, title.title)), KOCOREHD_RUN_OK)
            << collected().log;
        const auto marks = FlashBeep::marks(output(name));
        ASSERT_TRUE(marks.has_value());
        ASSERT_EQ(marks->flashes.size(), title.flashes.size()) << timesText(marks->flashes);
        ASSERT_EQ(marks->beeps.size(), title.flashes.size()) << timesText(marks->beeps);
        // Within a frame of the slower of the title and the output, a film's at the slowest.
        const double frame = std::max(title.frameSeconds, FilmFrame) + 0.001 + kind.newFrame;
        const double inStep = kind.inStep > 0 ? kind.inStep + 0.001 : frame;
        for (qsizetype i = 0; i < title.flashes.size(); ++i) {
            SCOPED_TRACE(title.flashes[i]);
            EXPECT_NEAR(marks->beeps[i], marks->flashes[i], inStep);
            EXPECT_NEAR(marks->flashes[i] - marks->pictureStart, title.flashes[i], frame);
        }
        EXPECT_NEAR(probe(output(name)).duration, title.seconds, frame + kind.statedLonger + kind.lengthEstimate);
        // Every picture of the title, its last as well, as many as it plays at the output's rate; at a new rate one
        // more where mencoder shows the first picture twice.
        const double pictures = title.seconds * MediaCheck::frameRate(output(name));
        if (kind.newFrame > 0)
            EXPECT_NEAR(MediaCheck::videoFrames(output(name)), pictures, 1.0 + 0.001);
        else
            EXPECT_EQ(MediaCheck::videoFrames(output(name)), std::lround(pictures));
        // The sound stream chosen, not another.
        const QList<double> other = FlashBeep::beepsOfAnotherTrack(
            title, *marks, chosenTrack(kind.options), std::numeric_limits<double>::infinity());
        EXPECT_TRUE(other.isEmpty()) << "beeps of another sound stream at " << timesText(other);
        if (kind.soundCodec) {
            EXPECT_TRUE(probe(output(name)).codecs.contains(QLatin1String(kind.soundCodec)));
        }
        return;
    }
    for (const auto& title : titles) {
        SCOPED_TRACE(title.name);
        clearLog();
        const QString name
            = QStringLiteral("%1, %2.%3")
                  .arg(QLatin1String(kind.name), QLatin1String(title.name), QLatin1String(kind.extension));
        const int32_t result
            = run(titleVector(kind.options, name, inSafeMode(kind.options), FlashBeep::syncDisc(), title.title));
        EXPECT_EQ(result, KOCOREHD_RUN_OK) << collected().log;
        const QList<double> apart = FlashBeep::beepsAgainstFlashes(output(name));
        EXPECT_EQ(apart.size(), std::size(FlashBeep::SyncFlashSeconds));
        const double inStep = kind.inStep > 0 ? kind.inStep + 0.001 : InStep + kind.newFrame;
        for (qsizetype flash = 0; flash < apart.size(); ++flash)
            EXPECT_LE(std::abs(apart[flash]), inStep)
                << "flash " << flash << " has its beep " << apart[flash] << " s after it";
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, KoCoreHDModuleOutput, ::testing::ValuesIn(OutputKinds),
    [](const ::testing::TestParamInfo<OutputKind>& info) { return std::string(info.param.id); });

// The disc's own subtitle, which mencoder draws as it reads the title, shows in the pictures of its time on the
// title, in the colours the disc gives it, through ffmpeg's second stage and through mencoder's own writer, of the
// whole title and of a trim, in safe mode and in two passes too, PAL and NTSC. A trim starts at the unit
// that holds its start, after the subtitle's, so it shows from the trim's first picture and ends as long before the
// title's end as on the title. The output keeps the title's last picture.
TEST_F(KoCoreHDModule, DrawsTheDiscsOwnSubtitleInThePicturesOfItsTime)
{
    const Args subtitle = { "-sid", "0", "-spualign", "0", "-subpos", "100" };
    const Args trim = { "-ss", "1" };
    struct Row {
        const char* name;
        Args options;
        bool trimmed = false;
        bool safeMode = false;
        bool ntsc = false; // the NTSC disc's title at its 29.97 pictures a second, not the holiday disc's PAL one
        bool twoPasses = false; // a first pass to the null device before it, the second reading its statistics
    };
    const Row rows[] = {
        { "whole.mp4", H264Aac + subtitle },
        { "whole.avi", AviDivxMp3 + subtitle },
        { "trimmed.mp4", H264Aac + subtitle + trim, true },
        { "trimmed.avi", AviDivxMp3 + subtitle + trim, true },
        { "safe-mode-trimmed.avi", safeMode(AviDivxMp3 + subtitle + trim), true, true },
        { "ntsc-whole.avi", AviDivxMp3 + subtitle, false, false, true },
        { "ntsc-trimmed.avi", AviDivxMp3 + subtitle + trim, true, false, true },
        { "two-passes.avi", AviDivxMp3 + subtitle, false, false, false, true },
    };
    ASSERT_FALSE(TestDisc::subtitledNtscDisc().isEmpty());
    // Each picture whose time holds the subtitle's shows it, that at its end aside.
    constexpr double TitleSeconds = 4, Late = 0.01;
    // The luma of the green bar is 150; the disc's red drawn over it about 90, colours of mencoder's own guess 160.
    constexpr int RedBoxLuma = 120;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        const double frame = row.ntsc ? 1001.0 / 30000 : 1.0 / 25;
        Args options = row.options;
        if (row.twoPasses)
            options.insert(options.end(), { "-passlogfile", output(QStringLiteral("passes.log")).toStdString() });
        const auto withPass = [&](int pass) {
            Args passOptions = options;
            if (row.twoPasses)
                *(std::find(passOptions.begin(), passOptions.end(), "-lavcopts") + 1)
                    += ":vpass=" + std::to_string(pass);
            return row.ntsc ? titleVector(passOptions, name, row.safeMode, TestDisc::subtitledNtscDisc(), 1)
                            : titleVector(passOptions, name, row.safeMode);
        };
        if (row.twoPasses) {
            Args first = withPass(1);
            *(std::find(first.begin(), first.end(), "-o") + 1) = "null";
            ASSERT_EQ(run(first), KOCOREHD_RUN_OK) << collected().log;
        }
        ASSERT_EQ(run(withPass(2)), KOCOREHD_RUN_OK) << collected().log;
        const QList<FlashBeep::CuePicture> pictures = TestDisc::subPicturePictures(output(name));
        ASSERT_FALSE(pictures.isEmpty());
        const double pictureEnd = pictures.back().time + frame;
        const FlashBeep::Cue cue = row.trimmed
            ? FlashBeep::Cue { 0, pictureEnd - (TitleSeconds - TestDisc::SubPictureEnd) }
            : FlashBeep::Cue { TestDisc::SubPictureStart, TestDisc::SubPictureEnd };
        const QList<double> wrong = FlashBeep::wronglyCued(pictures, { cue }, Late);
        EXPECT_TRUE(wrong.isEmpty()) << "pictures drawn wrong at " << timesText(wrong);
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const auto& picture) { return picture.cue; }));
        // From the picture whose time holds the trim's start.
        const double trimStart = row.trimmed ? 1 : 0;
        EXPECT_EQ(
            pictures.size(), std::lround(TitleSeconds / frame) - std::lround(std::floor(trimStart / frame + 1e-6)))
            << "every picture from the trim to the title's end, its last too";
        const QList<int> red = TestDisc::subPictureRedBoxLumas(output(name));
        ASSERT_EQ(red.size(), pictures.size());
        for (qsizetype i = 0; i < red.size(); ++i) {
            if (pictures[i].cue) {
                EXPECT_LT(red[i], RedBoxLuma) << "picture " << i << " draws the subtitle in colours not the disc's";
            }
        }
        if (row.trimmed) {
            EXPECT_LT(pictureEnd, TitleSeconds - TestDisc::SubPictureStart);
        }
    }
}

// A subtitle file burnt into a title read by its fields at a new rate (one mixing film and video, or a film at
// 29.97) shows each cue where it lies against the title's pictures, whole or trimmed: a cue from a fifth of a
// second before each flash to as long after it shows from a fifth of a second before the flash's picture, within
// a frame of the output and the one picture of the title that the new rate may show late, on video before and
// after film alike.
TEST_F(KoCoreHDModule, DrawsASubtitleFileAgainstTheFlashesOfATitleReadByItsFieldsAtANewRate)
{
    constexpr double Before = 0.2, After = 0.2;
    struct Conversion {
        const char* name;
        const FlashBeep::Title& title;
        Args options;
        const char* extension;
        double newFrame;
        double seek = 0;
    };
    const Args mp4At25 = atRate(Mpeg4Aac, "25");
    const Conversion conversions[] = {
        { "video then film to MP4 at 25", FlashBeep::mixedTitle(), mp4At25, "mp4", PalFrame },
        { "film then video to MP4 at 25", FlashBeep::filmThenVideoTitle(), mp4At25, "mp4", PalFrame },
        { "film then video to AVI at 23.976", FlashBeep::filmThenVideoTitle(), atRate(AviDivxMp3, "24000/1001"), "avi",
            FilmFrame },
        { "film then video trimmed to MP4 at 25", FlashBeep::filmThenVideoTitle(),
            Args { "-ss", "2", "-endpos", "6" } + mp4At25, "mp4", PalFrame, 2 },
        { "film to MP4 at 29.97", FlashBeep::filmTitle(), atRate(Mpeg4Aac, "30000/1001"), "mp4", NtscFrame },
        { "film trimmed to MP4 at 29.97", FlashBeep::filmTitle(),
            Args { "-ss", "2", "-endpos", "4" } + atRate(Mpeg4Aac, "30000/1001"), "mp4", NtscFrame, 2 },
    };
    for (const Conversion& conversion : conversions) {
        SCOPED_TRACE(conversion.name);
        const FlashBeep::Title& title = conversion.title;
        ASSERT_FALSE(title.disc.isEmpty());
        clearLog();
        const QString subtitles = output(QStringLiteral("%1.srt").arg(QLatin1String(conversion.name)));
        QFile file(subtitles);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const auto stamp = [](double seconds) {
            const long ms = std::lround(seconds * 1000);
            return QStringLiteral("00:00:%1,%2")
                .arg(ms / 1000, 2, 10, QLatin1Char('0'))
                .arg(ms % 1000, 3, 10, QLatin1Char('0'));
        };
        QList<double> flashes; // those the output holds
        for (qsizetype i = 0; i < title.flashes.size(); ++i) {
            file.write(QStringLiteral("%1\n%2 --> %3\nCUE %1\n\n")
                           .arg(i + 1)
                           .arg(stamp(title.flashes[i] - Before), stamp(title.flashes[i] + After))
                           .toUtf8());
            if (title.flashes[i] > conversion.seek + 0.5)
                flashes << title.flashes[i];
        }
        file.close();
        const Args subtitled = { "-sub", subtitles.toStdString(), "-subcp", "UTF-8", "-font",
            (TestSupport::programFolder() + QStringLiteral("Fonts/DejaVuSans.ttf")).toStdString(), "-spualign", "0",
            "-subpos", "90" };
        const QString name
            = QStringLiteral("%1.%2").arg(QLatin1String(conversion.name), QLatin1String(conversion.extension));
        ASSERT_EQ(
            run(titleVector(conversion.options + subtitled, name, false, title.disc, title.title)), KOCOREHD_RUN_OK)
            << collected().log;
        const QList<FlashBeep::CuePicture> pictures = FlashBeep::cuePictures(output(name));
        // In the output: each flash's first picture, and its cue's first.
        const QList<double> flashed = flashStarts(pictures);
        QList<double> cued;
        ASSERT_EQ(flashed.size(), flashes.size()) << timesText(flashed);
        for (const double flash : flashed) {
            const auto cue = std::find_if(pictures.begin(), pictures.end(),
                [&](const auto& picture) { return picture.cue && picture.time > flash - Before - 0.5; });
            cued << (cue == pictures.end() ? std::numeric_limits<double>::infinity() : cue->time);
        }
        const double allowance = conversion.newFrame + NtscFrame + 0.001;
        for (qsizetype i = 0; i < flashed.size(); ++i) {
            SCOPED_TRACE(flashes[i]);
            EXPECT_NEAR(cued[i] - flashed[i], -Before, allowance) << "cues at " << timesText(cued);
        }
    }
}

namespace {

// A profile's vector with the sound turned off, as the command builder writes it in place of the sound's choice.
Args withoutSound(Args options)
{
    const auto chosen = std::find(options.begin(), options.end(), "-aid");
    if (chosen != options.end())
        options.erase(chosen, chosen + 2);
    options.push_back("-nosound");
    return options;
}

// A title with a still picture through one profile's vector, whole or trimmed.
struct StillKind {
    const char* id; // the test's name
    const char* name;
    FlashBeep::StillTitle title;
    Args options;
    const char* extension;
    double trimStart = 0; // with trimLength: the trim
    double trimLength = 0;
    // How much further than a frame the output's length and the still's tone may lie from the title's, for a sound
    // encoder's own frames: WMA, its first frame's lead lost at the output's start (42 ms of the tone) and its last
    // frame counted whole in the length (about 90 ms past the title's, as without a still); MP3 in FLV, whose writer
    // starts the picture after the encoder's lead-in and counts it in the length.
    double soundSlack = 0;
    double frame = PalFrame; // a frame of the output's rate, within which each beep keeps to its flash
    FlashBeep::TvSystem system = FlashBeep::TvSystem::Pal; // the still disc's
    double inStep = 0; // how near each beep lies to its flash; 0: within `frame`
};
const StillKind StillKinds[] = {
    { "FirstToMp4", "a still first, MP4 (MPEG-4)", FlashBeep::StillFirst, Mpeg4Aac, "mp4" },
    { "FirstToIPhone5", "a still first, iPhone 5 (H.264)", FlashBeep::StillFirst, IPhone5, "m4v" },
    { "FirstToAviMp3", "a still first, AVI with MP3", FlashBeep::StillFirst, AviDivxMp3, "avi" },
    { "FirstToMpeg2CopiedSound", "a still first, MPEG-2 with its sound copied", FlashBeep::StillFirst,
        OutputKinds[1].options, "mpg", 0, 0, 0, PalFrame, FlashBeep::TvSystem::Pal, CopiedSoundInStep },
    { "ShortFirstToMp4", "a still with a short sound first, MP4 (MPEG-4)", FlashBeep::ShortStillFirst, Mpeg4Aac,
        "mp4" },
    { "InChapterToMpeg2CopiedSound", "a still inside a chapter, MPEG-2 with its sound copied",
        FlashBeep::StillInChapter, OutputKinds[1].options, "mpg", 0, 0, 0, PalFrame, FlashBeep::TvSystem::Pal,
        CopiedSoundInStep },
    { "InChapterTrimmedToMp4", "a still inside a chapter trimmed across, MP4 (MPEG-4)", FlashBeep::StillInChapter,
        Mpeg4Aac, "mp4", 2, 5 },
    // The still of this title is laid out on the disc before its first cell: a read of the disc cannot reach a unit
    // after it, and the trim reads the framed copy from there.
    { "InChapterTrimmedAfterItToMp4", "a still laid out before the title trimmed after it, MP4 (MPEG-4)",
        FlashBeep::StillInChapter, Mpeg4Aac, "mp4", 5, 3 },
    { "InChapterTrimmedAfterItToAviMp3", "a still laid out before the title trimmed after it, AVI with MP3",
        FlashBeep::StillInChapter, AviDivxMp3, "avi", 5, 3 },
    { "InChapterTrimmedAfterItToMpeg2CopiedSound",
        "a still laid out before the title trimmed after it, MPEG-2 with its sound copied", FlashBeep::StillInChapter,
        OutputKinds[1].options, "mpg", 5, 3 },
    { "ShortFirstTrimmedAfterItToMp4", "a still with a short sound laid out after the feature, trimmed after it, MP4",
        FlashBeep::ShortStillFirst, Mpeg4Aac, "mp4", 3, 4 },
    { "InChapterTrimmedToIPhone5", "a still inside a chapter trimmed across, iPhone 5 (H.264)",
        FlashBeep::StillInChapter, IPhone5, "m4v", 2, 5 },
    { "InChapterTrimmedToAviMp3", "a still inside a chapter trimmed across, AVI with MP3", FlashBeep::StillInChapter,
        AviDivxMp3, "avi", 2, 5 },
    // Its copied sound is encoded again from the trim's unit: ffmpeg's DVD writer, waiting for that encoder, hands
    // the picture on in one of two clocks.
    { "InChapterTrimmedToMpeg2CopiedSound", "a still inside a chapter trimmed across, MPEG-2 with its sound copied",
        FlashBeep::StillInChapter, OutputKinds[1].options, "mpg", 2, 5 },
    // A trim from the title's start, where mencoder would end the sound with the picture, the still's second short.
    { "FirstTrimmedToMpeg2CopiedSound", "a still first trimmed from 0, MPEG-2 with its sound copied",
        FlashBeep::StillFirst, OutputKinds[1].options, "mpg", 0, 6, 0, PalFrame, FlashBeep::TvSystem::Pal,
        CopiedSoundInStep },
    // A trim that starts after the still is read from the unit that holds its start, the still's cell placed on the
    // title as a reader shows it: it had fallen back to mencoder's own seek, its beeps 0.46 s late or the run failed.
    { "FirstTrimmedAfterItToMp4", "a still first trimmed after it, MP4 (MPEG-4)", FlashBeep::StillFirst, Mpeg4Aac,
        "mp4", 2, 4 },
    { "FirstTrimmedAfterItToAviMp3", "a still first trimmed after it, AVI with MP3", FlashBeep::StillFirst, AviDivxMp3,
        "avi", 4, 3 },
    { "FirstTrimmedAfterItToMpeg2CopiedSound", "a still first trimmed after it, MPEG-2 with its sound copied",
        FlashBeep::StillFirst, OutputKinds[1].options, "mpg", 4, 3, 0, PalFrame, FlashBeep::TvSystem::Pal,
        CopiedSoundInStep },
    { "FirstToMpeg2Mp2", "a still first, MPEG-2 with MP2", FlashBeep::StillFirst, Mpeg2Mp2, "mpg" },
    { "InChapterToMpeg2Mp2", "a still inside a chapter, MPEG-2 with MP2", FlashBeep::StillInChapter, Mpeg2Mp2, "mpg" },
    { "InChapterTrimmedToMpeg2Mp2", "a still inside a chapter trimmed across, MPEG-2 with MP2",
        FlashBeep::StillInChapter, Mpeg2Mp2, "mpg", 2, 5 },
    { "FirstToWmv", "a still first, WMV with WMA", FlashBeep::StillFirst, WmvWma, "wmv", 0, 0, 0.07 },
    { "InChapterTrimmedToWmv", "a still inside a chapter trimmed across, WMV with WMA", FlashBeep::StillInChapter,
        WmvWma, "wmv", 2, 5, 0.07 },
    { "FirstToFlv", "a still first, FLV with MP3", FlashBeep::StillFirst, FlvMp3, "flv", 0, 0, Mp3LeadInAt44k },
    { "InChapterTrimmedToFlv", "a still inside a chapter trimmed across, FLV with MP3", FlashBeep::StillInChapter,
        FlvMp3, "flv", 2, 5, Mp3LeadInAt44k },
    // At a new rate mencoder repeats and leaves out pictures by itself, and the hold lies among its frames.
    { "FirstToMp4At50", "a still first, MP4 (MPEG-4) at 50", FlashBeep::StillFirst, atRate(Mpeg4Aac, "50"), "mp4", 0, 0,
        0, 1.0 / 50 },
    { "InChapterTrimmedToIPhone5At50", "a still inside a chapter trimmed across, iPhone 5 (H.264) at 50",
        FlashBeep::StillInChapter, atRate(IPhone5, "50"), "m4v", 2, 5, 0, 1.0 / 50 },
    { "FirstToAviMp3At2997", "a still first, AVI with MP3 at 29.97", FlashBeep::StillFirst,
        atRate(AviDivxMp3, "30000/1001"), "avi", 0, 0, 0, NtscFrame },
    { "InChapterTrimmedToAviMp3At2997", "a still inside a chapter trimmed across, AVI with MP3 at 29.97",
        FlashBeep::StillInChapter, atRate(AviDivxMp3, "30000/1001"), "avi", 2, 5, 0, NtscFrame },
    // At 29.97 no picture of mencoder's Matroska intermediate has a duration: the clock of a picture handed to the
    // MPEG and QuickTime writers' filter is told by the pictures' pace.
    { "FirstToMp4At2997", "a still first, MP4 (MPEG-4) at 29.97", FlashBeep::StillFirst, atRate(Mpeg4Aac, "30000/1001"),
        "mp4", 0, 0, 0, NtscFrame },
    // "MPEG-2 Video" leaves the chain's rate bare, and its sound copied is moved by filters of its packets, its
    // frames kept end to end: each beep within half a frame of the new rate of its flash, which shows at that
    // rate's frames. A trim from the title's start, where mencoder would end the sound with the picture.
    { "FirstToMpeg2CopiedSoundAt2997", "a still first, MPEG-2 with its sound copied at 29.97", FlashBeep::StillFirst,
        atRate(Mpeg2CopiedSound, "30000/1001", false), "mpg", 0, 0, 0, NtscFrame, FlashBeep::TvSystem::Pal,
        NtscFrame / 2 },
    { "FirstTrimmedToMp4At2997", "a still first trimmed from 0, MP4 (MPEG-4) at 29.97", FlashBeep::StillFirst,
        atRate(Mpeg4Aac, "30000/1001", false), "mp4", 0, 6, 0, NtscFrame },
    { "FirstTrimmedToMpeg2CopiedSoundAt2997", "a still first trimmed from 0, MPEG-2 with its sound copied at 29.97",
        FlashBeep::StillFirst, atRate(Mpeg2CopiedSound, "30000/1001", false), "mpg", 0, 6, 0, NtscFrame,
        FlashBeep::TvSystem::Pal, NtscFrame / 2 },
    { "NtscFirstToMp4", "an NTSC still first, MP4 (MPEG-4)", FlashBeep::StillFirst, Mpeg4Aac, "mp4", 0, 0, 0, NtscFrame,
        FlashBeep::TvSystem::Ntsc },
    { "NtscInChapterTrimmedToMp4", "an NTSC still inside a chapter trimmed across, MP4 (MPEG-4)",
        FlashBeep::StillInChapter, Mpeg4Aac, "mp4", 2, 5, 0, NtscFrame, FlashBeep::TvSystem::Ntsc },
    { "NtscInChapterTrimmedAfterItToMp4", "an NTSC still laid out before the title trimmed after it, MP4 (MPEG-4)",
        FlashBeep::StillInChapter, Mpeg4Aac, "mp4", 5, 3, 0, NtscFrame, FlashBeep::TvSystem::Ntsc },
    { "NtscInChapterTrimmedAfterItToMp4At25",
        "an NTSC still laid out before the title trimmed after it, MP4 (MPEG-4) at 25", FlashBeep::StillInChapter,
        atRate(Mpeg4Aac, "25"), "mp4", 5, 3, 0, PalFrame, FlashBeep::TvSystem::Ntsc },
    { "NtscFirstToMpeg2Mp2", "an NTSC still first, MPEG-2 with MP2", FlashBeep::StillFirst, Mpeg2Mp2, "mpg", 0, 0, 0,
        NtscFrame, FlashBeep::TvSystem::Ntsc },
    { "NtscInChapterTrimmedToMpeg2Mp2", "an NTSC still inside a chapter trimmed across, MPEG-2 with MP2",
        FlashBeep::StillInChapter, Mpeg2Mp2, "mpg", 2, 5, 0, NtscFrame, FlashBeep::TvSystem::Ntsc },
    // The disc reader's copy of the title, its picture and sound as they are, holds each still as a player does; a
    // trim is cut where it lies on the copy.
    { "FirstToMainMovieBackup", "a still first, Main Movie Backup", FlashBeep::StillFirst, MainTitleBackup, "mpg" },
    { "ShortFirstToMainMovieBackup", "a still with a short sound first, Main Movie Backup", FlashBeep::ShortStillFirst,
        MainTitleBackup, "mpg" },
    { "InChapterToMainMovieBackup", "a still inside a chapter, Main Movie Backup", FlashBeep::StillInChapter,
        MainTitleBackup, "mpg" },
    { "InChapterTrimmedToMainMovieBackup", "a still inside a chapter trimmed across, Main Movie Backup",
        FlashBeep::StillInChapter, MainTitleBackup, "mpg", 2, 5 },
    { "FirstTrimmedToMainMovieBackup", "a still first trimmed from 0, Main Movie Backup", FlashBeep::StillFirst,
        MainTitleBackup, "mpg", 0, 6 },
    { "NtscFirstToMainMovieBackup", "an NTSC still first, Main Movie Backup", FlashBeep::StillFirst, MainTitleBackup,
        "mpg", 0, 0, 0, NtscFrame, FlashBeep::TvSystem::Ntsc },
    { "NtscInChapterTrimmedToMainMovieBackup", "an NTSC still inside a chapter trimmed across, Main Movie Backup",
        FlashBeep::StillInChapter, MainTitleBackup, "mpg", 2, 5, 0, NtscFrame, FlashBeep::TvSystem::Ntsc },
    // Without sound, where mencoder would write the output alone.
    { "FirstToMp4WithoutSound", "a still first, MP4 (MPEG-4) without sound", FlashBeep::StillFirst,
        withoutSound(Mpeg4Aac), "mp4" },
    { "InChapterTrimmedToAviWithoutSound", "a still inside a chapter trimmed across, AVI without sound",
        FlashBeep::StillInChapter, withoutSound(AviDivxMp3), "avi", 2, 5 },
    { "NtscFirstToMpeg2WithoutSound", "an NTSC still first, MPEG-2 without sound", FlashBeep::StillFirst,
        withoutSound(Mpeg2Mp2), "mpg", 0, 0, 0, NtscFrame, FlashBeep::TvSystem::Ntsc },
    { "NtscInChapterTrimmedToMp4WithoutSound", "an NTSC still inside a chapter trimmed across, MP4 without sound",
        FlashBeep::StillInChapter, withoutSound(Mpeg4Aac), "mp4", 2, 5, 0, NtscFrame, FlashBeep::TvSystem::Ntsc },
    // In safe mode, which names the disc's decoders.
    { "FirstToMp4InSafeMode", "a still first, MP4 (MPEG-4), in safe mode", FlashBeep::StillFirst, safeMode(Mpeg4Aac),
        "mp4" },
    { "InChapterTrimmedToAviMp3InSafeMode", "a still inside a chapter trimmed across, AVI with MP3, in safe mode",
        FlashBeep::StillInChapter, safeMode(AviDivxMp3), "avi", 2, 5 },
    { "NtscFirstToMpeg2Mp2InSafeMode", "an NTSC still first, MPEG-2 with MP2, in safe mode", FlashBeep::StillFirst,
        safeMode(Mpeg2Mp2), "mpg", 0, 0, 0, NtscFrame, FlashBeep::TvSystem::Ntsc },
};

void PrintTo(const StillKind& kind, std::ostream* out)
{
    *out << kind.name;
}

class KoCoreHDModuleStill : public KoCoreHDModule, public ::testing::WithParamInterface<StillKind> { };

} // namespace

// A still picture held by the disc's player as discs hold a slide: its one frame shown as long as its sound (a
// second of a tone, or a short silence) and then its still time. The output holds it as long with its sound
// whole, whole or trimmed across it: every flash keeps its beep within a frame at its place on the title as a
// player plays it, the output lasts as long as that, and the run ends done, in safe mode as well. An output without
// sound holds it as long: every flash at its place.
TEST_P(KoCoreHDModuleStill, HoldsTheStillWithItsSoundAndKeepsEveryFlashWithItsBeep)
{
    const StillKind& kind = GetParam();
    const FlashBeep::Title title = FlashBeep::stillTitle(kind.title, kind.system);
    ASSERT_FALSE(title.disc.isEmpty());
    // A frame at 25 a second; a sound encoder's own delay at the start lies well inside it.
    constexpr double InStep = 0.04;
    // A copy of the title's stream may start at the navigation unit that holds its trim: up to a unit (0.6 s on this
    // disc) and a frame before it.
    constexpr double TrimLead = 0.6 + InStep;
    const QString name = QStringLiteral("%1.%2").arg(QLatin1String(kind.id), QLatin1String(kind.extension));
    Args options = kind.options;
    const bool trimmed = kind.trimLength > 0;
    // As the command builders write a trim: "-ss" only from a second other than the first.
    if (trimmed && kind.trimStart > 0)
        options.insert(options.end(), { "-ss", std::to_string(kind.trimStart) });
    if (trimmed)
        options.insert(options.end(), { "-endpos", std::to_string(kind.trimLength) });
    ASSERT_EQ(run(titleVector(options, name, inSafeMode(options), title.disc, title.title)), KOCOREHD_RUN_OK)
        << collected().log;

    // The title's times as a player plays them: later than a reader's by the still's hold past its frame.
    const FlashBeep::Still still = FlashBeep::stillOf(kind.title, kind.system);
    const double rangeEnd = trimmed ? kind.trimStart + kind.trimLength : title.seconds;
    const bool holdsTheStill = still.start >= kind.trimStart && still.start < rangeEnd;
    const double hold = holdsTheStill ? still.playedSeconds - title.frameSeconds : 0;
    const auto played = [&](double at) { return at > still.start ? at + hold : at; };
    QList<double> flashes; // those the output holds, as a player plays them
    for (const double flash : title.flashes) {
        if (!trimmed || (flash >= kind.trimStart && flash < rangeEnd))
            flashes << played(flash);
    }
    const bool sounded = std::find(options.begin(), options.end(), "-nosound") == options.end();
    if (sounded) {
        const QList<double> apart = FlashBeep::beepsAgainstFlashes(output(name));
        ASSERT_EQ(apart.size(), flashes.size()) << collected().log;
        const double inStep = kind.inStep > 0 ? kind.inStep + 0.001 : kind.frame;
        for (qsizetype flash = 0; flash < apart.size(); ++flash)
            EXPECT_LE(std::abs(apart[flash]), inStep)
                << "flash " << flash << " has its beep " << apart[flash] << " s after it" << collected().log;
    }
    const auto marks = FlashBeep::marks(output(name));
    ASSERT_EQ(marks.has_value(), sounded);
    const QList<double> shown = sounded ? marks->flashes : flashStarts(FlashBeep::cuePictures(output(name)));
    ASSERT_EQ(shown.size(), flashes.size()) << timesText(shown);
    // Where the output's time lies on the title as a player plays it: a trim may start before its start.
    const double origin = shown.front() - flashes.front();
    for (qsizetype i = 1; i < flashes.size(); ++i)
        EXPECT_NEAR(shown[i] - origin, flashes[i], InStep) << "flash " << i << collected().log;
    // A trim encoded again starts at the picture shown at its start; a copy of the title's stream may start a group
    // of pictures before it.
    if (trimmed && sounded && kind.options != MainTitleBackup) {
        const double start = flashes.front() - (marks->flashes.front() - marks->pictureStart);
        EXPECT_NEAR(start, kind.trimStart, title.frameSeconds + kind.frame + 0.001) << collected().log;
    }

    const double length = probe(output(name)).duration;
    // mencoder writes as much sound as picture: the still's sound kept under its hold leaves none of the rest out.
    if (sounded) {
        EXPECT_GE(MediaCheck::soundEndAfterPicture(output(name)), -InStep - kind.soundSlack);
    }
    if (trimmed) {
        EXPECT_GE(length, kind.trimLength + hold - InStep);
        EXPECT_LE(length, kind.trimLength + hold + TrimLead + kind.soundSlack);
    } else {
        EXPECT_NEAR(length, title.seconds + hold, InStep + kind.soundSlack);
    }
    if (sounded && holdsTheStill && still.toneSeconds > 0) {
        // The still's tone sounds from the still's start for as long as the title holds it.
        const double toneStart = origin + still.start;
        const auto tone = std::find_if(marks->sounding.begin(), marks->sounding.end(),
            [&](const auto& sounding) { return std::abs(sounding.start - toneStart) <= InStep + kind.soundSlack; });
        ASSERT_NE(tone, marks->sounding.end()) << "no sound from " << toneStart << " s";
        EXPECT_NEAR(tone->end - tone->start, still.toneSeconds, InStep + kind.soundSlack);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, KoCoreHDModuleStill, ::testing::ValuesIn(StillKinds),
    [](const ::testing::TestParamInfo<StillKind>& info) { return std::string(info.param.id); });

// Xvid's B-frames leave mencoder's Matroska writer stamped in coding order, and the picture is copied from it into
// the AVI when the sound needs the second stage's silence: the AVI shows each picture a frame after the one
// before, none left out, each flash at its time.
TEST_F(KoCoreHDModule, AnXvidAviMadeThroughTheSecondStageShowsItsPicturesAFrameApart)
{
    ASSERT_FALSE(FlashBeep::syncDisc().isEmpty());
    const QString name = QStringLiteral("Xvid a frame apart.avi");
    ASSERT_EQ(run(titleVector(AviXvidMp3, name, false, FlashBeep::syncDisc(), FlashBeep::SyncOverrunningSound)),
        KOCOREHD_RUN_OK)
        << collected().log;
    const QList<FlashBeep::CuePicture> pictures = FlashBeep::cuePictures(output(name));
    // mencoder may end the picture a frame early.
    EXPECT_NEAR(double(pictures.size()), FlashBeep::SyncFeatureSeconds / PalFrame, 1);
    QList<double> uneven;
    QList<double> flashes;
    for (qsizetype i = 1; i < pictures.size(); ++i) {
        // The decoder gives out its last picture when the file ends, and AVI gives it no time: ffmpeg guesses one.
        const bool last = i == pictures.size() - 1;
        if (!last && std::abs(pictures[i].time - pictures[i - 1].time - PalFrame) > 0.001)
            uneven << pictures[i].time;
        if (pictures[i].flash && !pictures[i - 1].flash)
            flashes << pictures[i].time;
    }
    EXPECT_TRUE(uneven.isEmpty()) << "pictures not a frame after the one before at " << timesText(uneven);
    ASSERT_EQ(flashes.size(), std::size(FlashBeep::SyncFlashSeconds)) << timesText(flashes);
    for (qsizetype i = 0; i < flashes.size(); ++i)
        EXPECT_NEAR(flashes[i], FlashBeep::SyncFlashSeconds[i], PalFrame + 0.001) << "flash " << i;
}

// "Main Movie Backup" as the program builds it (from argv-inspect): every flash of the title is heard with its
// beep, within a frame, at its place from where the backup starts, on the title's own timeline, and the copy
// decodes as cleanly as the title; a trim's copy starts at its start, and its picture at the first whole picture
// from there. A title's second sound stream alike, whether it starts after the picture or before it: a sound that
// starts first is kept before the picture in a copy from the title's start, and a trim lies where it does on the
// title all the same.
TEST_F(KoCoreHDModule, AMainTitleBackupKeepsEveryFlashWithItsBeepFromWhereItStarts)
{
    struct Backup {
        const char* name;
        const FlashBeep::Title& title;
        double start = 0; // seconds into the title
        double length = 0; // 0: to the title's end
        // Whether the copy must decode without a complaint. ffmpeg's DVD writer gives the copy of the features
        // authored apart one sound frame whose time repeats the one before, as it did through a copy of the
        // stream as the disc lays it out; ffmpeg reads a sound frame whose time repeats the one before every few
        // seconds from the two-track titles' own files, and so from their copies.
        bool decodesCleanly = true;
        bool secondTrack = false; // the title's second sound stream chosen
        double soundLead = 0; // how long before the title's first picture the chosen sound starts; less than 0: after
    };
    // The longest a DVD's group of pictures lasts: 15 frames at 25 a second, 18 at 29.97.
    constexpr double DvdGroupOfPictures = 0.6;
    const Backup backups[] = {
        { "a PAL title", FlashBeep::palTitle() },
        { "a film", FlashBeep::filmTitle() },
        { "a PAL title trimmed", FlashBeep::palTitle(), 2, 5 },
        { "a film trimmed", FlashBeep::filmTitle(), 1.5, 4 },
        { "a title of video and film trimmed in its film", FlashBeep::mixedTitle(), 3.2, 5.5 },
        // The second cell restarts its clock, and its sound comes before its picture.
        { "a title of features authored apart", FlashBeep::apartTitle(), 0, 0, false },
        { "a title of features authored apart trimmed across them", FlashBeep::apartTitle(), 5, 6, false },
        // Far more than the pipe holds follows the trim: the copy of the stream still ends when ffmpeg has the
        // trim and ends.
        { "a long title trimmed more than a minute before its end", FlashBeep::longPalTitle(), 2, 5 },
        { "a second sound stream starting late", FlashBeep::secondTrackLateTitle(), 0, 0, false, true,
            -FlashBeep::SecondTrackLateSeconds },
        { "a second sound stream starting late trimmed", FlashBeep::secondTrackLateTitle(), 30, 6, false, true },
        { "a second sound stream starting early", FlashBeep::secondTrackEarlyTitle(), 0, 0, false, true,
            FlashBeep::SecondTrackEarlySeconds },
        { "a second sound stream starting early trimmed", FlashBeep::secondTrackEarlyTitle(), 30, 6, false, true },
        { "a second sound stream starting early trimmed from 0", FlashBeep::secondTrackEarlyTitle(), 0, 6, false, true,
            FlashBeep::SecondTrackEarlySeconds },
        { "a first sound stream beside an early second trimmed", FlashBeep::secondTrackEarlyTitle(), 30, 6, false },
    };
    // A run that waits on its pipe says nothing: it fails at the limit instead of the test waiting for ever.
    const TestSupport::EnvironmentOverride limit("VELT_STAGE_STALL_LIMIT_MS", QByteArray("60000"));
    for (const Backup& backup : backups) {
        SCOPED_TRACE(backup.name);
        ASSERT_FALSE(backup.title.disc.isEmpty());
        clearLog();
        Args options = backup.secondTrack ? secondTrack(MainTitleBackup) : MainTitleBackup;
        if (backup.start > 0) // after the decoder's options
            options.insert(options.begin() + 2, { "-ss", QString::number(backup.start).toStdString() });
        if (backup.length > 0)
            options.insert(options.end(), { "-endpos", QString::number(backup.length).toStdString() });
        const QString name = QStringLiteral("%1.mpg").arg(QLatin1String(backup.name));
        EXPECT_EQ(run(titleVector(options, name, false, backup.title.disc, backup.title.title)), KOCOREHD_RUN_OK)
            << collected().log;
        QList<double> expected; // where the flashes lie from the backup's start
        for (const double flash : backup.title.flashes) {
            if (flash >= backup.start && (backup.length == 0 || flash < backup.start + backup.length))
                expected << flash - backup.start;
        }
        const auto marks = FlashBeep::marks(output(name));
        ASSERT_TRUE(marks.has_value());
        ASSERT_EQ(marks->flashes.size(), expected.size()) << timesText(marks->flashes);
        ASSERT_EQ(marks->beeps.size(), expected.size()) << timesText(marks->beeps);
        const double frame = backup.title.frameSeconds;
        // A trim's copy starts its sound at the trim, a copy from the title's start where the title does.
        const double lead = backup.start > 0 ? 0 : backup.soundLead;
        // A copied picture starts on a key picture: with the sound, or at most a group of pictures after it.
        EXPECT_GE(marks->pictureStart - marks->soundStart, lead - frame);
        EXPECT_LE(marks->pictureStart - marks->soundStart, lead + (backup.start > 0 ? DvdGroupOfPictures : frame));
        for (qsizetype i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i]);
            EXPECT_NEAR(marks->beeps[i], marks->flashes[i], frame);
            EXPECT_NEAR(marks->flashes[i] - marks->soundStart, expected[i] + lead, frame);
        }
        const QList<double> other = FlashBeep::beepsOfAnotherTrack(
            backup.title, *marks, backup.secondTrack ? 1 : 0, marks->soundStart + probe(output(name)).duration);
        EXPECT_TRUE(other.isEmpty()) << "beeps of another sound stream at " << timesText(other);
        if (backup.decodesCleanly) {
            EXPECT_EQ(FlashBeep::decodingErrors(output(name)), QString());
        }
    }
}

// A disk that fills during the run fails it on every path, one that mencoder ends with success included:
// the failed write is named in the system's words, and the unfinished output goes.
TEST_F(KoCoreHDModule, AFullDiskFailsTheRunByNameAndRemovesTheUnfinishedOutput)
{
    const SmallFileSystem disk(64);
    ASSERT_FALSE(disk.folder().isEmpty()) << disk.error();
    struct Path {
        const char* name;
        Args options;
    };
    const Path paths[] = {
        { "mencoder alone, AVI", { "-oac", "pcm", "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4" } },
        { "mencoder alone, MPEG",
            { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "lavc", "-lavcopts", "acodec=mp2:abitrate=192",
                "-ovc", "lavc", "-lavcopts", "vcodec=mpeg2video" } },
        { "mencoder and ffmpeg", H264Aac },
        { "a copy of the title",
            { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "copy", "-aid", "0" } },
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        clearLog();
        const QString file = disk.folder() + QStringLiteral("/Movie.mpg");
        Args vector = titleVector(path.options, QStringLiteral("unused"));
        *(std::find(vector.begin(), vector.end(), "-o") + 1) = hex(file);
        EXPECT_EQ(run(vector), KOCOREHD_RUN_WRITE_FAILED);
        EXPECT_FALSE(QFileInfo::exists(file));
        std::lock_guard lock(collected().mutex);
        EXPECT_NE(collected().log.find("koCoreHD: writing the output " + file.toStdString()
                      + " failed: No space left on device; the unfinished output is removed"),
            std::string::npos)
            << collected().log;
    }
}

TEST_F(KoCoreHDModule, AMissingTitleFailsAndLeavesNoOutput)
{
    Args vector = titleVector({ "-oac", "pcm", "-ovc", "lavc" }, QStringLiteral("Missing.avi"), true);
    vector[1] = "dvd://9";
    EXPECT_NE(run(vector), KOCOREHD_RUN_OK);
    EXPECT_FALSE(QFileInfo::exists(output(QStringLiteral("Missing.avi"))));
    std::lock_guard lock(collected().mutex);
    EXPECT_FALSE(collected().log.empty());
}

// A title set whose structure cannot be read leaves its titles out of the disc's list: the titles after it are
// still found by their numbers on the disc, with their streams, and convert.
TEST_F(KoCoreHDModule, ATitleAfterADamagedTitleSetConvertsByItsNumber)
{
    const QString disc = TestDisc::damagedDisc(TestDisc::Damage::SecondTitleSetCut, false, m_temp.path());
    ASSERT_FALSE(disc.isEmpty());
    const QString name = QStringLiteral("Title4.avi");
    const Args options = { "-aid", "0", "-endpos", "1", "-oac", "pcm", "-ovc", "lavc", "-of", "avi" };
    EXPECT_EQ(run(titleVector(options, name, false, disc, 4)), KOCOREHD_RUN_OK) << collected().log;
    EXPECT_GT(QFileInfo(output(name)).size(), 0);
}

TEST_F(KoCoreHDModule, StopEndsTheRun)
{
    // A lost stop would let the slow encode run on to its end and succeed; the watchdog ends a hang.
    const TestSupport::Watchdog watchdog("a stopped run");
    auto running = std::async(std::launch::async, [&] {
        return run(titleVector({ "-oac", "pcm", "-ovc", "x264", "-x264encopts", "preset=veryslow:bitrate=3000" },
            QStringLiteral("Stopped.mkv")));
    });
    int32_t position = 0;
    EXPECT_TRUE(TestSupport::waitFor([&] {
        m_position(&position);
        return position != 0 || running.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    })) << "position "
        << position;
    m_stop();
    EXPECT_EQ(running.get(), KOCOREHD_RUN_STOPPED);
}

namespace {

// A join of converted titles as the program builds it for one profile.
struct JoinKind {
    const char* id; // the test's name
    const char* name;
    Args titleOptions; // each title's own vector
    Args joinOptions; // the join's, as the program builds it
    const char* extension;
    // AVI holds one picture rate: a film's copied pictures and video's cannot share it, and such a join fails
    // rather than play either at the other's rate.
    bool oneRate = false;
    double inStep = 0; // how near each beep lies to its flash; 0: within a frame at 25
};
const JoinKind JoinKinds[] = {
    { "IPhone5", "iPhone 5 (H.264), AAC", IPhone5,
        { "-of", "lavf", "-lavfopts", "format=mp4", "-srate", "48000", "-channels", "2", "-oac", "faac", "-faacopts",
            "br=128:mpeg=4:object=2:raw", "-ovc", "copy" },
        "mp4" },
    { "Mpeg2Mp2", "MPEG-2 with MP2", Mpeg2Mp2,
        { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-srate", "48000", "-channels", "2", "-oac", "copy", "-ovc",
            "copy" },
        "mpg" },
    { "Mpeg2CopiedSound", "MPEG-2 Video, its sound copied", Mpeg2CopiedSound,
        { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-srate", "48000", "-channels", "2", "-oac", "copy", "-ovc",
            "copy" },
        "mpg", false, CopiedSoundInStep },
    { "AviMp3", "AVI (DivX), MP3", AviDivxMp3,
        { "-of", "avi", "-ffourcc", "DX50", "-srate", "48000", "-channels", "2", "-oac", "copy", "-ovc", "copy" },
        "avi", true },
    { "MainMovieBackup", "Main Movie Backup", MainTitleBackup,
        { "-of", "mpeg", "-mpegopts", "format=dvd:tsaf", "-oac", "copy", "-ovc", "copy" }, "mpg" },
};

void PrintTo(const JoinKind& join, std::ostream* out)
{
    *out << join.name;
}

// One profile's joins a test, so that each stays a few conversions long however slow the machine.
class KoCoreHDModuleJoin : public KoCoreHDModule, public ::testing::WithParamInterface<JoinKind> { };

} // namespace

// Titles joined into one file, as a disc whose titles are merged and a main-title backup of several titles are:
// each title is converted on its own, then the converted files are joined, the picture copied. Every
// flash of every title must still be heard with its beep in the joined file, sound that starts late and films
// included.
TEST_P(KoCoreHDModuleJoin, KeepsEveryFlashWithItsBeep)
{
    ASSERT_FALSE(FlashBeep::syncDisc().isEmpty());
    ASSERT_FALSE(FlashBeep::filmTitle().disc.isEmpty());
    const JoinKind& join = GetParam();
    struct Titles {
        const char* name;
        QString disc;
        std::vector<int> titles;
        qsizetype flashes;
        bool rates = false; // its titles' pictures come at different rates
    };
    const Titles sets[] = {
        { "late sound and stills", FlashBeep::syncDisc(),
            { FlashBeep::SyncLateSound, FlashBeep::SyncStillWithShortSound, FlashBeep::SyncMuteStill },
            3 * qsizetype(std::size(FlashBeep::SyncFlashSeconds)) },
        { "a film and a title of video and film", FlashBeep::filmTitle().disc,
            { FlashBeep::filmTitle().title, FlashBeep::mixedTitle().title },
            FlashBeep::filmTitle().flashes.size() + FlashBeep::mixedTitle().flashes.size(), true },
    };
    constexpr double InStep = 0.04;
    for (const Titles& set : sets) {
        SCOPED_TRACE(std::string(join.name) + ", " + set.name);
        Args vector = { "Mencoder" };
        for (const int title : set.titles) {
            clearLog();
            const QString name = QStringLiteral("%1, %2, title %3.%4")
                                     .arg(QLatin1String(join.name), QLatin1String(set.name))
                                     .arg(title)
                                     .arg(QLatin1String(join.extension));
            ASSERT_EQ(run(titleVector(join.titleOptions, name, false, set.disc, title)), KOCOREHD_RUN_OK)
                << collected().log;
            vector.push_back(output(name).toStdString());
        }
        const QString name = QStringLiteral("%1, %2 joined.%3")
                                 .arg(QLatin1String(join.name), QLatin1String(set.name), QLatin1String(join.extension));
        vector.insert(vector.end(), join.joinOptions.begin(), join.joinOptions.end());
        vector.insert(vector.end(), { "-o", hex(output(name)), "-cache", "8192" });
        clearLog();
        if (join.oneRate && set.rates) {
            EXPECT_NE(run(vector), KOCOREHD_RUN_OK) << collected().log;
            continue;
        }
        EXPECT_EQ(run(vector), KOCOREHD_RUN_OK) << collected().log;
        const QList<double> apart = FlashBeep::beepsAgainstFlashes(output(name));
        EXPECT_EQ(apart.size(), set.flashes);
        const double inStep = join.inStep > 0 ? join.inStep + 0.001 : InStep;
        for (qsizetype flash = 0; flash < apart.size(); ++flash)
            EXPECT_LE(std::abs(apart[flash]), inStep)
                << "flash " << flash << " has its beep " << apart[flash] << " s after it";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, KoCoreHDModuleJoin, ::testing::ValuesIn(JoinKinds),
    [](const ::testing::TestParamInfo<JoinKind>& info) { return std::string(info.param.id); });

namespace {

// A trimmed title encoded again by one profile's vector.
struct TrimKind {
    const char* id; // the test's name
    const char* name;
    Args options;
    const char* extension;
    // The vector differs from another kind's only in its encoder's options, which the first trim tells.
    bool encoderOnly = false;
};
const TrimKind TrimKinds[] = {
    { "Mp4Aac", "MP4 Video (MPEG-4), AAC from ffmpeg", Mpeg4Aac, "mp4" },
    { "IPhone5", "iPhone 5 (H.264), AAC from ffmpeg", IPhone5, "m4v" },
    { "AviMp3", "AVI Video (DivX), MP3", AviDivxMp3, "avi" },
    { "AviXvidMp3", "AVI Video (Xvid), MP3", AviXvidMp3, "avi" },
    { "AviXvidHqMp3", "AVI Video (Xvid) of high quality, MP3", AviXvidHqMp3, "avi", true },
    { "Mpeg2Mp2", "MPEG-2 with MP2", Mpeg2Mp2, "mpg" },
    // A copied sound is encoded again as the disc's own kind, to be cut where the output starts.
    { "Mpeg2CopiedSound", "MPEG-2 Video, its sound copied", Mpeg2CopiedSound, "mpg" },
    { "MtsCopiedSound", "MTS Video (MPEG-2), its sound copied", MtsCopiedSound, "mts" },
    { "MtsH264Aac", "MTS Video (H.264), AAC", MtsH264Aac, "mts" },
    { "AviCopiedSound", "AVI Video (DivX), its sound copied", AviCopiedSound, "avi" },
    { "WmvMp3", "WMV Video, MP3", WmvMp3, "wmv" },
    { "FlvMp3", "FLV Video, MP3", FlvMp3, "flv" },
};

void PrintTo(const TrimKind& kind, std::ostream* out)
{
    *out << kind.name;
}

class KoCoreHDModuleTrim : public KoCoreHDModule, public ::testing::WithParamInterface<TrimKind> { };

} // namespace

// A trim starting inside a navigation unit, of a title that runs on for a minute after it: a feature whose
// chapters are cells of one VOB, as on bought discs, trimmed inside a later chapter; NTSC video; an NTSC film,
// whose pictures repeat fields up to the NTSC rate; and a title of NTSC video and film trimmed across the
// change. The output starts within a frame of the trim (an MP4's edit list has players start there, in other
// outputs the pictures before it are left out), keeps every flash with its beep within a frame and ends where
// the trim does.
TEST_P(KoCoreHDModuleTrim, StartsWithinAFrameOfTheTrimInStep)
{
    const TrimKind& kind = GetParam();
    const struct {
        const char* name;
        const FlashBeep::Title& title;
        double start;
        double length;
        double frame; // of the title's pictures, a film's at its own rate
        const char* rate = nullptr; // a new rate the settings window sets; none: the title's own
        double newFrame = 0; // a frame at that rate
        bool secondTrack = false; // the title's second sound stream chosen
    } trims[] = {
        { "PAL chapters", FlashBeep::chapterTitle(), 19.9, 6, PalFrame },
        { "NTSC video", FlashBeep::longNtscVideoTitle(), 19.9, 6, NtscFrame },
        { "NTSC film", FlashBeep::longFilmTitle(), 19.9, 6, FilmFrame },
        { "NTSC video into film", FlashBeep::longMixedTitle(), 83.4, 10, FilmFrame },
        // At a new rate each beep stays within half a frame of that rate of its flash, and each flash lies within a
        // frame of each rate of its place.
        { "NTSC video into film at 25", FlashBeep::longMixedTitle(), 83.4, 10, FilmFrame, "25", PalFrame },
        { "PAL chapters at 29.97", FlashBeep::chapterTitle(), 19.9, 6, PalFrame, "30000/1001", NtscFrame },
        // Its flashes from 12 s to its end come on every place of the 29.97 grid.
        { "PAL chapters at 29.97 to the end", FlashBeep::chapterTitle(), 12, 63, PalFrame, "30000/1001", NtscFrame },
        { "NTSC video at 25", FlashBeep::longNtscVideoTitle(), 19.9, 6, NtscFrame, "25", PalFrame },
        { "NTSC film at 25", FlashBeep::longFilmTitle(), 19.9, 6, FilmFrame, "25", PalFrame },
        // A film's unit starts on a picture that repeats a field or on one that does not, which the run shows
        // before its own pictures for as long.
        { "NTSC film at 29.97", FlashBeep::longFilmTitle(), 19.9, 6, FilmFrame, "30000/1001", NtscFrame },
        { "NTSC film at 29.97 from a picture of three fields", FlashBeep::filmPhasesTitle(), 3, 6, FilmFrame,
            "30000/1001", NtscFrame },
        { "NTSC film at 29.97 from a picture of two fields", FlashBeep::filmPhasesTitle(), 4.1, 6, FilmFrame,
            "30000/1001", NtscFrame },
        // The unit's sound of the chosen stream leads the run, a second one starting later than the first or
        // earlier.
        { "PAL, its second sound stream starting late", FlashBeep::secondTrackLateTitle(), 19.9, 6, PalFrame, nullptr,
            0, true },
        { "PAL, its second sound stream starting early", FlashBeep::secondTrackEarlyTitle(), 19.9, 6, PalFrame, nullptr,
            0, true },
    };
    // What an encoder keeps back of a picture's end.
    constexpr double EndAllowance = 0.25;
    for (const auto& trim : trims) {
        if (kind.encoderOnly && &trim != trims)
            break;
        SCOPED_TRACE(trim.name);
        ASSERT_FALSE(trim.title.disc.isEmpty());
        clearLog();
        const double inStep = trim.frame + trim.newFrame + 0.001;
        const double soundInStep = trim.rate ? trim.newFrame / 2 + 0.001 : inStep;
        const QString name
            = QStringLiteral("%1, %2 trimmed.%3")
                  .arg(QLatin1String(kind.name), QLatin1String(trim.name), QLatin1String(kind.extension));
        Args options = trim.rate ? atRate(kind.options, trim.rate) : kind.options;
        if (trim.secondTrack)
            options = secondTrack(options);
        options.insert(options.end(), { "-ss", std::to_string(trim.start), "-endpos", std::to_string(trim.length) });
        ASSERT_EQ(run(titleVector(options, name, false, trim.title.disc, trim.title.title)), KOCOREHD_RUN_OK)
            << collected().log;
        const auto marks = FlashBeep::marks(output(name));
        ASSERT_TRUE(marks.has_value());
        QList<double> trimmed;
        for (const double flash : trim.title.flashes) {
            if (flash >= trim.start && flash < trim.start + trim.length)
                trimmed << flash;
        }
        ASSERT_EQ(marks->flashes.size(), trimmed.size()) << timesText(marks->flashes) << collected().log;
        ASSERT_EQ(marks->beeps.size(), trimmed.size()) << timesText(marks->beeps) << collected().log;
        // Where the output starts on the title's timeline, by its first flash.
        const double start = trimmed.front() - (marks->flashes.front() - marks->pictureStart);
        EXPECT_LE(start, trim.start + inStep) << collected().log;
        EXPECT_GT(start, trim.start - inStep) << collected().log;
        for (qsizetype i = 0; i < trimmed.size(); ++i) {
            SCOPED_TRACE(trimmed[i]);
            EXPECT_NEAR(marks->beeps[i], marks->flashes[i], soundInStep) << collected().log;
            EXPECT_NEAR(marks->flashes[i] - marks->pictureStart, trimmed[i] - start, inStep);
        }
        const double length = probe(output(name)).duration;
        EXPECT_NEAR(length, trim.start + trim.length - start, EndAllowance);
        const QList<double> other
            = FlashBeep::beepsOfAnotherTrack(trim.title, *marks, chosenTrack(options), marks->pictureStart + length);
        EXPECT_TRUE(other.isEmpty()) << "beeps of another sound stream at " << timesText(other);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, KoCoreHDModuleTrim, ::testing::ValuesIn(TrimKinds),
    [](const ::testing::TestParamInfo<TrimKind>& info) { return std::string(info.param.id); });

// A trimmed title's sound alone, encoded again (MP3, WAV), has no picture to keep in step with: it starts at the trim,
// every beep of the trim at its place from there, and lasts as long as the trim. It had started at the first sound
// of the unit that holds the trim, 0.9 s before it. A copy of the disc's AC-3 or DTS starts with its first frame from
// the trim. A home-made disc's LPCM or a disc's MPEG audio asked to be copied is encoded as AC-3 so; mencoder had
// refused the run for LPCM.
TEST_F(KoCoreHDModule, ATrimmedSoundAloneStartsAtTheTrim)
{
    constexpr double Start = 19.9, Length = 6;
    const Args trim = { "-aid", "0", "-ss", "19.9", "-endpos", "6" };
    const Args copy = { "-of", "rawaudio", "-oac", "copy", "-ovc", "frameno" };
    // AC-3's encoder puts a block before the sound, which a file of AC-3 alone cannot mark.
    constexpr double Ac3EncoderBlock = 256.0 / 48000;
    const struct {
        const char* name;
        Args options;
        double late = 0; // how much later than the trim the sound may start
        const FlashBeep::Title& (*title)() = &FlashBeep::chapterTitle;
        double heardLate = 0; // how much later than the trim has them its beeps may be heard
    } sounds[] = {
        { "trimmed.mp3",
            Args { "-of", "rawaudio", "-oac", "mp3lame", "-lameopts", "mode=0:cbr:br=128", "-ovc", "frameno" } + trim },
        { "trimmed.wav", Args { "-of", "rawaudio", "-oac", "pcm", "-ovc", "frameno" } + trim },
        // A copy starts with the disc's first sound frame from the trim.
        { "trimmed.ac3", copy + trim, Ac3Frame },
        // A home-made disc's LPCM, which mencoder cannot copy (it refused the run), is encoded as AC-3 from the trim,
        // as MPEG audio is (its copy had started at the unit).
        { "trimmed-lpcm.ac3", copy + trim, 0, &FlashBeep::homeMadeChapterTitle, Ac3EncoderBlock },
        // So does a disc's DTS, which a copy had started at the unit, a second before the trim, and run past its end.
        { "trimmed.dts", copy + trim, DtsFrame, &FlashBeep::dtsChapterTitle },
        { "trimmed-mpeg-audio.ac3", copy + trim, 0, &FlashBeep::mpegAudioChapterTitle, Ac3EncoderBlock },
    };
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.name);
        const FlashBeep::Title& title = sound.title();
        ASSERT_FALSE(title.disc.isEmpty());
        const QString name = QString::fromLatin1(sound.name);
        ASSERT_EQ(run(titleVector(sound.options, name, false, title.disc, title.title)), KOCOREHD_RUN_OK)
            << collected().log;
        const auto marks = FlashBeep::soundMarks(output(name));
        ASSERT_TRUE(marks.has_value());
        const QList<double> expected = title.flashesOfTrim(Start, Start + Length);
        ASSERT_EQ(marks->beeps.size(), expected.size()) << timesText(marks->beeps);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(marks->beeps[i] - marks->soundStart + (sound.late - sound.heardLate) / 2, expected[i],
                (sound.late + sound.heardLate) / 2 + 0.005);
        }
        EXPECT_NEAR(probe(output(name)).duration, Length, 0.05);
    }
}

// A trim that reads to the title's end, from a second with no end or with an end past the title's, of a feature whose
// chapters are cells of one VOB and of NTSC video, encoded again by the profiles' vectors: the output keeps every
// picture from where it starts, at most a unit before the trim, to the title's last, and every flash in its place
// with its beep within half a frame. So does a trim from the title's start to its end or past it, as the program
// builds one whose end the user left at the title's end: told to stop there, mencoder spun at the title's end and
// the run ended as stalled. At a new rate, too: such a trim had lost as much of the title's end as the unit starts
// before the trim. A flash lasts a picture, so the new rates are those that leave out none of the title's pictures.
TEST_F(KoCoreHDModule, ATrimToTheTitlesEndKeepsEveryPictureToItsLast)
{
    struct Case {
        const char* name;
        const FlashBeep::Title& title;
        Args options;
        const char* extension;
        Args end; // none: the trim has no end
        double start = 10; // 0: from the title's start, without a seek
        double outputFrame = 0; // a frame at the rate the options name; 0: at the title's own
    };
    const Args pastTheEnd = { "-endpos", "100" };
    // The program's trim to the end of the 75 s feature.
    const Args toTheEnd = { "-endpos", "75" };
    const Case cases[] = {
        { "PAL chapters to MP4", FlashBeep::chapterTitle(), Mpeg4Aac, "mp4", {} },
        { "PAL chapters to AVI DivX", FlashBeep::chapterTitle(), AviDivxMp3, "avi", {} },
        { "NTSC video to MP4", FlashBeep::longNtscVideoTitle(), Mpeg4Aac, "mp4", {} },
        { "NTSC video to AVI DivX", FlashBeep::longNtscVideoTitle(), AviDivxMp3, "avi", {} },
        { "PAL chapters to MP4, ending past the title", FlashBeep::chapterTitle(), Mpeg4Aac, "mp4", pastTheEnd },
        { "NTSC video to AVI DivX, ending past the title", FlashBeep::longNtscVideoTitle(), AviDivxMp3, "avi",
            pastTheEnd },
        { "PAL chapters to MP4, from the start to the end", FlashBeep::chapterTitle(), Mpeg4Aac, "mp4", toTheEnd, 0 },
        { "PAL chapters to AVI DivX, from the start to the end", FlashBeep::chapterTitle(), AviDivxMp3, "avi", toTheEnd,
            0 },
        { "NTSC video to MP4, from the start past the title", FlashBeep::longNtscVideoTitle(), Mpeg4Aac, "mp4",
            pastTheEnd, 0 },
        { "PAL chapters to MP4 at 29.97", FlashBeep::chapterTitle(), atRate(Mpeg4Aac, "30000/1001"), "mp4", {}, 10,
            NtscFrame },
        { "PAL chapters to AVI DivX at 29.97, to the end as the program trims", FlashBeep::chapterTitle(),
            atRate(AviDivxMp3, "30000/1001"), "avi", { "-endpos", "65" }, 10, NtscFrame },
        { "NTSC film to MP4 at 25", FlashBeep::longFilmTitle(), atRate(Mpeg4Aac, "25"), "mp4", {}, 10, PalFrame },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.title.disc.isEmpty());
        clearLog();
        const QString name = QStringLiteral("%1 to the end.%2").arg(QLatin1String(c.name), QLatin1String(c.extension));
        Args options = c.options;
        if (c.start > 0)
            options.insert(options.end(), { "-ss", std::to_string(c.start) });
        options.insert(options.end(), c.end.begin(), c.end.end());
        ASSERT_EQ(run(titleVector(options, name, false, c.title.disc, c.title.title)), KOCOREHD_RUN_OK)
            << collected().log;
        QList<double> trimmed;
        for (const double flash : c.title.flashes) {
            if (flash >= c.start)
                trimmed << flash;
        }
        const auto marks = FlashBeep::marks(output(name));
        ASSERT_TRUE(marks.has_value());
        ASSERT_EQ(marks->flashes.size(), trimmed.size()) << timesText(marks->flashes);
        ASSERT_EQ(marks->beeps.size(), trimmed.size()) << timesText(marks->beeps);
        // At a new rate a picture shows from the first output frame that starts within it.
        const double frame = c.outputFrame > 0 ? c.outputFrame : c.title.frameSeconds;
        const double inStep = c.title.frameSeconds + (c.outputFrame > 0 ? c.outputFrame : 0) + 0.001;
        // Where the output starts on the title's timeline, by its first flash.
        const double start = trimmed.front() - (marks->flashes.front() - marks->pictureStart);
        EXPECT_LE(start, c.start + inStep);
        EXPECT_GT(start, c.start - 1);
        for (qsizetype i = 0; i < trimmed.size(); ++i) {
            SCOPED_TRACE(trimmed[i]);
            EXPECT_NEAR(marks->beeps[i], marks->flashes[i], frame / 2 + 0.001);
            EXPECT_NEAR(marks->flashes[i] - marks->pictureStart, trimmed[i] - start, inStep);
        }
        // Where the first flash tells the start, at a new rate within an output frame. An NTSC title at a new rate is
        // read from the disc, where mencoder loses the title's last picture.
        const bool ntscAtANewRate = c.outputFrame > 0 && c.title.frameSeconds != PalFrame;
        const double slack = c.outputFrame == 0 ? 0.5 : 1 + (ntscAtANewRate ? c.title.frameSeconds / frame : 0);
        EXPECT_NEAR(MediaCheck::videoFrames(output(name)), (c.title.seconds - start) / frame, slack)
            << "starting at " << start << " s" << collected().log;
    }
}

// "AVI Video (DivX)" trimmed in two passes, as the program builds them: ffmpeg encodes both, from the picture shown at
// the trim, and keeps the first's statistics under the log name the program gives, where the second reads them and
// the program removes them; nothing else is left beside it. The output starts at the trim, every flash with its beep.
TEST_F(KoCoreHDModule, ATrimInTwoPassesStartsAtTheTrimAndKeepsItsLogWhereTheProgramNamesIt)
{
    const FlashBeep::Title& title = FlashBeep::chapterTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    constexpr double Start = 19.9, Length = 6;
    const QString name = QStringLiteral("two passes trimmed.avi");
    const std::string log = output(QStringLiteral("passes.log")).toStdString();
    ASSERT_TRUE(TestMedia::writeFile(QString::fromStdString(log), {}));
    const auto withPass = [&](int pass) {
        Args options = AviDivxMp3 + Args { "-ss", "19.9", "-endpos", "6", "-passlogfile", log };
        *(std::find(options.begin(), options.end(), "-lavcopts") + 1) += ":vpass=" + std::to_string(pass);
        return titleVector(options, name, false, title.disc, title.title);
    };
    Args first = withPass(1);
    *(std::find(first.begin(), first.end(), "-o") + 1) = "null";
    ASSERT_EQ(run(first), KOCOREHD_RUN_OK) << collected().log;
    EXPECT_GT(QFileInfo(QString::fromStdString(log)).size(), 0);
    ASSERT_EQ(run(withPass(2)), KOCOREHD_RUN_OK) << collected().log;
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::Files), QStringList({ QStringLiteral("passes.log"), name }));

    const auto marks = FlashBeep::marks(output(name));
    ASSERT_TRUE(marks.has_value());
    const QList<double> trimmed = title.flashesOfTrim(Start, Start + Length);
    ASSERT_EQ(marks->flashes.size(), trimmed.size()) << timesText(marks->flashes);
    ASSERT_EQ(marks->beeps.size(), trimmed.size()) << timesText(marks->beeps);
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        SCOPED_TRACE(trimmed[i]);
        EXPECT_NEAR(marks->beeps[i], marks->flashes[i], PalFrame + 0.001);
        EXPECT_NEAR(marks->flashes[i] - marks->pictureStart, trimmed[i], PalFrame + 0.001);
    }
}

// "Xbox 360 (WMV)" trimmed as the program builds it: a trim from a second other than the first names mencoder's
// MPEG-1/2 and A52 decoders for its seek. The run reads the trim from the unit that holds it all the same, frame for
// frame, and starts at the trim: every flash of a feature whose chapters are cells of one VOB keeps its beep and its
// place within half a frame, and the output ends at the trim's end.
TEST_F(KoCoreHDModule, AWmaTrimThatNamesTheDvdDecodersKeepsEveryFlashInPlaceWithItsBeep)
{
    const FlashBeep::Title& title = FlashBeep::chapterTitle();
    ASSERT_FALSE(title.disc.isEmpty());
    constexpr double Start = 10, Length = 10, HalfFrame = PalFrame / 2 + 0.001;
    // The WMA encoder's last frame counts whole in the length.
    constexpr double SoundFrameSlack = 0.1;
    const QString name = QStringLiteral("Xbox trimmed.wmv");
    const Args options = Args { "-ss", "10" } + XboxWmvWma + Args { "-endpos", "10", "-vc", "mpeg12,", "-ac", "a52," };
    ASSERT_EQ(run(titleVector(options, name, false, title.disc, title.title)), KOCOREHD_RUN_OK) << collected().log;
    QList<double> trimmed;
    for (const double flash : title.flashes) {
        if (flash >= Start && flash < Start + Length)
            trimmed << flash;
    }
    const auto marks = FlashBeep::marks(output(name));
    ASSERT_TRUE(marks.has_value());
    ASSERT_EQ(marks->flashes.size(), trimmed.size()) << timesText(marks->flashes);
    ASSERT_EQ(marks->beeps.size(), trimmed.size()) << timesText(marks->beeps);
    // Where the output starts on the title, by its first flash.
    const double start = trimmed.front() - (marks->flashes.front() - marks->pictureStart);
    EXPECT_NEAR(start, Start, HalfFrame);
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        SCOPED_TRACE(trimmed[i]);
        EXPECT_NEAR(marks->beeps[i], marks->flashes[i], HalfFrame);
        EXPECT_NEAR(marks->flashes[i] - marks->pictureStart, trimmed[i] - start, HalfFrame);
    }
    EXPECT_NEAR(probe(output(name)).duration, Start + Length - start, HalfFrame + SoundFrameSlack);
}
