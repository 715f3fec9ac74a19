#include "EngineModule.h"

#include "support/FifoWriter.h"
#include "support/FlashBeep.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

// What a converted file holds, read through the module's probe.
struct Output {
    bool readable = false;
    double duration = 0;
    std::string videoCodec;
    std::string audioCodec;
    std::string audioLanguage;
    int audioChannels = 0;
    int videoStreams = 0;
    int audioStreams = 0;
};

Output describe(const EngineModule& module, const QString& path)
{
    Output output;
    AVEncoderProbeResult* result = module->probe(utf8(path).c_str(), "");
    if (!result)
        return output;
    output.readable = true;
    output.duration = result->duration;
    for (uint32_t i = 0; i < result->streamCount; ++i) {
        const AVEncoderStream& stream = *result->streams[i];
        if (stream.type == AVENCODER_STREAM_VIDEO) {
            ++output.videoStreams;
            output.videoCodec = stream.codecName ? stream.codecName : "";
        } else if (stream.type == AVENCODER_STREAM_AUDIO) {
            ++output.audioStreams;
            output.audioCodec = stream.codecName ? stream.codecName : "";
            output.audioLanguage = stream.language ? stream.language : "";
            output.audioChannels = stream.channels;
        }
    }
    module->freeProbe(&result);
    return output;
}

// Every frame decodes without an error.
bool decodesCleanly(const QString& path)
{
    QByteArray errors;
    const bool ok = TestSupport::runProgram(QStringLiteral("ffmpeg"),
        { "-hide_banner", "-v", "error", "-xerror", "-i", path, "-f", "null", "-" }, TestSupport::HangTimeoutMs,
        &errors);
    return ok && errors.trimmed().isEmpty();
}

std::vector<std::string> operator+(std::vector<std::string> head, const std::vector<std::string>& rest)
{
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
}

// Runs a vector on a thread of its own, as the slideshow and the job threads do.
std::future<int> runInBackground(const EngineModule& module, std::vector<std::string> vector)
{
    return std::async(std::launch::async, [&module, vector] { return module.run(vector); });
}

// Complete bitmaps of the pictures numbered from `first`, written into the slideshow pipe as the program's
// picture writer writes them.
bool writePictures(TestSupport::FifoWriter& pipe, int first, int count)
{
    for (int i = first; i < first + count; ++i) {
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 30 % 360, 200, 200));
        QByteArray bitmap;
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        if (!pipe.write(bitmap))
            return false;
    }
    return true;
}

// A long source that ffmpeg reads at its own pace, so that a run lasts while the test watches it.
const std::vector<std::string> kSlowMinute { "-re", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:d=60" };

class ScopedPath {
public:
    explicit ScopedPath(const char* value)
    {
        const char* old = std::getenv("PATH");
        m_had = old != nullptr;
        m_old = old ? old : "";
        ::setenv("PATH", value, 1);
    }
    ~ScopedPath()
    {
        if (m_had)
            ::setenv("PATH", m_old.c_str(), 1);
        else
            ::unsetenv("PATH");
    }

private:
    bool m_had = false;
    std::string m_old;
};

} // namespace

