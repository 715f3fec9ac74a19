/*
 * Runs the engine module's probe on clips, cut-off pictures, plain texts, devices and playlists,
 * and checks the description or the refusal that comes back. Results go back through freeProbe of
 * the module that made them: the Probe class does so at scope end, while tests that expect null or
 * watch the pointer call it by hand. Input comes from shared fixtures, ffmpeg runs or the small
 * byte builders in the second unnamed namespace. Tests assert a result first, then the stream
 * count, and only then index the streams.
 */
#include "EngineModule.h"

#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A probe result that frees itself through the module.
class Probe {
public:
    // The module is held by reference and used again in the destructor, so it must be declared
    // before the Probe and outlive it. The result may be null, which get() shows.
    Probe(const EngineModule& module, const QString& path)
        : m_module(module)
        , m_result(module->probe(utf8(path).c_str(), ""))
    {
    }
    // Hands over the address of the pointer, as freeProbe sets it to null; a null result is
    // accepted too, so a refused file needs no check here.
    ~Probe() { m_module->freeProbe(&m_result); }
    // Neither this nor stream() checks for null: a test must assert get() first, and the stream
    // count before it asks for stream i.
    const AVEncoderProbeResult* operator->() const { return m_result; }
    const AVEncoderProbeResult* get() const { return m_result; }
    const AVEncoderStream& stream(uint32_t i) const { return *m_result->streams[i]; }

private:
    const EngineModule& m_module;
    AVEncoderProbeResult* m_result;
};

// Keeps a null pointer out of std::string, where it would be undefined behaviour, and gives a text
// that a table can expect, as for the missing language below.
std::string text(const char* value)
{
    return value ? value : "(null)";
}

} // namespace

TEST(MediaProbe, DescribesAnMp4WithH264AndAac)
{
    const QString clip = MediaFixtures::h264AacClip();
    ASSERT_FALSE(clip.isEmpty());
    EngineModule module;
    const Probe probe(module, clip);
    ASSERT_NE(probe.get(), nullptr);
    EXPECT_EQ(text(probe->format), "QuickTime / MOV");
    EXPECT_NE(text(probe->formatShortName).find("mp4"), std::string::npos);
    EXPECT_NEAR(probe->duration, 2.0, 0.1);
    EXPECT_GT(probe->bitRate, 0);
    ASSERT_EQ(probe->streamCount, 2u);

    const AVEncoderStream& video = probe.stream(0);
    EXPECT_EQ(video.id, 0);
    EXPECT_EQ(video.type, AVENCODER_STREAM_VIDEO);
    // The id counts over the whole file, the index within one kind: the sound below has id 1 but
    // index 0.
    EXPECT_EQ(video.index, 0);
    EXPECT_NE(video.codecLongName, nullptr);
    EXPECT_EQ(text(video.codecName), "h264");
    EXPECT_EQ(text(video.codecTag), "avc1");
    EXPECT_NEAR(video.duration, 2.0, 0.1);
    EXPECT_DOUBLE_EQ(video.frameRate, 25.0);
    EXPECT_EQ(text(video.frameRateText), "25");
    EXPECT_EQ(video.width, 320);
    EXPECT_EQ(video.height, 240);
    // 320:240 divided by the common factor 80 gives 4:3.
    EXPECT_EQ(text(video.aspectRatio), "4:3");
    EXPECT_EQ(text(video.pixelFormat), "yuv420p");
    EXPECT_GT(video.bitRate, 0);

    const AVEncoderStream& audio = probe.stream(1);
    EXPECT_EQ(audio.id, 1);
    EXPECT_EQ(audio.type, AVENCODER_STREAM_AUDIO);
    EXPECT_EQ(audio.index, 0);
    EXPECT_EQ(text(audio.codecName), "aac");
    EXPECT_EQ(text(audio.codecTag), "mp4a");
    EXPECT_EQ(audio.channels, 1);
    EXPECT_EQ(audio.sampleRate, 44100);
    EXPECT_GT(audio.bitRate, 0);
    EXPECT_EQ(audio.frameRateText, nullptr);
    EXPECT_EQ(audio.aspectRatio, nullptr);
}

