// Damaged media must never crash or hang the probe, nor give a description no real file could have.
#include "EngineModule.h"

#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <random>

namespace {

// 30 days are 2592000 s; longer durations count as nonsense below.
constexpr double MaxSeconds = 30 * 24 * 3600.0;

// No recipe names the container, so ffmpeg picks it from the extension in name.
struct Source {
    const char* name;
    QStringList recipe; // ffmpeg arguments before the output path
};

// Small files of the kinds users add: each a second or less.
const Source Sources[] = {
    { "clip.mp4",
        { "-f", "lavfi", "-i", "testsrc2=size=96x64:rate=10:d=1", "-f", "lavfi", "-i", "sine=d=1", "-c:v", "libx264",
            "-g", "5", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest" } },
    { "clip.mkv",
        { "-f", "lavfi", "-i", "testsrc2=size=96x64:rate=10:d=1", "-f", "lavfi", "-i", "sine=d=1", "-c:v", "mpeg4",
            "-c:a", "mp2", "-shortest" } },
    { "clip.avi",
        { "-f", "lavfi", "-i", "testsrc2=size=96x64:rate=10:d=1", "-f", "lavfi", "-i", "sine=d=1", "-c:v", "mjpeg",
            "-c:a", "pcm_s16le", "-shortest" } },
    { "tone.mp3", { "-f", "lavfi", "-i", "sine=d=1", "-c:a", "libmp3lame" } },
    { "tone.wav", { "-f", "lavfi", "-i", "sine=d=0.5" } },
    { "frame.png", { "-f", "lavfi", "-i", "testsrc2=size=64x48", "-frames:v", "1", "-c:v", "png" } },
};

// Truncations, flipped bytes and zeroed headers of one file, from a fixed seed so a failure repeats.
std::vector<QByteArray> variantsOf(const QByteArray& bytes, std::mt19937& random)
{
    std::vector<QByteArray> variants;
    const qsizetype size = bytes.size();
    // Cuts at 1/17 to 16/17 of the file, never the whole: 1700 bytes give 100, 200 and so on up to
    // 1600.
    for (int i = 1; i <= 16; ++i)
        variants.push_back(bytes.left(size * i / 17));
    for (qsizetype cut : { 1, 4, 12, 64, 200 })
        variants.push_back(bytes.left(std::min(cut, size)));
    std::uniform_int_distribution<qsizetype> anywhere(0, size - 1);
    // Positions 0 to 512, where many formats keep their headers; a shorter file lowers the upper
    // end to its last byte.
    std::uniform_int_distribution<qsizetype> nearStart(0, std::min<qsizetype>(size - 1, 512));
    std::uniform_int_distribution<int> bit(0, 7);
    for (int i = 0; i < 24; ++i) {
        QByteArray flipped = bytes;
        // Even rounds hit the start with 1 or 3 flips, odd rounds hit any place with 2 or 4. For i
        // = 6 that is 3 flips near the start.
        for (int n = 0; n <= i % 4; ++n) {
            const qsizetype at = i % 2 ? anywhere(random) : nearStart(random);
            flipped[at] = char(flipped[at] ^ (1 << bit(random)));
        }
        variants.push_back(flipped);
    }
    // Two variants for each length: the first bytes zeroed, and a run of the same length at a
    // random place, cut off at the end of the file. The file size does not change in either.
    for (qsizetype length : { 4, 8, 16, 32, 64, 128 }) {
        QByteArray zeroed = bytes;
        zeroed.replace(0, std::min(length, size), QByteArray(std::min(length, size), '\0'));
        variants.push_back(zeroed);
        QByteArray zeroedInside = bytes;
        const qsizetype at = anywhere(random);
        const qsizetype count = std::min(length, size - at);
        zeroedInside.replace(at, count, QByteArray(count, '\0'));
        variants.push_back(zeroedInside);
    }
    return variants;
}

// Empty when the description could come from a real file; else what is wrong with it.
std::string nonsenseIn(const AVEncoderProbeResult& result)
{
    // NaN fails every comparison, so the two range checks alone would let it through; hence
    // isfinite.
    if (!std::isfinite(result.duration) || result.duration < 0 || result.duration > MaxSeconds)
        return "duration " + std::to_string(result.duration);
    if (result.bitRate < 0)
        return "bit rate";
    if (result.streamCount == 0 || !result.streams)
        return "no streams";
    bool convertible = false;
    for (uint32_t i = 0; i < result.streamCount; ++i) {
        const AVEncoderStream* stream = result.streams[i];
        // The id must repeat the position in the array; the index, counted within a kind, only has
        // to be no less than 0.
        if (!stream || stream->id != int32_t(i) || stream->index < 0)
            return "stream record " + std::to_string(i);
        if (!std::isfinite(stream->duration) || stream->duration < 0 || stream->duration > MaxSeconds)
            return "stream duration " + std::to_string(stream->duration);
        if (stream->type == AVENCODER_STREAM_VIDEO) {
            if (stream->width <= 0 || stream->height <= 0 || stream->width > 32768 || stream->height > 32768)
                return "picture " + std::to_string(stream->width) + "x" + std::to_string(stream->height);
            // 0 stands for an unknown rate. The range is written as a negated test so that NaN,
            // which fails both comparisons, is reported too.
            if (stream->frameRate != 0 && !(stream->frameRate >= 0.001 && stream->frameRate <= 1000))
                return "frame rate " + std::to_string(stream->frameRate);
            if (stream->frameRateText && std::string(stream->frameRateText) == "0")
                return "frame rate text 0";
            convertible = true;
        }
        if (stream->type == AVENCODER_STREAM_AUDIO) {
            if (stream->channels <= 0 || stream->sampleRate <= 0)
                return "sound " + std::to_string(stream->channels) + " channels " + std::to_string(stream->sampleRate);
            convertible = true;
        }
    }
    // Subtitles alone are not enough: a description needs at least one picture or sound stream.
    return convertible ? std::string() : "nothing to convert";
}

} // namespace

TEST(ProbeRobustness, DamagedFilesNeitherCrashNorHangNorGiveNonsense)
{
    QTemporaryDir folder;
    EngineModule module;
    // One generator serves all files in turn, so changing the order or number of sources also
    // changes the damage done to the later ones.
    std::mt19937 random(23);
    int probed = 0;
    int described = 0;
    for (const Source& source : Sources) {
        const QString original = folder.filePath(QString::fromLatin1(source.name));
        ASSERT_TRUE(TestMedia::runFfmpeg(source.recipe + QStringList { original })) << source.name;
        QFile file(original);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Larger than 512 bytes, so that the fixed cuts of up to 200 bytes and the flips near the
        // start stay inside the file.
        ASSERT_GT(bytes.size(), 512) << source.name;

        const std::vector<QByteArray> variants = variantsOf(bytes, random);
        for (size_t i = 0; i < variants.size(); ++i) {
            const QString path = folder.filePath(QStringLiteral("damaged-%1-%2").arg(i).arg(source.name));
            ASSERT_TRUE(TestMedia::writeFile(path, variants[i]));
            // The description is judged and freed inside the task; only a flag and a text come
            // back, so nothing refers to the result afterwards.
            auto probe = std::async(std::launch::async, [&module, path] {
                AVEncoderProbeResult* result = module->probe(utf8(path).c_str(), "");
                const std::string problem = result ? nonsenseIn(*result) : std::string();
                const bool found = result != nullptr;
                module->freeProbe(&result);
                return std::make_pair(found, problem);
            });
            // A hung probe cannot be cancelled; the test ends the process rather than wait for ever.
            if (probe.wait_for(std::chrono::milliseconds(TestSupport::hangTimeout())) != std::future_status::ready) {
                ADD_FAILURE() << path.toStdString() << " kept the probe busy";
                // _Exit flushes no streams and runs no destructors: without the flush the failure
                // message could be lost, and a normal return would wait for ever in the future's
                // destructor.
                std::fflush(nullptr);
                std::_Exit(1);
            }
            const auto [found, problem] = probe.get();
            EXPECT_EQ(problem, "") << path.toStdString();
            ++probed;
            described += found ? 1 : 0;
            QFile::remove(path);
        }
    }
    // Each file gives 16 + 5 + 24 + 12 = 57 variants, so six files make 342; the bound notices
    // when variants or sources go missing.
    EXPECT_GE(probed, 300);
    // Most damage leaves a readable file; a probe that refused everything would prove nothing.
    EXPECT_GT(described, probed / 4);
}