TEST(AVEncoderModule, BuilderVectorsWritePlayableFilesOfTheSourceLength)
{
    const QString source = MediaFixtures::h264AacClip();
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir folder;
    const std::string input = utf8(source);
    auto out = [&](const char* name) { return utf8(folder.filePath(QString::fromUtf8(name))); };

    struct Case {
        const char* name;
        std::vector<std::string> options; // after the head and the input
        std::string output;
        std::string videoCodec;
        std::string audioCodec;
    };
    const Case cases[] = {
        { "H.264 baseline with the AAC encoder this ffmpeg lacks",
            { "-c:v", "libx264", "-flags", "+loop", "-cmp", "chroma", "-deblock", "0:0", "-bt", "256k", "-coder", "0",
                "-me_method", "epzs", "-me_range", "16", "-subq", "5", "-partitions", "+parti4x4+parti8x8+partp8x8",
                "-g", "200", "-keyint_min", "25", "-trellis", "2", "-sc_threshold", "40", "-i_qfactor", "0.71",
                "-b_strategy", "1", "-qcomp", "0.6", "-qdiff", "4", "-refs", "2", "-direct-pred", "1", "-wpredp", "2",
                "-rc_lookahead", "30", "-profile:v", "baseline", "-level", "30", "-bf", "0", "-coder", "0", "-crf",
                "28", "-qmin", "10", "-qmax", "41", "-maxrate", "1000k", "-bufsize", "18350k", "-r", "25", "-c:a",
                "libfdk_aac", "-ar", "44100", "-ac", "2", "-b:a", "128K", "-map", "0:0", "-map", "0:#1", "-sn", "-f",
                "mp4" },
            out("baseline.mp4"), "h264", "aac" },
        { "MPEG-1 with its old codec flag",
            { "-c:v", "mpeg1video", "-g", "12", "-mbd", "rd", "-trellis", "1", "-flags", "+mv0", "-cmp", "0", "-subcmp",
                "2", "-qmin", "2", "-qmax", "41", "-qscale:v", "10", "-maxrate", "2000k", "-bufsize", "18350k", "-r",
                "25", "-c:a", "mp2", "-ar", "44100", "-ac", "2", "-b:a", "128K", "-map", "0:0", "-map", "0:#1", "-sn" },
            out("mpeg1.mpg"), "mpeg1video", "mp2" },
        { "AVI with the Xvid encoder and MP3",
            { "-c:v", "libxvid", "-mbd", "2", "-flags", "+mv4+aic", "-trellis", "2", "-cmp", "2", "-subcmp", "2", "-bf",
                "0", "-level", "3", "-g", "250", "-minrate", "1500k", "-maxrate", "1500k", "-bufsize", "18350k", "-b:v",
                "1500K", "-c:a", "libmp3lame", "-ar", "44100", "-ac", "2", "-b:a", "128K", "-map", "0:0", "-map",
                "0:#1", "-sn", "-tag:v", "XVID", "-f", "avi" },
            out("xvid.avi"), "mpeg4", "mp3" },
        { "H.264 scaled in a filter graph with the core choice bounding every stage",
            { "-c:v", "libx264", "-crf", "28", "-c:a", "libfdk_aac", "-ar", "44100", "-ac", "2", "-b:a", "128K",
                "-filter_complex", "[0:0]scale=160:90[video]", "-map", "[video]", "-map", "0:#1", "-sn", "-f", "mp4",
                "-threads", "2" },
            out("bounded.mp4"), "h264", "aac" },
        { "audio only",
            { "-c:a", "libfdk_aac", "-ar", "44100", "-b:a", "128K", "-ac", "2", "-vn", "-map", "0:#1", "-sn" },
            out("audio.m4a"), "", "aac" },
    };

    EngineModule module;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        module->init();
        EngineLog::install(module);
        const int result = module.run(vectorHead() + std::vector<std::string> { "-i", input } + c.options
            + std::vector<std::string> { c.output });
        module->uninit();
        EXPECT_EQ(result, AVENCODER_RUN_OK) << EngineLog::lines().join(QString()).toStdString();
        const QString written = QString::fromStdString(c.output);
        const Output output = describe(module, written);
        ASSERT_TRUE(output.readable);
        EXPECT_NEAR(output.duration, 2.0, 0.2);
        EXPECT_EQ(output.videoCodec, c.videoCodec);
        EXPECT_EQ(output.audioCodec, c.audioCodec);
        EXPECT_TRUE(decodesCleanly(written));
    }
}

// The source is paced by the test: pictures go in one at a time until the progress shows more frames than
// it showed before, so each rise is seen however slowly the machine runs the engine. ffmpeg reports only
// between frames and at most once a report period: a whole batch written at once could be taken in
// between two reports, and the engine, blocked on the empty pipe, would then never show it. The small probe
// size lets the engine start on the first picture instead of reading some 5 MB of them first.
TEST(AVEncoderModule, ProgressRisesDuringARunAndIsGoneAfterIt)
{
    QTemporaryDir folder;
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("paced")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    EngineModule module;
    module->init();
    EXPECT_EQ(module->progress(), nullptr);
    ASSERT_EQ(module->setPipe(AVENCODER_SLIDESHOW_PIPE, fifo.constData()), 0);

    const int reportPeriodMs = 100;
    auto run = runInBackground(module,
        vectorHead()
            + std::vector<std::string> { "-stats_period", "0.1", "-probesize", "32", "-f", "image2pipe", "-c", "bmp",
                "-r", "25", "-i", AVENCODER_SLIDESHOW_PIPE, "-an", "-c:v", "mpeg4", "-f", "mp4",
                utf8(folder.filePath(QStringLiteral("progress.mp4"))) });
    // A failing step must not leave the run waiting for pictures that never come.
    const auto stopOnFailure = qScopeGuard([&] {
        if (testing::Test::HasFailure())
            module->stop();
    });
    TestSupport::FifoWriter pipe(QFile::decodeName(fifo));
    ASSERT_TRUE(pipe.isOpen());
    std::vector<AVEncoderProgress> seen;
    int written = 0;
    while (seen.size() < 3 || seen.back().seconds < 1) {
        const int before = seen.empty() ? 0 : seen.back().frame;
        AVEncoderProgress now {};
        while (!TestSupport::waitFor([&] { return (now = pollProgress(module)).frame > before; }, reportPeriodMs)) {
            ASSERT_LT(written, 25 * 60) << "the progress stayed at frame " << now.frame;
            ASSERT_TRUE(writePictures(pipe, written++, 1));
        }
        seen.push_back(now);
    }
    pipe.close();
    ASSERT_EQ(run.wait_for(std::chrono::milliseconds(TestSupport::hangTimeout())), std::future_status::ready);
    EXPECT_EQ(run.get(), AVENCODER_RUN_OK);
    EXPECT_EQ(module->progress(), nullptr);

    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i].seconds, seen[i - 1].seconds);
    EXPECT_GT(seen.back().fps, 0.0f);
    module->uninit();
}