TEST(MediaProbe, DescribesMatroskaWithTwoLanguagesAndATextSubtitle)
{
    const QString clip = MediaFixtures::twoAudioSubtitleMkv();
    ASSERT_FALSE(clip.isEmpty());
    EngineModule module;
    const Probe probe(module, clip);
    ASSERT_NE(probe.get(), nullptr);
    EXPECT_EQ(text(probe->format), "Matroska / WebM");
    EXPECT_NEAR(probe->duration, 2.0, 0.1);
    ASSERT_EQ(probe->streamCount, 4u);

    struct Expected {
        int32_t type;
        int32_t index;
        std::string codec;
        std::string language;
        int32_t channels;
        int32_t sampleRate;
    };
    // Rows stand in stream order and are looked up by stream id, so their number must match the
    // count asserted above. Channels and sample rate are 0 for streams without sound, and a
    // missing language reads "(null)" through text().
    const Expected expected[] = {
        { AVENCODER_STREAM_VIDEO, 0, "h264", "(null)", 0, 0 },
        { AVENCODER_STREAM_AUDIO, 0, "aac", "eng", 1, 44100 },
        { AVENCODER_STREAM_AUDIO, 1, "aac", "ger", 2, 48000 },
        { AVENCODER_STREAM_SUBTITLE, 0, "subrip", "eng", 0, 0 },
    };
    for (uint32_t i = 0; i < probe->streamCount; ++i) {
        const AVEncoderStream& stream = probe.stream(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(stream.id, int32_t(i));
        EXPECT_EQ(stream.type, expected[i].type);
        EXPECT_EQ(stream.index, expected[i].index);
        EXPECT_EQ(text(stream.codecName), expected[i].codec);
        EXPECT_NE(stream.codecLongName, nullptr);
        EXPECT_EQ(stream.codecTag, nullptr); // Matroska names codecs, not four-character codes
        EXPECT_EQ(text(stream.language), expected[i].language);
        EXPECT_EQ(stream.channels, expected[i].channels);
        EXPECT_EQ(stream.sampleRate, expected[i].sampleRate);
        EXPECT_NEAR(stream.duration, 2.0, 0.1);
    }
    EXPECT_EQ(text(probe.stream(0).frameRateText), "25");
    EXPECT_EQ(text(probe.stream(0).aspectRatio), "4:3");
}

TEST(MediaProbe, DescribesATurnedPictureAsItIsShown)
{
    struct Case {
        int clockwise;
        int32_t width, height;
        std::string aspect;
    };
    // Stored 320x180 (16:9) each time; the display matrix decides what is shown.
    const Case cases[] = {
        { 0, 320, 180, "16:9" },
        { 90, 180, 320, "9:16" },
        { 180, 320, 180, "16:9" },
        { 270, 180, 320, "9:16" },
    };
    EngineModule module;
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.clockwise);
        const QString clip = TestMedia::rotatedClip(expected.clockwise);
        ASSERT_FALSE(clip.isEmpty());
        const Probe probe(module, clip);
        ASSERT_NE(probe.get(), nullptr);
        ASSERT_EQ(probe->streamCount, 2u);
        const AVEncoderStream& video = probe.stream(0);
        EXPECT_EQ(video.rotation, expected.clockwise);
        EXPECT_EQ(video.width, expected.width);
        EXPECT_EQ(video.height, expected.height);
        EXPECT_EQ(text(video.aspectRatio), expected.aspect);
        // The sound stream of the same file must not pick up the picture's rotation.
        EXPECT_EQ(probe.stream(1).rotation, 0);

        // The engine shows the picture at the size the probe gives.
        QTemporaryDir folder;
        // The folder is new in each round, so the picture read back cannot be left over from the
        // turn before.
        const QString frame = folder.filePath(QStringLiteral("frame.png"));
        // ffmpeg applies the display matrix by itself when it decodes, so the first frame comes
        // out turned and its size can be held against the probe's.
        ASSERT_TRUE(TestMedia::runFfmpeg({ "-i", clip, "-frames:v", "1", frame }));
        EXPECT_EQ(QImage(frame).size(), QSize(expected.width, expected.height));
    }
}

