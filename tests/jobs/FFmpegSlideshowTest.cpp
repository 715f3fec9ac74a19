#include "JobTestSupport.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "items/ImageData.h"
#include "jobs/EngineVector.h"
#include "jobs/FFmpeg.h"
#include "support/TestPhotos.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace JobTest;
using namespace TVideoConverter;

namespace {

class OpenSlideshowJob : public TFFmpeg {
public:
    using TFFmpeg::MergeImage;
    using TFFmpeg::TFFmpeg;
};

// Each time the job frees its engine, the first thing it does once a run has returned, it notes whether its
// record names the output: what a kill at that moment would leave for the next start to remove.
class SlideshowReadingJob : public TFFmpeg {
public:
    using TFFmpeg::TFFmpeg;

    QString output;
    QList<bool> named;

protected:
    void FreeEngine() override
    {
        named.append(recordedSize(Work.Path(), output) >= 0);
        TFFmpeg::FreeEngine();
    }
};

ConverterCmd::TConverterCmd* h264Command()
{
    return ConverterCmd::GetFfmpegCmdManager()->FindCmd(QStringLiteral("Video_To_H264_With_AVEncoder"));
}

void savePicture(const QString& path, QSize size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path));
}

// Music of the given length in seconds, made once per run.
QString music(int seconds)
{
    return TestMedia::ffmpegFixture(QStringLiteral("slideshow-tone-%1s.m4a").arg(seconds),
        TestMedia::toneInput(seconds) + QStringList { "-c:a", "aac", "-f", "mp4" });
}

// A photo-folder item of the folder, in name order, with a small H.264 target.
std::unique_ptr<TImageData> slideshowItem(const QString& folder, const QString& outputFile, double interval)
{
    auto item = std::make_unique<TImageData>();
    item->AddFolder(folder);
    item->Interval = interval;
    smallH264Target(item->Target, outputFile, QStringLiteral("160x120"));
    item->Target.TagName = QStringLiteral("Show");
    item->Global.ThreadNum = 2;
    return item;
}

// The video frame at the second, decoded by ffmpeg.
QImage frameAt(const QString& video, double seconds, const QString& folder)
{
    const QString png = folder + QStringLiteral("/frame-%1.png").arg(seconds);
    if (!TestMedia::runFfmpeg({ "-ss", QString::number(seconds), "-i", video, "-frames:v", "1", png }))
        return {};
    return QImage(png);
}

bool near(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 60 && std::abs(qGreen(pixel) - colour.green()) < 60
        && std::abs(qBlue(pixel) - colour.blue()) < 60;
}

// Points the temporary folder of the process at a private folder for the life of the object.
class TempFolderOverride {
public:
    TempFolderOverride()
        : m_saved(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", m_folder.path().toUtf8());
    }
    ~TempFolderOverride() { qputenv("TMPDIR", m_saved); }
    TempFolderOverride(const TempFolderOverride&) = delete;
    TempFolderOverride& operator=(const TempFolderOverride&) = delete;

    bool empty() const
    {
        return QDir(m_folder.path()).isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_saved;
};

} // namespace

TEST(FFmpegSlideshow, TargetResolutionGivesAFrameInMultiplesOfFour)
{
    struct Case {
        const char* text;
        int width;
        int height;
    };
    const Case cases[] = { { "1366x768", 1364, 768 }, { "1280x720", 1280, 720 }, { "720X480", 720, 480 },
        { "", 720, 480 }, { "640 x 480", 720, 480 }, { "1280", 720, 480 }, { "x720", 720, 480 }, { "720x", 720, 480 },
        { "720x480x2", 720, 480 }, { "99999999999x720", 720, 480 }, { "2x2", 0, 0 } };
    for (const Case& c : cases) {
        TImageData item;
        item.Target.Resolution = QString::fromLatin1(c.text);
        QRect frame(1, 2, 3, 4);
        bool flag1 = false;
        bool flag2 = false;
        TFFmpeg::GetTargetResolution(&item, frame, flag1, flag2);
        EXPECT_EQ(frame, QRect(0, 0, c.width, c.height)) << c.text;
        EXPECT_TRUE(flag1 && flag2) << c.text;
    }
}