TEST(AVEncoderModule, StopEndsALongRunSoonWithAValidFile)
{
    QTemporaryDir folder;
    const QString written = folder.filePath(QStringLiteral("stopped.mp4"));
    EngineModule module;
    module->init();
    auto run = runInBackground(
        module, vectorHead() + kSlowMinute + std::vector<std::string> { "-c:v", "mpeg4", "-f", "mp4", utf8(written) });
    ASSERT_TRUE(TestSupport::waitFor([&] { return pollProgress(module).seconds >= 1; }))
        << "at " << pollProgress(module).seconds << " s";

    module->stop();
    ASSERT_EQ(run.wait_for(std::chrono::milliseconds(TestSupport::hangTimeout())), std::future_status::ready);
    EXPECT_EQ(run.get(), AVENCODER_RUN_STOPPED);
    module->uninit();

    const Output output = describe(module, written);
    ASSERT_TRUE(output.readable);
    EXPECT_EQ(output.videoStreams, 1);
    EXPECT_GT(output.duration, 0.5);
    EXPECT_LT(output.duration, 30.0);
    EXPECT_TRUE(decodesCleanly(written));
}

TEST(AVEncoderModule, StopBeforeTheRunEndsItAtOnceUntilTheNextInit)
{
    QTemporaryDir folder;
    const std::vector<std::string> vector = vectorHead() + kSlowMinute
        + std::vector<std::string> { "-c:v", "mpeg4", utf8(folder.filePath(QStringLiteral("never.mp4"))) };
    EngineModule module;
    module->init();
    module->stop();
    EXPECT_EQ(module.run(vector), AVENCODER_RUN_STOPPED);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("never.mp4"))));

    module->init();
    auto run = runInBackground(module, vector);
    ASSERT_TRUE(TestSupport::waitFor([&] { return pollProgress(module).frame > 0; }))
        << "at frame " << pollProgress(module).frame;
    module->stop();
    EXPECT_EQ(run.get(), AVENCODER_RUN_STOPPED);
}

TEST(AVEncoderModule, TheChosenAudioStreamIsTheOneConverted)
{
    struct Case {
        QString source;
        std::string audioChoice; // as the builders write it for the chosen stream
        std::string language;
        int channels;
    };
    const QString mp4 = MediaFixtures::twoAudioMp4();
    const QString mkv = MediaFixtures::twoAudioSubtitleMkv();
    ASSERT_FALSE(mp4.isEmpty());
    ASSERT_FALSE(mkv.isEmpty());
    // In the MP4 the audio streams are stream numbers 1 and 2; ffmpeg's own ids for them are 2 and 3.
    const Case cases[] = {
        { mp4, "0:#1", "eng", 1 },
        { mp4, "0:#2", "fre", 2 },
        { mkv, "0:a:0", "eng", 1 },
        { mkv, "0:a:1", "ger", 2 },
    };
    QTemporaryDir folder;
    EngineModule module;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.audioChoice + " " + c.language);
        const QString written = folder.filePath(QString::fromStdString(c.language + ".mp4"));
        module->init();
        const int result = module.run(vectorHead()
            + std::vector<std::string> { "-i", utf8(c.source), "-c:v", "mpeg4", "-c:a", "libfdk_aac", "-b:a", "96K",
                "-map", "0:0", "-map", c.audioChoice, "-sn", "-f", "mp4", utf8(written) });
        module->uninit();
        ASSERT_EQ(result, AVENCODER_RUN_OK);
        const Output output = describe(module, written);
        EXPECT_EQ(output.audioStreams, 1);
        EXPECT_EQ(output.audioLanguage, c.language);
        EXPECT_EQ(output.audioChannels, c.channels);
        EXPECT_EQ(output.videoStreams, 1);
    }
}

namespace {

// A conversion of the late-sound clip: the output's file name, and the options between the input and the output.
struct ClipConversion {
    const char* name;
    std::vector<std::string> options;
};

// Converts the late-sound clip with each of `conversions` through the module: each ends done, and each of its
// output's beeps lies within `slack` of its flash.
void convertsTheLateSoundClipInStep(const std::vector<ClipConversion>& conversions, double slack)
{
    const QString clip = FlashBeep::lateSoundClip();
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir folder;
    EngineModule module;
    for (const ClipConversion& c : conversions) {
        SCOPED_TRACE(c.name);
        const QString written = folder.filePath(QString::fromLatin1(c.name));
        std::vector<std::string> vector = vectorHead();
        vector.insert(vector.end(), { "-i", utf8(clip) });
        vector.insert(vector.end(), c.options.begin(), c.options.end());
        vector.push_back(utf8(written));
        module->init();
        const int result = module.run(vector);
        module->uninit();
        ASSERT_EQ(result, AVENCODER_RUN_OK) << EngineLog::lines().join(u'\n').toStdString();
        const QList<double> offsets = FlashBeep::beepsAgainstFlashes(written);
        ASSERT_EQ(offsets.size(), qsizetype(std::size(FlashBeep::LateSoundClipFlashes)));
        for (const double offset : offsets)
            EXPECT_LE(std::abs(offset), slack) << "a beep this far from its flash";
    }
}

} // namespace

// A clip whose sound starts after its picture plays in step after conversion into each container that lays
// its sound out end to end, as the profiles' vectors write them: the flashes and beeps stay within a frame.
TEST(AVEncoderModule, ASoundStartingLateStaysInStepInContainersThatLayItOutEndToEnd)
{
    const std::vector<ClipConversion> cases = {
        { "late.avi",
            { "-c:v", "mpeg4", "-c:a", "libmp3lame", "-b:a", "128K", "-map", "0:#0", "-map", "0:#1", "-tag:v", "XVID",
                "-f", "avi" } },
        { "late.dv",
            { "-aspect", "16:9", "-filter_complex", "[0:0]scale=720:576[video]", "-map", "[video]", "-map", "0:#1",
                "-target", "pal-dv", "-f", "dv" } },
        { "late.rm", { "-c:v", "rv20", "-c:a", "ac3", "-af", "volume=2", "-f", "rm" } },
    };
    convertsTheLateSoundClipInStep(cases, FlashBeep::LateSoundClipFrameSeconds);
}

