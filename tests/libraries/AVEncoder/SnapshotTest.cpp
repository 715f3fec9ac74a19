// The snapshot vectors that the module carries out itself, checked against what ffmpeg makes of the same
// vector, and the vectors and files it leaves to ffmpeg.
#include "AVEncoder/SnapshotRequest.h"
#include "EngineModule.h"
#include "support/TestMedia.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The clip every snapshot fixture starts from: 2 s, 25 fps, 320x240; the pattern shows which way is up.
QStringList snapshotSource()
{
    return TestMedia::videoInput(2);
}

QString encodedClip(const QString& name, const QStringList& options)
{
    return TestMedia::ffmpegFixture(name, snapshotSource() + options);
}

// A phone clip held upright: its pictures are stored turned, and the display matrix turns them back.
QString turnedClip(const QString& rotate)
{
    const QString clip
        = encodedClip(QStringLiteral("snapshot-h264.mp4"), TestMedia::h264Options() + QStringList { "-f", "mp4" });
    // Copies the streams without encoding and only adds the rotation tag, so the stored pictures
    // stay the same; an empty path from a failed clip is passed on for the caller's check.
    return clip.isEmpty() ? clip
                          : TestMedia::ffmpegFixture(QStringLiteral("snapshot-turned-%1.mp4").arg(rotate),
                              { "-i", clip, "-c", "copy", "-metadata:s:v:0", "rotate=" + rotate, "-f", "mp4" });
}

// Builds the argument list that the module and snapshotRequest() recognise as a snapshot: one
// MJPEG frame scaled to 236 lines, its width following the aspect. Tests alter entries by value or
// position, so a change of order or wording here reaches them too.
std::vector<std::string> snapshotVector(
    const QString& input, const QString& output, int seconds, const char* map = "0:0", bool mpeg2 = false)
{
    std::vector<std::string> vector { "mencoder", "-d", "-hide_banner", "-y" };
    // Left out at 0. Standing before -i, both -ss and the -c:v below apply to the input: a seek in
    // the file and the choice of a decoder, not of an encoder.
    if (seconds != 0)
        vector.insert(vector.end(), { "-ss", std::to_string(seconds) });
    if (mpeg2)
        vector.insert(vector.end(), { "-c:v", "mpeg2video" });
    vector.insert(vector.end(),
        { "-i", utf8(input), "-f", "image2", "-vcodec", "mjpeg", "-vf", "scale=-1:236", "-vframes", "1", "-map", map,
            utf8(output) });
    return vector;
}

// The same vector as the ffmpeg program runs it.
bool ffmpegSnapshot(const QString& input, const QString& output, int seconds, const QString& map = "0:0")
{
    // Has to keep the same seek, scale, frame count and map as snapshotVector(), or the two
    // pictures could not be compared.
    QStringList arguments;
    if (seconds != 0)
        arguments << "-ss" << QString::number(seconds);
    arguments << "-i" << input << "-f"
              << "image2"
              << "-vcodec"
              << "mjpeg"
              << "-vf"
              << "scale=-1:236"
              << "-vframes"
              << "1"
              << "-map" << map << output;
    return TestMedia::runFfmpeg(arguments);
}

// Mean difference per colour channel, 0..255; -1 when the sizes differ.
double meanDifference(const QImage& a, const QImage& b)
{
    // Two unreadable pictures have equal sizes, so the null check is needed to keep them from
    // counting as alike and from a division by zero below.
    if (a.size() != b.size() || a.isNull())
        return -1;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
        }
    }
    // Three channels for each pixel: pictures that differ by 6 in red alone give 2.
    return sum / (3.0 * a.width() * a.height());
}

// PATH without programs for one scope: a run that still succeeds was done in the module.
class NoPrograms {
public:
    // The old value is copied into a string before setenv replaces it; an unset PATH is kept as
    // empty, since std::string cannot take null.
    NoPrograms()
        : m_old(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        ::setenv("PATH", "/nonexistent", 1);
    }
    // The change holds for the whole process, so clips made with ffmpeg must be ready before such
    // an object exists.
    ~NoPrograms() { ::setenv("PATH", m_old.c_str(), 1); }
    NoPrograms(const NoPrograms&) = delete;
    NoPrograms& operator=(const NoPrograms&) = delete;

private:
    std::string m_old;
};