TEST(FFmpegSlideshow, APhotoFolderRendersItsPicturesWithMusicCutAfterTheLastPicture)
{
    QTemporaryDir pictures;
    savePicture(pictures.filePath(QStringLiteral("a.png")), { 320, 80 }, Qt::red);
    savePicture(pictures.filePath(QStringLiteral("b.jpg")), { 60, 180 }, Qt::green);
    savePicture(pictures.filePath(QStringLiteral("c.bmp")), { 200, 150 }, Qt::blue);
    QTemporaryDir output;
    const QString video = output.filePath(QStringLiteral("show.mp4"));
    auto item = slideshowItem(pictures.path(), video, 1.0);
    ASSERT_EQ(item->ImageList.size(), 3u);
    TMusicFile tone;
    tone.Path = music(8);
    ASSERT_FALSE(tone.Path.isEmpty());
    tone.Name = QStringLiteral("tone.m4a");
    tone.Duration = 8;
    item->MusicList.push_back(tone);

    TempFolderOverride temp;
    RecordingWindow window;
    OpenSlideshowJob job(&window);
    job.Cmd = h264Command();
    job.SetArgument(item.get());
    ASSERT_TRUE(runJob(job, window));

    EXPECT_EQ(window.numbers(),
        (QList<unsigned> { JobMessage::StartJob, JobMessage::StartStep, JobMessage::MusicBegins, JobMessage::MusicDone,
            JobMessage::EndStep, JobMessage::EndJob }));
    EXPECT_EQ(window.codes(), QList<int> { 0 });
    // Three pictures of one second with a second of transition between them: 5 seconds; the 8-second
    // music is cut there.
    EXPECT_EQ(mediaSeconds(video), 5);
    EXPECT_FALSE(QFile::exists(video + QStringLiteral(".mp3")));
    EXPECT_TRUE(temp.empty());
    EXPECT_EQ(dataFolderLeftovers(), QStringList());

    // Each picture keeps its proportions in the 160x120 frame.
    const QImage wide = frameAt(video, 0.5, output.path());
    const QImage tall = frameAt(video, 2.5, output.path());
    const QImage full = frameAt(video, 4.5, output.path());
    ASSERT_EQ(wide.size(), QSize(160, 120));
    EXPECT_TRUE(near(wide.pixel(80, 60), Qt::red));
    EXPECT_TRUE(near(wide.pixel(80, 10), Qt::black));
    EXPECT_TRUE(near(tall.pixel(80, 60), Qt::green));
    EXPECT_TRUE(near(tall.pixel(10, 60), Qt::black));
    EXPECT_TRUE(near(full.pixel(80, 60), Qt::blue));
    EXPECT_TRUE(near(full.pixel(8, 8), Qt::blue));
}

// The display aspect that the vector's "-aspect" gives, read as the slideshow shapes its pictures to it.
TEST(FFmpegSlideshow, TheVectorsAspectIsTheShapeTheFramesAreShownAt)
{
    struct Case {
        QList<const char*> vector;
        QSize shape;
    };
    const Case cases[] = {
        { { "ffmpeg", "-aspect", "16:9", "out.vob" }, { 16, 9 } },
        { { "ffmpeg", "-aspect", "4:3", "-r", "25", "out.mpg" }, { 4, 3 } },
        { { "ffmpeg", "-aspect", "1.7778", "out.mp4" }, { 17778, 10000 } },
        { { "ffmpeg", "-r", "25", "out.mp4" }, {} },
        { { "ffmpeg", "-aspect", "16:0", "out.mp4" }, {} },
        { { "ffmpeg", "-aspect", "wide", "out.mp4" }, {} },
        { { "ffmpeg", "out.mp4", "-aspect" }, {} },
    };
    for (const Case& c : cases) {
        QList<const char*> arguments = c.vector;
        arguments.append(nullptr);
        EXPECT_EQ(EngineVector::DisplayShape(arguments.constData()), c.shape) << c.vector[c.vector.size() - 2];
    }
}

// A frame shown wider than its pixels count, as a widescreen DVD's: a 4:3 photo is shown 4:3 between bars,
// not stretched over the whole 16:9 picture.
TEST(FFmpegSlideshow, APhotoKeepsItsShapeInAFrameShownWiderThanItsPixels)
{
    QTemporaryDir pictures;
    savePicture(pictures.filePath(QStringLiteral("a.png")), { 200, 150 }, Qt::blue);
    QTemporaryDir output;
    const QString video = output.filePath(QStringLiteral("show.mp4"));
    auto item = slideshowItem(pictures.path(), video, 1.0);
    item->Target.AspectRate = QStringLiteral("16x9");

    RecordingWindow window;
    OpenSlideshowJob job(&window);
    job.Cmd = h264Command();
    job.SetArgument(item.get());
    ASSERT_TRUE(runJob(job, window));
    EXPECT_EQ(window.codes(), QList<int> { 0 });

    // 160 x 120 shown 16:9: each pixel is shown a third wider than high, so the 4:3 photo takes 120 of the
    // 160 columns (shown 160 x 120 of 213 x 120).
    const QImage frame = frameAt(video, 0.5, output.path());
    ASSERT_EQ(frame.size(), QSize(160, 120));
    EXPECT_TRUE(near(frame.pixel(80, 60), Qt::blue));
    EXPECT_TRUE(near(frame.pixel(80 - 55, 60), Qt::blue));
    EXPECT_TRUE(near(frame.pixel(80 + 55, 60), Qt::blue));
    EXPECT_TRUE(near(frame.pixel(8, 60), Qt::black));
    EXPECT_TRUE(near(frame.pixel(160 - 8, 60), Qt::black));
}

