#include "EngineModule.h"

#include "AVEncoder/ArgumentTranslator.h"
#include "support/ProcessList.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/cpu.h>
}

#include <csignal>
#include <future>
#include <gtest/gtest.h>

namespace {

// The builders' "MP4 Video (H.264)" vector for `source`, scaled to 80x60 on four cores, where two runs pay.
std::vector<std::string> profileVector(const QString& source, const QString& output)
{
    std::vector<std::string> vector = vectorHead();
    const std::vector<std::string> rest { "-i", utf8(source), "-map_chapters", "-1", "-c:v", "libx264", "-flags",
        "+loop", "-cmp", "chroma", "-deblock", "0:0", "-bt", "256k", "-coder", "0", "-me_method", "epzs", "-me_range",
        "16", "-subq", "5", "-partitions", "+parti4x4+parti8x8+partp8x8", "-g", "200", "-keyint_min", "25", "-trellis",
        "2", "-sc_threshold", "40", "-i_qfactor", "0.71", "-b_strategy", "1", "-qcomp", "0.6", "-qdiff", "4", "-refs",
        "2", "-direct-pred", "1", "-wpredp", "2", "-rc_lookahead", "30", "-profile:v", "baseline", "-level", "30",
        "-bf", "0", "-coder", "0", "-crf", "22", "-qmin", "5", "-qmax", "30", "-maxrate", "2500k", "-bufsize", "18350k",
        "-b:v", "900K", "-c:a", "libfdk_aac", "-ar", "44100", "-ac", "2", "-b:a", "128K", "-filter_complex",
        "[0:0]scale=80:60[video]", "-metadata", "title=out", "-map", "[video]", "-map", "0:#1", "-sn", "-f", "mp4",
        "-threads", "4", utf8(output) };
    vector.insert(vector.end(), rest.begin(), rest.end());
    return vector;
}

// The module splits only where the job has four cores or more, counting the machine's as ffmpeg's library
// does; that library's own override gives this process eight while the test runs, so that the two runs
// happen on a machine of fewer cores as well (each test checks that they did).
class EightCores {
public:
    EightCores() { av_cpu_force_count(8); }
    ~EightCores() { av_cpu_force_count(0); }
    EightCores(const EightCores&) = delete;
    EightCores& operator=(const EightCores&) = delete;
};

// The vector as one ffmpeg run carries it out.
bool runInOneProcess(const std::vector<std::string>& vector)
{
    const std::string ffmpeg = utf8(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")));
    const AVEncoder::Translation translation = AVEncoder::translateArguments(vector,
        { ffmpeg, {}, {},
            [](const std::string& name) { return avcodec_find_encoder_by_name(name.c_str()) != nullptr; } });
    QStringList arguments;
    for (size_t i = 1; i < translation.arguments.size(); ++i)
        arguments << QString::fromStdString(translation.arguments[i]);
    return TestSupport::runProgram(QString::fromStdString(ffmpeg), arguments);
}

QByteArray programOutput(const QString& program, const QStringList& arguments)
{
    QByteArray output;
    EXPECT_TRUE(TestSupport::runProgram(program, arguments, TestSupport::HangTimeoutMs, &output))
        << output.toStdString();
    return output;
}

// What a player gets from the file: each decoded frame's time and checksum, and the streams' places.
QByteArray decoded(const QString& path, const QString& streams)
{
    return programOutput(
        QStringLiteral("ffmpeg"), { "-v", "error", "-i", path, "-map", streams, "-f", "framemd5", "-" });
}

QByteArray streamPlaces(const QString& path)
{
    return programOutput(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries",
            "stream=index,codec_type,width,height,start_time,duration,nb_frames,sample_rate,channels:"
            "format=start_time,duration:stream_tags:format_tags",
            "-of", "compact", path });
}

QString videoLateClip()
{
    const QString source = MediaFixtures::h264AacClip();
    return TestMedia::ffmpegFixture(QStringLiteral("avencoder-video-late.mp4"),
        { "-itsoffset", "0.5", "-i", source, "-i", source, "-map", "0:v", "-map", "1:a", "-c", "copy", "-f", "mp4" });
}

// Long enough that a run is still under way when the test acts on it; copied into `folder`, so that the
// runs reading it are this test's own even while other tests convert the same fixture.
QString halfMinuteClip(const QTemporaryDir& folder)
{
    const QString shared = TestMedia::ffmpegFixture(QStringLiteral("avencoder-half-minute.mp4"),
        TestMedia::videoInput(30) + TestMedia::toneInput(30)
            + QStringList { "-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-pix_fmt", "yuv420p", "-c:a", "aac",
                "-shortest", "-f", "mp4" });
    const QString own = folder.filePath(QStringLiteral("source.mp4"));
    return !shared.isEmpty() && QFile::copy(shared, own) ? own : QString();
}

// The ffmpeg runs of the module that read `source`, and of those the one that decodes for the other.
QList<pid_t> runsReading(const QString& source)
{
    return TestSupport::processesNaming(source);
}

QList<pid_t> decodingRuns(const QString& source)
{
    QList<pid_t> decoding;
    for (pid_t run : TestSupport::processesNaming(QStringLiteral("rawvideo"))) {
        if (runsReading(source).contains(run))
            decoding << run;
    }
    return decoding;
}

// Waits until the run has written `seconds` of its output; the progress seen on the way never goes back.
bool progressReaches(const EngineModule& module, int seconds)
{
    int last = -1;
    bool steady = true;
    const bool reached = TestSupport::pollFor([&] {
        const AVEncoderProgress now = pollProgress(module);
        steady = steady && now.seconds >= last;
        last = std::max(last, now.seconds);
        return now.seconds >= seconds;
    });
    EXPECT_TRUE(steady);
    return reached;
}

} // namespace