TEST(MediaProbe, DescribesAnMp3WithoutVideo)
{
    // A file name that would mean something else in a URL is still just a file name.
    QTemporaryDir folder;
    // In a URL the # would start a fragment and the ? a query, cutting the name short; the
    // accented letter checks that the path crosses as UTF-8.
    const QString tone = folder.filePath(QStringLiteral("t\u00f6n #1?.mp3"));
    ASSERT_TRUE(QFile::copy(MediaFixtures::mp3Tone(), tone));
    EngineModule module;
    const Probe probe(module, tone);
    ASSERT_NE(probe.get(), nullptr);
    EXPECT_EQ(text(probe->formatShortName), "mp3");
    EXPECT_NEAR(probe->duration, 3.0, 0.15);
    ASSERT_EQ(probe->streamCount, 1u);
    EXPECT_EQ(probe.stream(0).type, AVENCODER_STREAM_AUDIO);
    EXPECT_EQ(text(probe.stream(0).codecName), "mp3");
    EXPECT_EQ(probe.stream(0).sampleRate, 44100);
    EXPECT_EQ(probe.stream(0).width, 0);
}

TEST(MediaProbe, FilesThatAreNoMediaGiveNothing)
{
    QTemporaryDir folder;
    const QString notes = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("These are notes, not a video.\n");
    file.close();

    EngineModule module;
    for (const QString& path : { notes, folder.filePath(QStringLiteral("missing.mp4")), folder.path(), QString() }) {
        AVEncoderProbeResult* result = module->probe(utf8(path).c_str(), "");
        EXPECT_EQ(result, nullptr) << path.toStdString();
        // Freeing must also work when there is nothing to free, both for a pointer that is null
        // and, after the loop, for no pointer at all.
        module->freeProbe(&result);
    }
    module->freeProbe(nullptr);
}

TEST(MediaProbe, FreeingClearsTheCallersPointer)
{
    const QString clip = MediaFixtures::h264AacClip();
    ASSERT_FALSE(clip.isEmpty());
    EngineModule module;
    AVEncoderProbeResult* result = module->probe(utf8(clip).c_str(), "/tmp");
    ASSERT_NE(result, nullptr);
    module->freeProbe(&result);
    EXPECT_EQ(result, nullptr);
}

namespace {

QString writtenFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    return TestMedia::writeFile(path, bytes) ? path : QString();
}

// Lowest byte first, as WAV headers store numbers: 44100 is 0xAC44, so four bytes give 44 AC 00
// 00. Bits above the requested width are dropped.
QByteArray littleEndian(uint32_t value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
    return out;
}

// A PCM WAV header with the given channel count and rate, followed by a second of silence at 16 bits.
QByteArray wave(uint32_t channels, uint32_t rate)
{
    const QByteArray samples(8000, '\0');
    // The RIFF size counts what follows its own field: 4 bytes of form name, 24 of the format
    // chunk and 8 of the data chunk's head make 36, plus 8000 sample bytes gives 8036. With 0
    // channels the byte rate and block size come out as 0 as well.
    return "RIFF" + littleEndian(36 + uint32_t(samples.size()), 4) + "WAVEfmt " + littleEndian(16, 4)
        + littleEndian(1, 2) + littleEndian(channels, 2) + littleEndian(rate, 4) + littleEndian(rate * channels * 2, 4)
        + littleEndian(channels * 2, 2) + littleEndian(16, 2) + "data" + littleEndian(uint32_t(samples.size()), 4)
        + samples;
}

