// Renders a slideshow of a number of pictures (8 unless given) at 1280x720 through the frame pipeline into a
// reader that discards the frames, and a slideshow of at most 8 of them into ffmpeg encoding H.264. Prints
// the frames per second of both, their ratio and the peak resident memory of the first run, then one JSON
// line with the figures.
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

} // namespace

int main(int argc, char** argv)
{
    // The allocator as the program sets it at its start, so that the memory measured is the program's.
    AllocatorSettings::KeepFreedMemoryForReuse();
    QCoreApplication application(argc, argv);
    const int pictureCount = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : DefaultPictureCount;
    QTemporaryDir folder;
    const QStringList pictures = makePictures(folder, pictureCount);
    resetPeak();
    const Measure pipeline = runPipeline(pictures, discard);
    const double pipelinePeakMib = peakMib();
    const QStringList encoded = pictures.mid(0, DistinctPictures);
    const Measure ffmpeg
        = runPipeline(encoded, [&encoded](const QString& pipe) { return encode(pipe, int(encoded.size())); });
    if (pipeline.frames == 0 || ffmpeg.frames == 0) {
        std::fprintf(stderr, "the slideshow could not be rendered\n");
        return 1;
    }
    const double ratio = pipeline.fps() / ffmpeg.fps();
    std::printf("slideshow of %d pictures at %dx%d, %.1f s each (ffmpeg: the first %d)\n", pictureCount, Width, Height,
        SecondsPerPicture, int(encoded.size()));
    std::printf("%-34s%10s%10s\n", "measure", "frames", "fps");
    std::printf("%-34s%10ld%10.1f\n", "pipeline into a discarding reader", pipeline.frames, pipeline.fps());
    std::printf("%-34s%10ld%10.1f\n", "ffmpeg encoding H.264", ffmpeg.frames, ffmpeg.fps());
    std::printf("ratio %.2f (goal: at least %.0f) %s\n", ratio, Goal, ratio >= Goal ? "met" : "NOT MET");
    std::printf("peak resident memory of the pipeline run: %.1f MiB\n", pipelinePeakMib);
    std::printf("{\"fps_ratio\": %.3f, \"peak_mib\": %.1f}\n", ratio, pipelinePeakMib);
    return 0;
}
