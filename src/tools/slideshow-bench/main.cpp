// Renders a slideshow of a number of pictures at 1280x720 through the frame pipeline into a reader that
// discards the frames, and the same slideshow through the pipeline into ffmpeg encoding H.264; each side is
// warmed up on one picture first, then runs three times, alternating which goes first, and the medians are
// compared. Then the peak resident memory of the pipeline run into the discarding reader at each number of
// pictures, the high-water mark started again before each run.
//
//     slideshow-bench [PICTURES [MEMORY_PICTURES...]]      (default: 8 pictures; memory at 10 and 1000)
//
// Prints the frames per second of both sides and their ratio, the peak memory at each number and its growth
// from the first number to the last, then one JSON line with the figures.
#include "platform/AllocatorSettings.h"
#include "slideshow/ReadPictureThread.h"
#include "slideshow/Transform.h"
#include "slideshow/WritePictureThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int DefaultPictureCount = 8;
const std::vector<int> DefaultMemoryPictureCounts { 10, 1000 };
constexpr int Rounds = 3;
// Pictures of their own; more are copies of them, so that making a large folder stays quick.
constexpr int DistinctPictures = 8;
constexpr double SecondsPerPicture = 2.0;
constexpr double Goal = 3.0;

// Pictures of several sizes and proportions, like a camera folder.
QStringList makePictures(const QTemporaryDir& folder, int count)
{
    const QSize sizes[] = { { 3000, 2000 }, { 1080, 1440 }, { 1920, 1080 }, { 800, 800 } };
    QStringList paths;
    for (int i = 0; i < std::min(count, DistinctPictures); ++i) {
        QImage image(sizes[i % std::size(sizes)], QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, image.width(), image.height());
        gradient.setColorAt(0, QColor::fromHsv(i * 40 % 360, 200, 255));
        gradient.setColorAt(1, QColor::fromHsv((i * 40 + 180) % 360, 255, 80));
        painter.fillRect(image.rect(), gradient);
        painter.end();
        const QString path = folder.filePath(QStringLiteral("picture-%1.jpg").arg(i));
        image.save(path, "JPEG", 90);
        paths.append(path);
    }
    for (int i = DistinctPictures; i < count; ++i) {
        const QString path = folder.filePath(QStringLiteral("picture-%1.jpg").arg(i));
        QFile::copy(paths[i % DistinctPictures], path);
        paths.append(path);
    }
    return paths;
}

// Runs the pipeline with `consume` reading the pipe; the frames written and the seconds it took.
struct Measure {
    long frames = 0;
    double seconds = 0;
    double fps() const { return seconds > 0 ? frames / seconds : 0; }
};

Measure runPipeline(const QStringList& pictures, const std::function<long(const QString& pipe)>& consume)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pictures"));
    CTransform transform;
    if (!transform.InitLib() || !transform.Init(Width, Height, true, true, TWritePictureThread::FramesPerSecond))
        return {};
    TReadPictureThread reader(&transform);
    TWritePictureThread writer(&transform, SecondsPerPicture, pipe);
    QElapsedTimer timer;
    timer.start();
    reader.start();
    writer.start();
    for (const QString& picture : pictures)
        transform.AddPictureFile(picture, 0);
    transform.AddFinished();
    Measure measure;
    measure.frames = consume(pipe);
    writer.wait();
    measure.seconds = timer.nsecsElapsed() / 1e9;
    writer.stop();
    reader.Stop();
    reader.wait();
    return measure;
}

// Reads the pipe to its end; the number of frames by the byte count.
long discard(const QString& pipe)
{
    const int fd = ::open(pipe.toUtf8().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    std::vector<char> buffer(1 << 20);
    long long total = 0;
    ssize_t n = 0;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0)
        total += n;
    ::close(fd);
    return long(total / (56 + qint64(Width) * Height * 4));
}

// Lets ffmpeg encode the pipe as the slideshow run does; the frames it encoded.
long encode(const QString& pipe, int pictureCount)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { "-hide_banner", "-nostats", "-loglevel", "error", "-f", "image2pipe", "-c", "bmp", "-r", "25", "-i", pipe,
            "-c:v", "libx264", "-pix_fmt", "yuv420p", "-f", "null", "-" });
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", ffmpeg.readAllStandardError().constData());
        return 0;
    }
    const long stills = long(pictureCount * SecondsPerPicture * TWritePictureThread::FramesPerSecond);
    return stills + long(pictureCount - 1) * TWritePictureThread::FramesPerSecond;
}