struct SnapshotCase {
    const char* name;
    // A function, not a path, so each clip is asked for only when its case runs, and before PATH
    // is replaced.
    QString (*clip)();
    int seconds;
    // Size of the snapshot at 236 lines: 320x240 gives 320 * 236 / 240 = 314.7, rounded to 315; a
    // quarter turn shows 240x320 and gives 240 * 236 / 320 = 177.
    QSize size;
};

QString mp4H264()
{
    return MediaFixtures::h264AacClip();
}
QString matroskaVp9()
{
    // -g 5 puts a key frame at least every five frames, 0.2 s at 25 fps, so a seek to 1 s has one
    // close by.
    return encodedClip(QStringLiteral("snapshot-vp9.mkv"),
        { "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-g", "5", "-pix_fmt", "yuv420p", "-f",
            "matroska" });
}
QString mpegProgramStream()
{
    return encodedClip(QStringLiteral("snapshot-mpeg2.mpg"), { "-c:v", "mpeg2video", "-g", "5", "-f", "vob" });
}
QString aviMpeg4()
{
    return encodedClip(QStringLiteral("snapshot-mpeg4.avi"), { "-c:v", "mpeg4", "-g", "5", "-f", "avi" });
}
// Full-range 4:2:2 pictures, as cameras write motion JPEG.
QString movMjpeg()
{
    return encodedClip(QStringLiteral("snapshot-mjpeg.mov"), { "-c:v", "mjpeg", "-pix_fmt", "yuvj422p", "-f", "mov" });
}
QString matroskaH264Full444()
{
    return encodedClip(QStringLiteral("snapshot-h264-444.mkv"),
        { "-c:v", "libx264", "-preset", "ultrafast", "-g", "5", "-pix_fmt", "yuv444p", "-f", "matroska" });
}
QString turned90()
{
    return turnedClip(QStringLiteral("90"));
}
QString turned180()
{
    return turnedClip(QStringLiteral("180"));
}
QString turned270()
{
    return turnedClip(QStringLiteral("270"));
}

} // namespace

TEST(Snapshot, TheModuleMakesThePictureFfmpegMakesWithoutTheProgram)
{
    const SnapshotCase cases[] = {
        { "mp4 h264", mp4H264, 1, { 315, 236 } },
        { "mp4 h264 at the start", mp4H264, 0, { 315, 236 } },
        { "matroska vp9", matroskaVp9, 1, { 315, 236 } },
        { "mpeg-2 program stream", mpegProgramStream, 1, { 315, 236 } },
        { "avi mpeg-4", aviMpeg4, 1, { 315, 236 } },
        { "mov mjpeg 4:2:2 full range", movMjpeg, 1, { 315, 236 } },
        { "matroska h264 4:4:4", matroskaH264Full444, 1, { 315, 236 } },
        { "phone clip turned 90", turned90, 1, { 177, 236 } },
        { "turned 180", turned180, 1, { 315, 236 } },
        { "turned 270", turned270, 1, { 177, 236 } },
    };
    QTemporaryDir folder;
    EngineModule module;
    for (const SnapshotCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString clip = c.clip();
        ASSERT_FALSE(clip.isEmpty());
        const QString ours = folder.filePath(QStringLiteral("ours.jpg"));
        const QString theirs = folder.filePath(QStringLiteral("theirs.jpg"));
        // init() and uninit() enclose each run here, while the later tests run vectors without
        // them; both ways must work.
        module->init();
        {
            const NoPrograms noPrograms;
            ASSERT_EQ(module.run(snapshotVector(clip, ours, c.seconds)), AVENCODER_RUN_OK);
        }
        module->uninit();
        // Runs after the PATH scope has closed, as ffmpeg has to be found again.
        ASSERT_TRUE(ffmpegSnapshot(clip, theirs, c.seconds));
        const QImage picture(ours);
        const QImage reference(theirs);
        EXPECT_EQ(picture.size(), c.size);
        EXPECT_EQ(reference.size(), c.size);
        // Upright, at the same moment and in the same colours: only the scaling filters differ a little.
        const double difference = meanDifference(picture, reference);
        // meanDifference gives -1 for pictures it cannot compare, which would slip under the limit
        // of 8.
        EXPECT_GE(difference, 0);
        EXPECT_LT(difference, 8) << difference;
        // Removed so that a later case that writes nothing cannot pass with this picture.
        QFile::remove(ours);
    }
}