// An MP3 encoder puts a lead-in of its own (23-25 ms) before the sound. AVI and Flash movies cannot mark it, so it
// would be heard and every beep would come that late, or, where the writer moves the picture a frame later by it,
// early by the rest of that frame; the containers that time their packets mark it. In each the profiles' MP3 vectors
// write, each beep stays with its flash to within what the sound's coding leaves, far under the lead-in (a Flash
// movie's sound holds no times for the measure to lay it out by).
TEST(AVEncoderModule, AnMp3SoundIsHeardWithItsPictureWhateverTheContainer)
{
    constexpr double CodingSlack = 0.005;
    const std::vector<std::string> mp3
        = { "-c:a", "libmp3lame", "-b:a", "128K", "-ac", "2", "-map", "0:#0", "-map", "0:#1" };
    const std::vector<ClipConversion> cases = {
        { "xvid.avi",
            std::vector<std::string> { "-c:v", "mpeg4", "-bf", "0", "-ar", "44100" } + mp3
                + std::vector<std::string> { "-tag:v", "XVID", "-f", "avi" } },
        { "divx.avi",
            std::vector<std::string> { "-c:v", "mpeg4", "-bf", "0", "-ar", "48000" } + mp3
                + std::vector<std::string> { "-tag:v", "DIVX", "-f", "avi" } },
        { "sorenson.flv",
            std::vector<std::string> { "-c:v", "flv", "-ar", "22050" } + mp3
                + std::vector<std::string> { "-f", "flv" } },
        { "windows.asf",
            std::vector<std::string> { "-c:v", "wmv2", "-ar", "44100" } + mp3
                + std::vector<std::string> { "-f", "asf" } },
    };
    convertsTheLateSoundClipInStep(cases, CodingSlack);
}

// ffmpeg's seek before an MPEG program stream, or a transport stream whose groups of pictures open onto the one
// before, lands between key pictures, and its decoder drops the pictures up to the next one: the builders' trim from
// 2 s into MP4 lost the flash at 2.16 s, and from the program stream its picture ran 0.12 s late against its sound.
// Each flash of the trim now shows at its time from the trim's start, a frame either way as the writer rounds the
// first picture's time, and its beep with it.
TEST(AVEncoderModule, ATrimOfARecordingStartsWithItsOwnPicturesInStep)
{
    constexpr int Start = 2;
    constexpr int Length = 5;
    constexpr double Frame = FlashBeep::RecordingFrameSeconds;
    constexpr double MeasureSlack = 0.002;
    const QList<double> expected = FlashBeep::recordingFlashesOfTrim(Start, Start + Length);
    QTemporaryDir folder;
    EngineModule module;
    for (const FlashBeep::Recording kind :
        { FlashBeep::Recording::ProgramStream, FlashBeep::Recording::TransportStream }) {
        const QString clip = FlashBeep::recordingClip(kind);
        ASSERT_FALSE(clip.isEmpty());
        SCOPED_TRACE(clip.toStdString());
        const QString written = folder.filePath(QFileInfo(clip).completeBaseName() + QStringLiteral(".mp4"));
        module->init();
        const int result = module.run(vectorHead()
            + std::vector<std::string> { "-ss", std::to_string(Start), "-t", std::to_string(Length), "-i", utf8(clip),
                "-c:v", "libx264", "-c:a", "aac", "-f", "mp4", utf8(written) });
        module->uninit();
        ASSERT_EQ(result, AVENCODER_RUN_OK) << EngineLog::lines().join(u'\n').toStdString();

        const std::optional<FlashBeep::Marks> marks = FlashBeep::marks(written);
        ASSERT_TRUE(marks);
        ASSERT_EQ(marks->flashes.size(), expected.size()) << "a flash of the trim is lost";
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(marks->flashes[i] - marks->pictureStart, expected[i], Frame + MeasureSlack)
                << "flash " << i + 1;
        }
        for (const double offset : FlashBeep::beepsAgainstFlashes(written))
            EXPECT_LE(std::abs(offset), Frame) << "a beep this far from its flash";
    }
}