// A raw 16x16 picture stream whose header claims the given frame rate.
QByteArray y4m(const char* rate)
{
    // One 4:2:0 frame of 16x16 takes 256 bytes of luma and twice 64 of chroma, which is 16 * 16 *
    // 3 / 2 = 384.
    return QByteArray("YUV4MPEG2 W16 H16 F") + rate + " Ip A1:1 C420jpeg\nFRAME\n" + QByteArray(16 * 16 * 3 / 2, 'x');
}

QByteArray textLines(const QByteArray& line, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += line + QByteArray::number(i) + "\r\n";
    return text;
}

// Reads at most count bytes: a shorter file is given whole, as the subtitle file below with its
// count of 1000, and a file that does not open gives an empty array.
QByteArray firstBytes(const QString& path, qint64 count)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
}

} // namespace

TEST(MediaProbe, AnythingButARegularFileIsRefusedAtOnce)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("clip.mp4"));
    // Opening a FIFO to read waits until someone opens it to write, and here nobody does: a probe
    // that opened it plainly would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linkToFifo = folder.filePath(QStringLiteral("link.mkv"));
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));

    EngineModule module;
    for (const QString& path : { fifo, linkToFifo, QStringLiteral("/dev/null"), QStringLiteral("/dev/zero") }) {
        // Runs on a thread of its own so that a waiting probe can be timed. The path is copied
        // into the task; the module is shared by reference and outlives it, as get() below waits
        // for the task to end.
        auto probe = std::async(std::launch::async, [&module, path] {
            AVEncoderProbeResult* result = module->probe(utf8(path).c_str(), "");
            const bool described = result != nullptr;
            module->freeProbe(&result);
            return described;
        });
        if (probe.wait_for(std::chrono::milliseconds(TestSupport::hangTimeout())) != std::future_status::ready) {
            ADD_FAILURE() << path.toStdString() << " kept the probe waiting";
            // A writer that comes and goes ends the waiting open, so the test can finish.
            const int writer = open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
        }
        EXPECT_FALSE(probe.get()) << path.toStdString();
    }
}

TEST(MediaProbe, TextPicturesWithoutSizeAndSoundWithoutChannelsAreNoMedia)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("frame.png"));
    ASSERT_TRUE(TestMedia::runFfmpeg(
        { "-f", "lavfi", "-i", "testsrc2=size=64x48", "-frames:v", "1", "-f", "image2", "-c:v", "png", picture }));
    const QString photo = folder.filePath(QStringLiteral("frame.jpg"));
    ASSERT_TRUE(TestMedia::runFfmpeg(
        { "-f", "lavfi", "-i", "testsrc2=size=64x48", "-frames:v", "1", "-f", "image2", "-c:v", "mjpeg", photo }));
    const QString subtitles = folder.filePath(QStringLiteral("only.srt"));
    ASSERT_TRUE(TestMedia::writeFile(subtitles, "1\n00:00:00,000 --> 00:00:01,000\nHello\n\n"));

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The subtitle file and the WAV are of known formats and must still be refused, one for having
    // neither picture nor sound, the other for claiming 0 channels.
    const Case cases[] = {
        { "release.nfo", textLines("\x1b[1;33m  Release notes of the group, line ", 60) },
        { "key.asc", "-----BEGIN PGP PUBLIC KEY BLOCK-----\r\n" + textLines("mQENBFq3abcdefghijklmnop", 40) },
        { "file_id.diz", textLines("A small program, disk ", 10) },
        { "readme.txt", textLines("This is a longer text file that says nothing about video at all ", 200) },
        { "head.png", firstBytes(picture, 60) },
        { "head.jpg", firstBytes(photo, 20) },
        { "no channels.wav", wave(0, 44100) },
        { "only subtitles.srt", firstBytes(subtitles, 1000) },
    };
    EngineModule module;
    for (const Case& c : cases) {
        const QString path = writtenFile(folder, QString::fromUtf8(c.name), c.bytes);
        ASSERT_FALSE(path.isEmpty()) << c.name;
        AVEncoderProbeResult* result = module->probe(utf8(path).c_str(), "");
        EXPECT_EQ(result, nullptr) << c.name << " probed as " << (result ? text(result->formatShortName) : "");
        module->freeProbe(&result);
    }
}