TEST(FFmpegSlideshow, ACamerasLargestPhotoIsShownAndAnUnreadableOneIsNamed)
{
    QTemporaryDir pictures;
    savePicture(pictures.filePath(QStringLiteral("a.jpg")), { 64, 48 }, Qt::green);
    const QString large = TestPhotos::largePhoto(QStringLiteral("red"));
    ASSERT_FALSE(large.isEmpty());
    ASSERT_TRUE(QFile::copy(large, pictures.filePath(QStringLiteral("b.jpg"))));
    const QString broken = pictures.filePath(QStringLiteral("c.jpg"));
    ASSERT_TRUE(writeFile(broken, "\xFF\xD8\xFF\xE0 not the rest of a picture"));
    savePicture(pictures.filePath(QStringLiteral("d.png")), { 64, 48 }, Qt::blue);
    QTemporaryDir output;
    const QString video = output.filePath(QStringLiteral("show.mp4"));
    auto item = slideshowItem(pictures.path(), video, 1.0);
    ASSERT_EQ(item->ImageList.size(), 4u);

    RecordingWindow window;
    OpenSlideshowJob job(&window);
    job.Cmd = h264Command();
    job.SetArgument(item.get());
    ASSERT_TRUE(runJob(job, window));

    // The show is made without the unreadable picture, which is named before the step's end.
    EXPECT_EQ(window.numbers(),
        (QList<unsigned> { JobMessage::StartJob, JobMessage::StartStep, JobMessage::PictureUnreadable,
            JobMessage::EndStep, JobMessage::EndJob }));
    const auto named = window.all(JobMessage::PictureUnreadable);
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named.front().wParam.toString(), broken);
    EXPECT_EQ(window.codes(), QList<int> { 0 });
    // Three pictures of one second with a second of transition between them.
    EXPECT_EQ(mediaSeconds(video), 5);
    EXPECT_TRUE(near(frameAt(video, 0.5, output.path()).pixel(80, 60), Qt::green));
    const QImage largeFrame = frameAt(video, 2.5, output.path());
    EXPECT_TRUE(near(largeFrame.pixel(80, 60), Qt::red));
    // 4:3 fills the 160x120 frame.
    EXPECT_TRUE(near(largeFrame.pixel(4, 4), Qt::red));
    EXPECT_TRUE(near(frameAt(video, 4.5, output.path()).pixel(80, 60), Qt::blue));
}

// The FIFO is made in the job's work folder, not in the system's temporary folder, and goes with it.
// The show is finished the moment its engine ends with success: by then the record no longer names it, so a
// kill from there on leaves it to the user.
TEST(FFmpegSlideshow, AFinishedShowLeavesTheRecordTheMomentItsEngineEnds)
{
    QTemporaryDir pictures;
    savePicture(pictures.filePath(QStringLiteral("a.png")), { 64, 48 }, Qt::red);
    savePicture(pictures.filePath(QStringLiteral("b.png")), { 64, 48 }, Qt::blue);
    QTemporaryDir output;
    const QString video = output.filePath(QStringLiteral("show.mp4"));
    auto item = slideshowItem(pictures.path(), video, 1.0);
    RecordingWindow window;
    SlideshowReadingJob job(&window);
    job.output = video;
    job.Cmd = h264Command();
    job.SetArgument(item.get());
    ASSERT_TRUE(runJob(job, window));
    EXPECT_EQ(window.codes(), QList<int> { 0 });
    EXPECT_EQ(job.named, QList<bool> { false });
    EXPECT_EQ(mediaSeconds(video), 3);
}