TEST(AVEncoderSplitRun, TwoRunsWriteWhatOneRunWrites)
{
    const EightCores cores;
    struct Case {
        const char* name;
        QString source;
    };
    const Case cases[] = {
        { "a plain clip", MediaFixtures::h264AacClip() },
        { "a clip whose picture starts half a second after its sound", videoLateClip() },
        { "a phone clip stored turned", TestMedia::rotatedClip(90) },
    };
    QTemporaryDir folder;
    EngineModule module;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.source.isEmpty());
        const QString split = folder.filePath(QStringLiteral("split.mp4"));
        const QString single = folder.filePath(QStringLiteral("single.mp4"));
        module->init();
        EngineLog::install(module);
        ASSERT_EQ(module.run(profileVector(c.source, split)), AVENCODER_RUN_OK) << EngineLog::lines().join("");
        // Both runs speak to the log: the decoding one writes the pipe, the encoding one the file.
        EXPECT_TRUE(EngineLog::contains(QStringLiteral("Output #0, nut")));
        EXPECT_TRUE(EngineLog::contains(QStringLiteral("Output #0, mp4")));
        module->uninit();
        ASSERT_TRUE(runInOneProcess(profileVector(c.source, single)));

        // Picture and sound, one decoding each.
        EXPECT_EQ(decoded(split, "0"), decoded(single, "0"));
        EXPECT_EQ(streamPlaces(split), streamPlaces(single));
    }
}

TEST(AVEncoderSplitRun, ADecodingRunThatDiesFailsTheConversion)
{
    const EightCores cores;
    QTemporaryDir folder;
    const QString source = halfMinuteClip(folder);
    ASSERT_FALSE(source.isEmpty());
    EngineModule module;
    module->init();
    EngineLog::install(module);
    const std::vector<std::string> vector = profileVector(source, folder.filePath(QStringLiteral("cut.mp4")));
    auto run = std::async(std::launch::async, [&] { return module.run(vector); });
    ASSERT_TRUE(progressReaches(module, 1));

    const QList<pid_t> decoding = decodingRuns(source);
    ASSERT_EQ(decoding.size(), 1) << EngineLog::lines().join("");
    ::kill(decoding.front(), SIGKILL);
    // The encoding run sees the pipe end as the end of the picture and would finish a short file.
    ASSERT_EQ(run.wait_for(std::chrono::milliseconds(TestSupport::hangTimeout())), std::future_status::ready);
    EXPECT_EQ(run.get(), AVENCODER_RUN_KILLED);
    EXPECT_TRUE(runsReading(source).isEmpty()) << "still running: " << runsReading(source);
    module->uninit();
}

TEST(AVEncoderSplitRun, StopEndsBothRunsWithAValidFile)
{
    const EightCores cores;
    QTemporaryDir folder;
    const QString source = halfMinuteClip(folder);
    ASSERT_FALSE(source.isEmpty());
    const QString written = folder.filePath(QStringLiteral("stopped.mp4"));
    EngineModule module;
    module->init();
    auto run = std::async(std::launch::async, [&] { return module.run(profileVector(source, written)); });
    ASSERT_TRUE(progressReaches(module, 1));
    ASSERT_EQ(decodingRuns(source).size(), 1);

    module->stop();
    ASSERT_EQ(run.wait_for(std::chrono::milliseconds(TestSupport::hangTimeout())), std::future_status::ready);
    EXPECT_EQ(run.get(), AVENCODER_RUN_STOPPED);
    EXPECT_TRUE(runsReading(source).isEmpty()) << "still running: " << runsReading(source);
    module->uninit();
    const QByteArray frames = decoded(written, "0:v");
    EXPECT_GT(frames.count('\n'), 25);
    EXPECT_LT(frames.count('\n'), 25 * 30);
}