// A trimmed file with a sound file of its own: the sound file plays from its start, as it did, and now ends with the
// trim, where it had run on to its own end past the trim's last picture.
TEST(AVEncoderModule, ASoundFileOfItsOwnPlaysFromItsStartAndEndsWithTheTrim)
{
    constexpr int Start = 2;
    constexpr int Length = 5;
    constexpr double MeasureSlack = 0.002;
    const QString clip = FlashBeep::recordingClip(FlashBeep::Recording::ProgramStream);
    const QString sound = FlashBeep::soundFile();
    ASSERT_FALSE(clip.isEmpty() || sound.isEmpty());
    QTemporaryDir folder;
    const QString written = folder.filePath(QStringLiteral("own-sound.mp4"));
    EngineModule module;
    module->init();
    const int result = module.run(vectorHead()
        + std::vector<std::string> { "-ss", std::to_string(Start), "-t", std::to_string(Length), "-i", utf8(clip), "-i",
            utf8(sound), "-map", "0:v", "-map", "1:a", "-c:v", "libx264", "-c:a", "aac", "-f", "mp4", utf8(written) });
    module->uninit();
    ASSERT_EQ(result, AVENCODER_RUN_OK) << EngineLog::lines().join(u'\n').toStdString();

    const std::optional<FlashBeep::Marks> marks = FlashBeep::marks(written);
    ASSERT_TRUE(marks);
    QList<double> expected;
    for (const double beep : FlashBeep::SoundFileBeeps) {
        if (beep < Length)
            expected << beep;
    }
    ASSERT_EQ(marks->beeps.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(marks->beeps[i] - marks->soundStart, expected[i], MeasureSlack) << "beep " << i + 1;
    EXPECT_NEAR(describe(module, written).duration, Length, FlashBeep::RecordingFrameSeconds);
}

namespace {

// A merge of the late-sound clip: the part's name and the options of its conversion, and the sound's rate (0: a
// container that times its sound, where no sound frame is cut).
struct ClipMerge {
    const char* part;
    std::vector<std::string> options;
    int soundRate;
};

// The beeps against the flashes of the file the module writes from the vector, which must end done.
QList<double> offsetsOfRun(EngineModule& module, const std::vector<std::string>& vector, const QString& written)
{
    module->init();
    const int result = module.run(vector);
    module->uninit();
    EXPECT_EQ(result, AVENCODER_RUN_OK) << EngineLog::lines().join(u'\n').toStdString();
    return FlashBeep::beepsAgainstFlashes(written);
}

} // namespace

// A merge converts each member alone into a part as its profile's vector writes it, then copies the parts one after
// the other into the output by a concat list, as the merge's vector says (its container by the output's name). Each
// part's sound outlasts its picture by what is left of its last coded frame; in AVI, which lays its sound out end to
// end, the parts after the first moved up to half a picture frame against their pictures (the second part's beeps
// 18.8 ms later than the part alone has them, at 23.976 frames a second). Three parts, the first two of which are a
// merge of two: each part's beeps now keep to within half a coded sound frame (and what the measure reads of a sound
// frame's start) of where the part alone has them; in MP4 they keep where they are.
TEST(AVEncoderModule, AMergeKeepsEveryPartsBeepsWithTheirFlashes)
{
    constexpr double MeasureSlack = 0.002;
    constexpr int Mp3FrameSamples = 1152;
    constexpr int Parts = 3;
    const std::vector<std::string> mp3
        = { "-c:a", "libmp3lame", "-b:a", "128K", "-ac", "2", "-map", "0:#0", "-map", "0:#1" };
    const auto avi = [&](const char* rate, const char* soundRate, const char* tag) {
        return std::vector<std::string> { "-c:v", "mpeg4", "-b:v", "1500K", "-r", rate, "-ar", soundRate } + mp3
            + std::vector<std::string> { "-tag:v", tag, "-f", "avi" };
    };
    const std::vector<ClipMerge> cases = {
        { "xvid.avi", avi("24000/1001", "44100", "XVID"), 44100 },
        { "divx.avi", avi("24000/1001", "48000", "DIVX"), 48000 },
        { "xvid-at-its-rate.avi", avi("25", "44100", "XVID"), 44100 },
        { "h264.mp4",
            { "-c:v", "libx264", "-preset", "ultrafast", "-r", "24000/1001", "-c:a", "aac", "-b:a", "128K", "-f",
                "mp4" },
            0 },
    };
    const QString clip = FlashBeep::lateSoundClip();
    ASSERT_FALSE(clip.isEmpty());
    const qsizetype flashes = qsizetype(std::size(FlashBeep::LateSoundClipFlashes));
    QTemporaryDir folder;
    EngineModule module;
    for (const ClipMerge& c : cases) {
        SCOPED_TRACE(c.part);
        const QString part = folder.filePath(QString::fromLatin1(c.part));
        const QList<double> alone = offsetsOfRun(module,
            vectorHead() + std::vector<std::string> { "-i", utf8(clip) } + c.options
                + std::vector<std::string> { utf8(part) },
            part);
        ASSERT_EQ(alone.size(), flashes);
        const QString list = folder.filePath(QStringLiteral("mylist.txt"));
        QFile listFile(list);
        ASSERT_TRUE(listFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (int i = 0; i < Parts; ++i)
            listFile.write(QStringLiteral("file '%1'\n").arg(part).toUtf8());
        listFile.close();
        const QString merged = folder.filePath(QStringLiteral("merged-") + QString::fromLatin1(c.part));
        const QList<double> joined = offsetsOfRun(module,
            vectorHead() + std::vector<std::string> { "-f", "concat", "-i", utf8(list), "-c", "copy", utf8(merged) },
            merged);
        ASSERT_EQ(joined.size(), flashes * Parts);
        const double slack = (c.soundRate ? Mp3FrameSamples / 2.0 / c.soundRate : 0) + MeasureSlack;
        for (qsizetype i = 0; i < joined.size(); ++i)
            EXPECT_NEAR(joined[i], alone[i % flashes], slack)
                << "part " << i / flashes + 1 << ", flash " << i % flashes + 1;
    }
}

// ffmpeg's AC-3 encoder puts a block of its own (256 samples, 5.3 ms at 48 kHz) before the sound, which AVI and
// RealMedia cannot mark either: every beep came that much after its flash. AC-3 codes its blocks to the sample: each
// beep stays with its flash to within what the measure reads of the clip's own sound; MP4 marks the block.
TEST(AVEncoderModule, AnAc3SoundIsHeardWithItsPictureWhateverTheContainer)
{
    constexpr double MeasureSlack = 0.002;
    const std::vector<std::string> ac3 = { "-c:a", "ac3", "-b:a", "128K", "-ac", "2" };
    const std::vector<ClipConversion> cases = {
        { "ac3.avi",
            std::vector<std::string> { "-c:v", "mpeg4", "-ar", "48000" } + ac3
                + std::vector<std::string> { "-f", "avi" } },
        { "real.rm",
            std::vector<std::string> { "-c:v", "rv20", "-s", "352x288", "-ar", "44100" } + ac3
                + std::vector<std::string> { "-f", "rm" } },
        { "ac3.mp4",
            std::vector<std::string> { "-c:v", "mpeg4", "-ar", "48000" } + ac3
                + std::vector<std::string> { "-f", "mp4" } },
    };
    convertsTheLateSoundClipInStep(cases, MeasureSlack);
}

TEST(AVEncoderModule, RunWithoutFfmpegFailsAndSaysWhy)
{
    QTemporaryDir folder;
    EngineModule module;
    module->init();
    EngineLog::install(module);
    int result = 0;
    {
        const ScopedPath noPrograms("/nonexistent");
        result = module.run(vectorHead()
            + std::vector<std::string> {
                "-f", "lavfi", "-i", "testsrc2=d=1", utf8(folder.filePath(QStringLiteral("x.mp4"))) });
    }
    EXPECT_EQ(result, AVENCODER_RUN_NOT_STARTED);
    EXPECT_TRUE(EngineLog::contains(QStringLiteral("ffmpeg program was not found")))
        << EngineLog::lines().join(QString()).toStdString();
    module->uninit();
}

TEST(AVEncoderModule, FailedVectorsGiveFfmpegsStatusAndItsDiagnostics)
{
    QTemporaryDir folder;
    EngineModule module;
    module->init();
    EngineLog::install(module);
    const int result = module.run(vectorHead()
        + std::vector<std::string> { "-i", utf8(folder.filePath(QStringLiteral("missing.mp4"))),
            utf8(folder.filePath(QStringLiteral("out.mp4"))) });
    EXPECT_GT(result, 0);
    EXPECT_TRUE(EngineLog::contains(QStringLiteral("No such file or directory")));
    for (const QString& line : EngineLog::lines())
        EXPECT_TRUE(line.endsWith(u'\n')) << line.toStdString();

    const char* const noArguments[] = { nullptr };
    EXPECT_EQ(module->run(0, noArguments), AVENCODER_RUN_BAD_ARGUMENTS);
    EXPECT_EQ(module->run(1, noArguments), AVENCODER_RUN_BAD_ARGUMENTS);
    module->uninit();
}

TEST(AVEncoderModule, SlideshowFramesArriveThroughTheMappedPipe)
{
    QTemporaryDir folder;
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("morvanek")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QString written = folder.filePath(QStringLiteral("slideshow.mp4"));
    const int frames = 10;

    EngineModule module;
    module->init();
    ASSERT_EQ(module->setPipe(AVENCODER_SLIDESHOW_PIPE, fifo.constData()), 0);
    // Complete bitmaps back to back, then the end of the stream.
    std::thread writer([&] {
        TestSupport::FifoWriter pipe(QFile::decodeName(fifo));
        if (pipe.isOpen())
            writePictures(pipe, 0, frames);
    });
    const int result = module.run(vectorHead()
        + std::vector<std::string> { "-f", "image2pipe", "-c", "bmp", "-r", "25", "-i", AVENCODER_SLIDESHOW_PIPE, "-an",
            "-c:v", "mpeg4", "-f", "mp4", utf8(written) });
    writer.join();
    module->uninit();
    EXPECT_EQ(result, AVENCODER_RUN_OK);
    const Output output = describe(module, written);
    EXPECT_NEAR(output.duration, frames / 25.0, 0.05);
}

// Raw frames read at the rate the module gives: every frame written is a frame of the output, at a rate
// that differs from the vector's 25 frames per second of input, and the output lasts as long as they do.
TEST(AVEncoderModule, RawPipeFramesAreReadAtTheOutputsRateAndEveryOneIsKept)
{
    QTemporaryDir folder;
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("morvanek")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QString written = folder.filePath(QStringLiteral("slideshow.mp4"));
    const std::vector<std::string> vector = vectorHead()
        + std::vector<std::string> { "-f", "image2pipe", "-c", "bmp", "-r", "25", "-i", AVENCODER_SLIDESHOW_PIPE, "-an",
              "-c:v", "mpeg4", "-r", "24000/1001", "-f", "mp4", utf8(written) };
    std::vector<const char*> arguments;
    for (const std::string& argument : vector)
        arguments.push_back(argument.c_str());

    EngineModule module;
    module->init();
    int32_t numerator = 0;
    int32_t denominator = 0;
    ASSERT_EQ(module->pipeFrameRate(int32_t(arguments.size()), arguments.data(), &numerator, &denominator), 0);
    EXPECT_EQ(numerator, 24000);
    EXPECT_EQ(denominator, 1001);
    ASSERT_EQ(module->setPipe(AVENCODER_SLIDESHOW_PIPE, fifo.constData()), 0);
    const int width = 160;
    const int height = 120;
    ASSERT_EQ(module->setPipeFrames(AVENCODER_SLIDESHOW_PIPE, width, height), 0);
    // A lone red frame, then blue ones: a frame dropped or repeated would show in the count or the colours.
    const int frames = 48;
    std::thread writer([&] {
        TestSupport::FifoWriter pipe(QFile::decodeName(fifo));
        for (int i = 0; i < frames && pipe.isOpen(); ++i) {
            QImage picture(width, height, QImage::Format_RGB32);
            picture.fill(i == 0 ? Qt::red : Qt::blue);
            if (!pipe.write(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes())))
                break;
        }
    });
    const int result = module.run(vector);
    writer.join();
    module->uninit();
    ASSERT_EQ(result, AVENCODER_RUN_OK);
    QByteArray counted;
    ASSERT_TRUE(TestSupport::runProgram(QStringLiteral("ffprobe"),
        { "-v", "error", "-count_frames", "-select_streams", "v", "-show_entries", "stream=nb_read_frames", "-of",
            "csv=p=0", written },
        TestSupport::HangTimeoutMs, &counted));
    EXPECT_EQ(counted.trimmed().toInt(), frames);
    EXPECT_NEAR(describe(module, written).duration, frames * 1001 / 24000.0, 0.05);
    const QString second = folder.filePath(QStringLiteral("second.png"));
    ASSERT_TRUE(TestSupport::runProgram(QStringLiteral("ffmpeg"),
        { "-v", "error", "-i", written, "-vf", "select=eq(n\\,1)", "-frames:v", "1", second },
        TestSupport::HangTimeoutMs));
    const QColor colour = QImage(second).pixelColor(width / 2, height / 2);
    EXPECT_GT(colour.blue(), 200);
    EXPECT_LT(colour.red(), 60);
}

TEST(AVEncoderModule, ARateOrPipeFramesThatCannotBeReadAreRefused)
{
    EngineModule module;
    module->init();
    int32_t numerator = 0;
    int32_t denominator = 0;
    const char* const noRate[] = { "Mencoder", "-d", "-f", "image2pipe", "-i", AVENCODER_SLIDESHOW_PIPE, "/o.mp4" };
    ASSERT_EQ(module->pipeFrameRate(7, noRate, &numerator, &denominator), 0);
    EXPECT_EQ(numerator, 25);
    EXPECT_EQ(denominator, 1);
    const char* const badRate[] = { "Mencoder", "-d", "-i", AVENCODER_SLIDESHOW_PIPE, "-r", "fast", "/o.mp4" };
    EXPECT_EQ(module->pipeFrameRate(7, badRate, &numerator, &denominator), AVENCODER_RUN_BAD_ARGUMENTS);
    EXPECT_EQ(module->pipeFrameRate(7, noRate, nullptr, &denominator), AVENCODER_RUN_BAD_ARGUMENTS);
    EXPECT_EQ(module->setPipeFrames(AVENCODER_SLIDESHOW_PIPE, 0, 120), AVENCODER_RUN_BAD_ARGUMENTS);
    EXPECT_EQ(module->setPipeFrames(nullptr, 160, 120), AVENCODER_RUN_BAD_ARGUMENTS);
    module->uninit();
}

TEST(AVEncoderModule, PipeWithoutFifoRunsNothing)
{
    QTemporaryDir folder;
    EngineModule module;
    module->init();
    EngineLog::install(module);
    EXPECT_EQ(module->setPipe(AVENCODER_SLIDESHOW_PIPE, utf8(folder.path()).c_str()), AVENCODER_RUN_NO_PIPE);
    const int result = module.run(vectorHead()
        + std::vector<std::string> {
            "-f", "image2pipe", "-i", AVENCODER_SLIDESHOW_PIPE, utf8(folder.filePath(QStringLiteral("s.mp4"))) });
    EXPECT_EQ(result, AVENCODER_RUN_NO_PIPE);
    EXPECT_TRUE(EngineLog::contains(QStringLiteral("no FIFO is set for the pipe")));
    module->uninit();
}

TEST(AVEncoderModule, EnvironmentAndWorkingFolderReachFfmpegOnly)
{
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("report.log"));
    const QString ownFolder = QDir::currentPath();
    EngineModule module;
    module->init();
    // ffmpeg writes a report file where this variable tells it to.
    const std::u16string variable = u"FFREPORT=file=" + report.toStdU16String() + u":level=32";
    module->setEnvironment(variable.c_str());
    module->setWorkingFolder(utf8(folder.path()).c_str());
    const int result = module.run(vectorHead()
        + std::vector<std::string> {
            "-f", "lavfi", "-i", "testsrc2=size=64x48:d=0.2", "-c:v", "mpeg4", "relative.mp4" });
    EXPECT_EQ(result, AVENCODER_RUN_OK);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("relative.mp4"))));
    EXPECT_TRUE(QFile::exists(report));
    EXPECT_EQ(std::getenv("FFREPORT"), nullptr);
    EXPECT_EQ(QDir::currentPath(), ownFolder);

    // init forgets both.
    QFile::remove(report);
    module->init();
    const QString elsewhere = QDir(ownFolder).filePath(QStringLiteral("relative-%1.mp4").arg(::getpid()));
    EXPECT_EQ(module.run(vectorHead()
                  + std::vector<std::string> { "-f", "lavfi", "-i", "testsrc2=size=64x48:d=0.2", "-c:v", "mpeg4",
                      utf8(elsewhere) }),
        AVENCODER_RUN_OK);
    EXPECT_FALSE(QFile::exists(report));
    QFile::remove(elsewhere);
    module->uninit();
}