// The peak resident memory since the last resetPeak, from the kernel's high-water mark.
double peakMib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Starts the high-water mark again at the present memory, so that making the test pictures does not count.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Measure discardAll(const QStringList& pictures)
{
    return runPipeline(pictures, discard);
}

Measure encodeAll(const QStringList& pictures)
{
    return runPipeline(pictures, [&pictures](const QString& pipe) { return encode(pipe, int(pictures.size())); });
}

} // namespace

int main(int argc, char** argv)
{
    // The allocator as the program sets it at its start, so that the memory measured is the program's.
    AllocatorSettings::KeepFreedMemoryForReuse();
    QCoreApplication application(argc, argv);
    const int pictureCount = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : DefaultPictureCount;
    std::vector<int> memoryCounts;
    for (int i = 2; i < argc; ++i)
        memoryCounts.push_back(std::max(1, QByteArray(argv[i]).toInt()));
    if (memoryCounts.empty())
        memoryCounts = DefaultMemoryPictureCounts;
    QTemporaryDir folder;
    const QStringList all
        = makePictures(folder, std::max(pictureCount, *std::max_element(memoryCounts.begin(), memoryCounts.end())));
    const QStringList pictures = all.mid(0, pictureCount);

    // What each side pays once (the effect library, ffmpeg's program and codecs in the page cache) is no
    // frame's cost.
    if (discardAll(all.mid(0, 1)).frames == 0 || encodeAll(all.mid(0, 1)).frames == 0) {
        std::fprintf(stderr, "the slideshow could not be rendered\n");
        return 1;
    }
    std::vector<double> pipelineFps, ffmpegFps;
    long pipelineFrames = 0, ffmpegFrames = 0;
    for (int round = 0; round < Rounds; ++round) {
        const auto pipeline = [&] {
            const Measure measure = discardAll(pictures);
            pipelineFps.push_back(measure.fps());
            pipelineFrames = measure.frames;
        };
        const auto ffmpeg = [&] {
            const Measure measure = encodeAll(pictures);
            ffmpegFps.push_back(measure.fps());
            ffmpegFrames = measure.frames;
        };
        if (round % 2 == 0) {
            pipeline();
            ffmpeg();
        } else {
            ffmpeg();
            pipeline();
        }
    }
    if (pipelineFrames == 0 || ffmpegFrames == 0) {
        std::fprintf(stderr, "the slideshow could not be rendered\n");
        return 1;
    }
    const double ratio = median(pipelineFps) / median(ffmpegFps);
    std::printf("slideshow of %d pictures at %dx%d, %.1f s each, the same pictures on both sides, median of %d "
                "rounds\n",
        pictureCount, Width, Height, SecondsPerPicture, Rounds);
    std::printf("%-36s%10s%10s\n", "measure", "frames", "fps");
    std::printf("%-36s%10ld%10.1f\n", "pipeline into a discarding reader", pipelineFrames, median(pipelineFps));
    std::printf("%-36s%10ld%10.1f\n", "pipeline into ffmpeg encoding H.264", ffmpegFrames, median(ffmpegFps));
    std::printf("ratio %.2f (goal: at least %.0f) %s\n", ratio, Goal, ratio >= Goal ? "met" : "NOT MET");

    std::vector<double> peaks;
    for (int count : memoryCounts) {
        resetPeak();
        if (discardAll(all.mid(0, count)).frames == 0) {
            std::fprintf(stderr, "the slideshow of %d pictures could not be rendered\n", count);
            return 1;
        }
        peaks.push_back(peakMib());
        std::printf("peak resident memory of the pipeline run of %d pictures: %.1f MiB\n", count, peaks.back());
    }
    const double growth = (peaks.back() / peaks.front() - 1) * 100;
    std::printf("peak memory from %d to %d pictures: %+.1f %% (goal: within 10 %%)\n", memoryCounts.front(),
        memoryCounts.back(), growth);
    QStringList counts, mib;
    for (size_t i = 0; i < peaks.size(); ++i) {
        counts << QString::number(memoryCounts[i]);
        mib << QString::number(peaks[i], 'f', 1);
    }
    std::printf("{\"pictures\": %d, \"fps_ratio\": %.3f, \"memory_pictures\": [%s], \"peak_mib\": [%s], "
                "\"peak_growth_percent\": %.1f}\n",
        pictureCount, ratio, qPrintable(counts.join(QStringLiteral(", "))), qPrintable(mib.join(QStringLiteral(", "))),
        growth);
    return 0;
}