TEST(Snapshot, DecoderChoiceAndStreamByKindAreHonoured)
{
    const QString mpg = mpegProgramStream();
    const QString mkv = MediaFixtures::twoAudioSubtitleMkv();
    ASSERT_FALSE(mpg.isEmpty() || mkv.isEmpty());
    QTemporaryDir folder;
    EngineModule module;
    const NoPrograms noPrograms;
    const QString forced = folder.filePath(QStringLiteral("forced.jpg"));
    // The last argument adds -c:v mpeg2video before the input; the module must accept a named
    // decoder and still make the picture itself.
    EXPECT_EQ(module.run(snapshotVector(mpg, forced, 1, "0:0", true)), AVENCODER_RUN_OK);
    EXPECT_EQ(QImage(forced).size(), QSize(315, 236));
    const QString byKind = folder.filePath(QStringLiteral("by-kind.jpg"));
    // 0:v:0 counts among the video streams only, unlike 0:0, which counts all streams of the file.
    EXPECT_EQ(module.run(snapshotVector(mkv, byKind, 1, "0:v:0")), AVENCODER_RUN_OK);
    EXPECT_EQ(QImage(byKind).size(), QSize(315, 236));
}

// ffmpeg writes nothing and succeeds when the stream ends before the seek time; so does the module.
TEST(Snapshot, SeekPastTheEndWritesNothingAndSucceeds)
{
    // One second long: the last of its 25 pictures starts at 0.96 s, so a seek to 1 s finds none.
    const QString oneSecond = TestMedia::ffmpegFixture(QStringLiteral("snapshot-1s.mp4"),
        TestMedia::videoInput(1) + TestMedia::h264Options() + QStringList { "-f", "mp4" });
    ASSERT_FALSE(oneSecond.isEmpty());
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("none.jpg"));
    EngineModule module;
    EngineLog::install(module);
    {
        const NoPrograms noPrograms;
        EXPECT_EQ(module.run(snapshotVector(oneSecond, output, 1)), AVENCODER_RUN_OK);
    }
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_TRUE(EngineLog::contains(QStringLiteral("nothing was written")));
    {
        const NoPrograms noPrograms;
        // The same clip from 0 s does give a picture, which shows that the seek alone was the
        // reason before.
        EXPECT_EQ(module.run(snapshotVector(oneSecond, output, 0)), AVENCODER_RUN_OK);
    }
    EXPECT_EQ(QImage(output).size(), QSize(315, 236));
    // Takes the log callback out before the module is destroyed at the end of the scope.
    module->setLogCallback(nullptr);
}

// What the module does not take on goes to ffmpeg as before: a file it cannot read, a picture format it
// does not scale, a stream that is no video, and vectors that ask for more.
TEST(Snapshot, WhatTheModuleDoesNotTakeOnGoesToFfmpeg)
{
    const QString clip = MediaFixtures::h264AacClip();
    const QString deep = encodedClip(QStringLiteral("snapshot-10bit.mkv"),
        { "-c:v", "libx264", "-preset", "ultrafast", "-g", "5", "-pix_fmt", "yuv420p10le", "-f", "matroska" });
    ASSERT_FALSE(clip.isEmpty() || deep.isEmpty());
    QTemporaryDir folder;
    const QString unreadable = folder.filePath(QStringLiteral("broken.mp4"));
    ASSERT_TRUE(TestMedia::writeFile(unreadable, QByteArray(4096, 'x')));
    const QString output = folder.filePath(QStringLiteral("out.jpg"));
    auto withFilter = snapshotVector(clip, output, 1);
    withFilter[std::find(withFilter.begin(), withFilter.end(), "scale=-1:236") - withFilter.begin()] = "scale=320:-1";
    auto withMore = snapshotVector(clip, output, 1);
    // Inserted before the last entry, as that has to stay the output path.
    withMore.insert(withMore.end() - 1, "-an");
    // In order: a file that cannot be read, 10-bit pictures, the sound stream, a width instead of
    // a height, an extra option, and a second video stream that the clip does not have.
    const std::vector<std::string> vectors[] = { snapshotVector(unreadable, output, 1), snapshotVector(deep, output, 1),
        snapshotVector(clip, output, 1, "0:1"), withFilter, withMore, snapshotVector(clip, output, 1, "0:v:1") };
    EngineModule module;
    for (const auto& vector : vectors) {
        SCOPED_TRACE(vector[vector.size() - 3] + " " + vector[8]);
        const NoPrograms noPrograms;
        // NOT_STARTED shows that the vector was passed on and no program was found; had the module
        // done the work, the result would be OK.
        EXPECT_EQ(module.run(vector), AVENCODER_RUN_NOT_STARTED);
        EXPECT_FALSE(QFile::exists(output));
    }
    // With the program there, ffmpeg's own result stands: the unreadable file fails, the deep picture is made.
    EXPECT_GT(module.run(snapshotVector(unreadable, output, 1)), 0);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(module.run(snapshotVector(deep, output, 1)), AVENCODER_RUN_OK);
    EXPECT_EQ(QImage(output).size(), QSize(315, 236));
}