TEST(AVEncoderModule, FontInitBuildsTheCacheOfTheNamedSetup)
{
    QTemporaryDir folder;
    const QString fonts = folder.filePath(QStringLiteral("fonts"));
    const QString cache = folder.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(fonts));
    ASSERT_TRUE(QFile::copy(
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), fonts + QStringLiteral("/DejaVuSans.ttf")));
    const QString configuration = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(configuration);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
            .arg(fonts, cache)
            .toUtf8());
    file.close();

    EngineModule module;
    module->init();
    EngineLog::install(module);
    module->fontInit(); // nothing named yet
    EXPECT_FALSE(QDir(cache).exists());

    module->setEnvironment((u"FONTCONFIG_PATH=" + folder.path().toStdU16String() + u"/").c_str());
    module->setEnvironment((u"FONTCONFIG_FILE=" + configuration.toStdU16String()).c_str());
    module->fontInit();
    module->uninit();
    EXPECT_FALSE(QDir(cache).entryList(QDir::Files).isEmpty()) << EngineLog::lines().join(QString()).toStdString();
    EXPECT_EQ(std::getenv("FONTCONFIG_FILE"), nullptr);
}

TEST(AVEncoderModule, SnapshotSubtitleExtractionAndJoinVectorsRun)
{
    const QString clip = MediaFixtures::h264AacClip();
    const QString mkv = MediaFixtures::twoAudioSubtitleMkv();
    ASSERT_FALSE(clip.isEmpty());
    ASSERT_FALSE(mkv.isEmpty());
    QTemporaryDir folder;
    EngineModule module;

    const QString snapshot = folder.filePath(QStringLiteral("screenshot.jpg"));
    module->init();
    EXPECT_EQ(module.run({ "mencoder", "-d", "-hide_banner", "-y", "-ss", "1", "-i", utf8(clip), "-f", "image2",
                  "-vcodec", "mjpeg", "-vf", "scale=-1:236", "-vframes", "1", "-map", "0:0", utf8(snapshot) }),
        AVENCODER_RUN_OK);
    EXPECT_EQ(QImage(snapshot).size(), QSize(315, 236));

    const QString subtitles = folder.filePath(QStringLiteral("subtitle.srt"));
    EXPECT_EQ(module.run({ "mencoder", "-y", "-hide_banner", "-i", utf8(mkv), "-vn", "-an", "-map", "0:s:0",
                  utf8(subtitles) }),
        AVENCODER_RUN_OK);
    QFile extracted(subtitles);
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
    EXPECT_TRUE(extracted.readAll().contains("Second line"));

    // The program writes concat lists with full paths.
    const QString list = folder.filePath(QStringLiteral("mylist.txt"));
    QFile listFile(list);
    ASSERT_TRUE(listFile.open(QIODevice::WriteOnly));
    listFile.write(QStringLiteral("file '%1'\nfile '%1'\n").arg(clip).toUtf8());
    listFile.close();
    const QString joined = folder.filePath(QStringLiteral("joined.mp4"));
    EXPECT_EQ(module.run(vectorHead()
                  + std::vector<std::string> { "-f", "concat", "-i", utf8(list), "-c", "copy", utf8(joined) }),
        AVENCODER_RUN_OK);
    module->uninit();
    EXPECT_NEAR(describe(module, joined).duration, 4.0, 0.2);
}