TEST(MediaProbe, ImpossibleRatesAndDurationsAreLeftUnknown)
{
    QTemporaryDir folder;
    struct Case {
        const char* rate;
        const char* rateText; // null: unknown
    };
    // A rate is frames to seconds: 1:1000000 means one frame lasting 1000000 s, about 11.6 days,
    // and 100000:1 means 100000 frames a second.
    const Case cases[] = {
        { "25:1", "25" },
        { "1:1000000", nullptr }, // would print as "0"
        { "1:100000000", nullptr }, // one frame of three years
        { "100000:1", nullptr },
    };
    EngineModule module;
    for (const Case& c : cases) {
        const QString path = writtenFile(folder, QStringLiteral("clip.y4m"), y4m(c.rate));
        const Probe probe(module, path);
        ASSERT_NE(probe.get(), nullptr) << c.rate;
        ASSERT_EQ(probe->streamCount, 1u);
        const AVEncoderStream& video = probe.stream(0);
        EXPECT_EQ(video.type, AVENCODER_STREAM_VIDEO);
        EXPECT_EQ(video.width, 16);
        if (c.rateText) {
            EXPECT_EQ(text(video.frameRateText), c.rateText);
            continue;
        }
        EXPECT_EQ(video.frameRateText, nullptr) << c.rate << " gave " << text(video.frameRateText);
        EXPECT_EQ(video.frameRate, 0.0) << c.rate;
        // 31 days are 2678400 s: a frame of 1000000 s stays below this even if its length is
        // reported, while one of 100000000 s does not and has to be dropped.
        EXPECT_LT(probe->duration, 31 * 24 * 3600.0) << c.rate;
        EXPECT_LT(video.duration, 31 * 24 * 3600.0) << c.rate;
    }
}

TEST(MediaProbe, APlaylistIsMediaOnlyWhenTheEngineReadsAllOfIt)
{
    QTemporaryDir folder;
    const QString playlist = folder.filePath(QStringLiteral("show.m3u8"));
    // One-second segments need a key frame to cut at, hence the short -g 5; -hls_list_size 0 keeps
    // every segment in the list instead of the latest few.
    ASSERT_TRUE(TestMedia::runFfmpeg(TestMedia::videoInput(2, QStringLiteral("64x48"))
        + QStringList {
            "-c:v", "mpeg2video", "-g", "5", "-f", "hls", "-hls_time", "1", "-hls_list_size", "0", playlist }));
    QFile file(playlist);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    // The cases below replace this name; if it were not in the list, the replacement would change
    // nothing and all three would be the same playlist.
    ASSERT_TRUE(whole.contains("show1.ts"));

    struct Case {
        const char* what;
        QByteArray text;
        bool media;
    };
    // Only the second segment is changed, so a probe that opened just the first one would accept
    // the last two cases and fail the test.
    const Case cases[] = {
        { "all segments here", whole, true },
        { "a later segment on a server", QByteArray(whole).replace("show1.ts", "http://127.0.0.1:9/show1.ts"), false },
        { "a later segment missing", QByteArray(whole).replace("show1.ts", "gone.ts"), false },
    };
    EngineModule module;
    for (const Case& c : cases) {
        const QString path = writtenFile(folder, QStringLiteral("case.m3u8"), c.text);
        AVEncoderProbeResult* result = module->probe(utf8(path).c_str(), "");
        EXPECT_EQ(result != nullptr, c.media) << c.what;
        module->freeProbe(&result);
    }
}