// At 23.976 frames per second the show keeps its length and its frames on the output's clock: a red second,
// a second of transition and a blue second are 75 25ths of a second, 71.93 output frames, so 72 frames of
// which the first 24 are red and the last 24 blue.
TEST(FFmpegSlideshow, AShowAtAnotherRateThan25HasTheFramesOfItsLengthAtThatRate)
{
    QTemporaryDir pictures;
    savePicture(pictures.filePath(QStringLiteral("a.png")), { 64, 48 }, Qt::red);
    savePicture(pictures.filePath(QStringLiteral("b.png")), { 64, 48 }, Qt::blue);
    QTemporaryDir output;
    const QString video = output.filePath(QStringLiteral("show.mp4"));
    auto item = slideshowItem(pictures.path(), video, 1.0);
    item->Target.Framerate = QStringLiteral("23.97");
    RecordingWindow window;
    OpenSlideshowJob job(&window);
    job.Cmd = h264Command();
    job.SetArgument(item.get());
    ASSERT_TRUE(runJob(job, window));
    ASSERT_EQ(window.codes(), QList<int> { 0 });

    QByteArray probed;
    ASSERT_TRUE(TestSupport::runProgram(QStringLiteral("ffprobe"),
        { "-v", "error", "-count_frames", "-select_streams", "v", "-show_entries",
            "stream=nb_read_frames,r_frame_rate,duration", "-of", "default=noprint_wrappers=1", video },
        TestSupport::HangTimeoutMs, &probed));
    EXPECT_TRUE(probed.contains("r_frame_rate=24000/1001")) << probed.constData();
    EXPECT_TRUE(probed.contains("nb_read_frames=72")) << probed.constData();
    EXPECT_TRUE(probed.contains("duration=3.003")) << probed.constData();
    struct Shown {
        int frame;
        Qt::GlobalColor colour;
    };
    for (const Shown& shown :
        { Shown { 0, Qt::red }, Shown { 23, Qt::red }, Shown { 48, Qt::blue }, Shown { 71, Qt::blue } }) {
        const QString png = output.filePath(QStringLiteral("frame-%1.png").arg(shown.frame));
        ASSERT_TRUE(TestMedia::runFfmpeg(
            { "-i", video, "-vf", QStringLiteral("select=eq(n\\,%1)").arg(shown.frame), "-frames:v", "1", png }));
        EXPECT_TRUE(near(QImage(png).pixel(80, 60), shown.colour)) << shown.frame;
    }
}

TEST(FFmpegSlideshow, StopDuringTheRenderEndsTheJobAndLeavesNoPipe)
{
    QTemporaryDir pictures;
    savePicture(pictures.filePath(QStringLiteral("a.png")), { 64, 48 }, Qt::red);
    ASSERT_TRUE(writeFile(pictures.filePath(QStringLiteral("b.jpg")), "not a picture"));
    savePicture(pictures.filePath(QStringLiteral("c.png")), { 64, 48 }, Qt::blue);
    QTemporaryDir output;
    const QString video = output.filePath(QStringLiteral("long.mp4"));
    auto item = slideshowItem(pictures.path(), video, 600.0);

    TempFolderOverride temp;
    RecordingWindow window;
    OpenSlideshowJob job(&window);
    job.Cmd = h264Command();
    job.SetArgument(item.get());
    job.Start();
    ASSERT_TRUE(TestSupport::waitFor([&] { return QFileInfo(video).size() > 0; }))
        << video << " stayed empty; end codes " << window.codes();
    // The FIFO is in the job's work folder while the engine reads.
    EXPECT_EQ(workFolderFifos().size(), 1);
    EXPECT_TRUE(temp.empty());
    job.Stop();
    ASSERT_TRUE(TestSupport::waitFor([&] { return window.ended() && job.isFinished(); }))
        << "end codes " << window.codes() << ", thread finished " << job.isFinished();
    EXPECT_EQ(window.codes(), QList<int> { 0 });
    EXPECT_TRUE(temp.empty());
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
}

TEST(FFmpegSlideshow, AMissingTransitionModuleOrAnEmptyFrameEndsTheRunWithItsCode)
{
    QTemporaryDir pictures;
    savePicture(pictures.filePath(QStringLiteral("a.png")), { 64, 48 }, Qt::red);
    QTemporaryDir output;
    auto item = slideshowItem(pictures.path(), output.filePath(QStringLiteral("show.mp4")), 1.0);
    RecordingWindow window;
    OpenSlideshowJob job(&window);
    {
        QTemporaryDir empty;
        TestSupport::ProgramFolderOverride folder(empty.path() + u'/');
        TestSupport::MessageBoxRecorder boxes;
        EXPECT_EQ(job.MergeImage(h264Command(), item.get()), JobResult::TransitionLibraryNotLoaded);
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
    item->Target.Resolution = QStringLiteral("2x2");
    EXPECT_EQ(job.MergeImage(h264Command(), item.get()), JobResult::TransitionJobNotCreated);
    EXPECT_FALSE(QFile::exists(output.filePath(QStringLiteral("show.mp4"))));
}