TEST(AVEncoderModule, BurntInSubtitleFileIsReadFromTheWorkingFolder)
{
    const QString clip = MediaFixtures::h264AacClip();
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir folder;
    QFile subtitles(folder.filePath(QStringLiteral("subtitle.srt")));
    ASSERT_TRUE(subtitles.open(QIODevice::WriteOnly));
    subtitles.write("1\n00:00:00,000 --> 00:00:02,000\nBurnt in\n");
    subtitles.close();
    const QString written = folder.filePath(QStringLiteral("burnt.mp4"));

    EngineModule module;
    module->init();
    EngineLog::install(module);
    module->setWorkingFolder(utf8(folder.path()).c_str());
    const int result = module.run(vectorHead()
        + std::vector<std::string> { "-i", utf8(clip), "-c:v", "mpeg4", "-c:a", "libfdk_aac", "-filter_complex",
            "[0:0]scale=320:240[VA];[VA]scale=320:240,subtitles=filename=subtitle.srt[video]", "-map", "[video]",
            "-map", "0:#1", "-sn", "-f", "mp4", utf8(written) });
    module->uninit();
    EXPECT_EQ(result, AVENCODER_RUN_OK) << EngineLog::lines().join(QString()).toStdString();
    EXPECT_NEAR(describe(module, written).duration, 2.0, 0.2);
}