TEST(SnapshotRequest, ReadsTheBuildersShapeOnly)
{
    // 5 seconds, because the refusal cases find entries by value: the only "1" left is then the
    // frame count.
    const auto base = snapshotVector(QStringLiteral("/in/clip.mp4"), QStringLiteral("/out/shot.jpg"), 5);
    const auto request = AVEncoder::snapshotRequest(base);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->input, "/in/clip.mp4");
    EXPECT_EQ(request->output, "/out/shot.jpg");
    EXPECT_EQ(request->seekSeconds, 5u);
    EXPECT_EQ(request->height, 236);
    EXPECT_EQ(request->streamId, 0);
    // The map fills one of two fields: 0:0 the stream id, 0:v:2 further down the index among video
    // streams.
    EXPECT_FALSE(request->videoIndex);
    EXPECT_FALSE(request->mpeg2Decoder);

    const auto byKind = AVEncoder::snapshotRequest(
        snapshotVector(QStringLiteral("/in/clip.mpg"), QStringLiteral("/out/shot.jpg"), 0, "0:v:2", true));
    ASSERT_TRUE(byKind);
    EXPECT_EQ(byKind->videoIndex, 2);
    EXPECT_FALSE(byKind->streamId);
    EXPECT_TRUE(byKind->mpeg2Decoder);
    // Without -ss in the vector the seek time is 0.
    EXPECT_EQ(byKind->seekSeconds, 0u);

    struct Change {
        const char* from;
        const char* to; // null: removed
    };
    // Each row changes one entry of a vector that is otherwise accepted: fractional or negative
    // times, relative or remote paths, other filters, more frames, sound maps and numbered output
    // patterns all have to be refused.
    const Change refused[]
        = { { "-d", nullptr }, { "-y", "-n" }, { "5", "5.5" }, { "5", "-5" }, { "/in/clip.mp4", "clip.mp4" },
              { "/in/clip.mp4", "http://host/clip.mp4" }, { "image2", "mjpeg" }, { "scale=-1:236", "scale=-1:0" },
              { "scale=-1:236", "scale=-1:236,hflip" }, { "1", "2" }, { "0:0", "0:a:0" }, { "0:0", nullptr },
              { "-map", nullptr }, { "/out/shot.jpg", "shot.jpg" }, { "/out/shot.jpg", "/out/shot%03d.jpg" } };
    for (const Change& change : refused) {
        SCOPED_TRACE(std::string(change.from) + " -> " + (change.to ? change.to : "(none)"));
        auto vector = base;
        const auto at = std::find(vector.begin() + 1, vector.end(), change.from);
        // Without this a row whose text is not in the vector would test nothing and write through
        // end().
        ASSERT_NE(at, vector.end());
        if (change.to)
            *at = change.to;
        else
            vector.erase(at);
        EXPECT_FALSE(AVEncoder::snapshotRequest(vector));
    }
    // A second output makes the vector longer than the shape allows, even though each entry before
    // it is right.
    auto longer = base;
    longer.push_back("/out/second.jpg");
    EXPECT_FALSE(AVEncoder::snapshotRequest(longer));
}
