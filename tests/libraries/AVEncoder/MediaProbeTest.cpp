#include "EngineModule.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A probe result that frees itself through the module.
class Probe {
public:
    Probe(const EngineModule& module, const QString& path)
        : m_module(module)
        , m_result(module->probe(utf8(path).c_str(), ""))
    {
    }
    ~Probe() { m_module->freeProbe(&m_result); }
    const AVEncoderProbeResult* operator->() const { return m_result; }
    const AVEncoderProbeResult* get() const { return m_result; }
    const AVEncoderStream& stream(uint32_t i) const { return *m_result->streams[i]; }

private:
    const EngineModule& m_module;
    AVEncoderProbeResult* m_result;
};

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
    EXPECT_EQ(video.index, 0);
    EXPECT_NE(video.codecLongName, nullptr);
    EXPECT_EQ(text(video.codecName), "h264");
    EXPECT_EQ(text(video.codecTag), "avc1");
    EXPECT_NEAR(video.duration, 2.0, 0.1);
    EXPECT_DOUBLE_EQ(video.frameRate, 25.0);
    EXPECT_EQ(text(video.frameRateText), "25");
    EXPECT_EQ(video.width, 320);
    EXPECT_EQ(video.height, 240);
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

TEST(MediaProbe, DescribesAnMp3WithoutVideo)
{
    // A file name that would mean something else in a URL is still just a file name.
    QTemporaryDir folder;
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
