// Renders a slideshow of a number of pictures at 1280x720 through the frame pipeline into a reader that
// discards the frames, and the same slideshow through the pipeline into ffmpeg encoding H.264; each side is
// warmed up on one picture first, then runs three times, alternating which goes first, and the medians are
// compared. Then the peak resident memory of the pipeline run into the discarding reader at each number of
// pictures, the high-water mark started again before each run. Last, the show of a camera folder (3000x2000
// and 1920x1080 JPEGs, 5 s each) made as the slideshow job makes it, with the program's vector of the
// "MP4 Video (H.264)" profile through the engine module, against the engine module running the same
// vector's encoder options on the same pictures alone (a concat list of the pictures for their times, fitted
// into the frame) and on the same show with the engine's own transitions (EngineShow.h); frames counted in
// every output, three rounds each starting one side later, medians. The goal is judged against the show with
// transitions: the stills alone spare the engine the transitions' moving frames and the conversion of every
// frame, since it converts each picture once and repeats it, which is about half the show's processor time.
//
//     slideshow-bench [--show N] [PICTURES [MEMORY_PICTURES...]]
//                          (default: 8 pictures; memory at 10 and 1000; a show of 200 pictures)
//
// Prints the frames per second of both sides and their ratio, the peak memory at each number and its growth
// from the first number to the last, the show's frame rates and ratio, then one JSON line with the figures.
#include "EngineShow.h"

#include "AVEncoder/AVEncoderApi.h"
#include "TransformEffect/TransformEffectApi.h"
#include "platform/AllocatorSettings.h"
#include "platform/DllInterface.h"
#include "platform/ModuleLoader.h"
#include "slideshow/ReadPictureThread.h"
#include "slideshow/Transform.h"
#include "slideshow/WritePictureThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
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
    double cpu = 0; // processor seconds of the bench and the engines it ran
    double fps() const { return seconds > 0 ? frames / seconds : 0; }
};

// The processor seconds of this process and of its children that have ended.
double processorSeconds()
{
    double total = 0;
    for (const int who : { RUSAGE_SELF, RUSAGE_CHILDREN }) {
        rusage usage {};
        getrusage(who, &usage);
        total += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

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

// Runs the sides of a round, each round starting one side later, so that none gains from a warm cache or a
// quieter moment of the machine.
void inTurn(int round, const std::vector<std::function<void()>>& sides)
{
    for (size_t i = 0; i < sides.size(); ++i)
        sides[(size_t(round) + i) % sides.size()]();
}

Measure discardAll(const QStringList& pictures)
{
    return runPipeline(pictures, discard);
}

Measure encodeAll(const QStringList& pictures)
{
    return runPipeline(pictures, [&pictures](const QString& pipe) { return encode(pipe, int(pictures.size())); });
}

// The show of a camera folder, its frame and the profile that makes it.
constexpr int ShowPictures = 200;
constexpr int ShowWidth = 640;
constexpr int ShowHeight = 480;
constexpr double ShowSeconds = 5.0;
const QString ShowProfile = QStringLiteral("002001001"); // "MP4 Video (H.264)"
constexpr double ShowGoal = 0.8;

QStringList makeCameraPictures(const QTemporaryDir& folder, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = folder.filePath(QStringLiteral("camera-%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        if (i < DistinctPictures) {
            QImage image(i % 2 ? QSize(1920, 1080) : QSize(3000, 2000), QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, image.width(), image.height());
            gradient.setColorAt(0, QColor::fromHsv(i * 40 % 360, 200, 255));
            gradient.setColorAt(1, QColor::fromHsv((i * 40 + 180) % 360, 255, 80));
            painter.fillRect(image.rect(), gradient);
            painter.fillRect(
                QRect(i * image.width() / DistinctPictures, 0, image.width() / 16, image.height()), Qt::white);
            painter.end();
            image.save(path, "JPEG", 90);
        } else {
            QFile::copy(paths[i % DistinctPictures], path);
        }
        paths.append(path);
    }
    return paths;
}

// The program's slideshow vector for the pictures, built by argv-inspect of the program folder from the
// shipped profile as a newly added photo folder gets it.
std::vector<std::string> programVector(const QStringList& pictures, const QString& output)
{
    QJsonArray images;
    for (const QString& picture : pictures)
        images.append(QJsonObject { { QStringLiteral("Path"), picture } });
    const QJsonObject item { { QStringLiteral("Type"), QStringLiteral("Image") },
        { QStringLiteral("Interval"), ShowSeconds }, { QStringLiteral("ImageList"), images },
        { QStringLiteral("Target"), QJsonObject { { QStringLiteral("OutputFile"), output } } } };
    QProcess inspect;
    inspect.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("argv-inspect")),
        { QStringLiteral("--profile"), ShowProfile, QStringLiteral("--build"),
            QStringLiteral("BuildSlideshowCommand") });
    inspect.write(QJsonDocument(item).toJson());
    inspect.closeWriteChannel();
    inspect.waitForFinished(-1);
    std::vector<std::string> vector;
    for (const QJsonValue& argument :
        QJsonDocument::fromJson(inspect.readAllStandardOutput()).object().value(QStringLiteral("argv")).toArray())
        vector.push_back(argument.toString().toStdString());
    return vector;
}

// The engine module of the program folder, loaded once.
class Engine {
public:
    Engine()
    {
        if (m_library.LoadProgramModule(QStringLiteral("AVEncoder"))) {
            GetAVEncoderFunction get = nullptr;
            if (ModuleLoader::resolve(m_library.Handle(), "GetAVEncoder", get))
                m_table = get();
        }
    }
    const AVEncoderTable* operator->() const { return m_table; }
    explicit operator bool() const { return m_table != nullptr; }

    int run(const std::vector<std::string>& vector) const
    {
        std::vector<const char*> arguments;
        for (const std::string& argument : vector)
            arguments.push_back(argument.c_str());
        return m_table->run(int32_t(arguments.size()), arguments.data());
    }

private:
    TDllInterface m_library;
    const AVEncoderTable* m_table = nullptr;
};

// The frames of the video in the file, counted by decoding them.
long countFrames(const QString& video)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
        { "-v", "error", "-count_frames", "-select_streams", "v", "-show_entries", "stream=nb_read_frames", "-of",
            "csv=p=0", video });
    probe.waitForFinished(-1);
    return probe.readAllStandardOutput().trimmed().toLong();
}

// The show as the slideshow job makes it: the pictures rendered with their transitions into the picture
// pipe, which the engine module reads as it does for the job.
Measure programShow(const Engine& engine, const QStringList& pictures, const QString& output)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pictures"));
    std::vector<std::string> vector = programVector(pictures, output);
    std::vector<const char*> arguments;
    for (const std::string& argument : vector)
        arguments.push_back(argument.c_str());
    CTransform transform;
    if (vector.empty() || !transform.InitLib()
        || !transform.Init(ShowWidth, ShowHeight, true, true, TWritePictureThread::FramesPerSecond))
        return {};
    TReadPictureThread reader(&transform);
    TWritePictureThread writer(&transform, ShowSeconds, pipe);
    engine->init();
    int32_t numerator = 0;
    int32_t denominator = 0;
    if (engine->setPipe(AVENCODER_SLIDESHOW_PIPE, QFile::encodeName(pipe).constData()) != AVENCODER_RUN_OK
        || engine->pipeFrameRate(int32_t(arguments.size()), arguments.data(), &numerator, &denominator) != 0
        || engine->setPipeFrames(AVENCODER_SLIDESHOW_PIPE, ShowWidth, ShowHeight) != 0)
        return {};
    writer.SetRawFrames(numerator, denominator);
    const double cpu = processorSeconds();
    QElapsedTimer timer;
    timer.start();
    reader.start();
    writer.start();
    auto run = std::async(std::launch::async, [&] { return engine.run(vector); });
    for (int i = 0; i < pictures.size(); ++i)
        transform.AddPictureFile(pictures[i], i % TRANSFORM_EFFECT_KINDS);
    transform.AddFinished();
    const int result = run.get();
    Measure measure;
    measure.seconds = timer.nsecsElapsed() / 1e9;
    measure.cpu = processorSeconds() - cpu;
    writer.stop();
    reader.Stop();
    reader.wait();
    writer.wait();
    engine->uninit();
    if (result != AVENCODER_RUN_OK)
        return {};
    measure.frames = countFrames(output);
    return measure;
}

// Runs a vector through the engine module alone; the frames counted in its output.
Measure runEngine(const Engine& engine, const std::vector<std::string>& vector, const QString& output)
{
    engine->init();
    const double cpu = processorSeconds();
    QElapsedTimer timer;
    timer.start();
    const int result = engine.run(vector);
    Measure measure;
    measure.seconds = timer.nsecsElapsed() / 1e9;
    measure.cpu = processorSeconds() - cpu;
    engine->uninit();
    if (result != AVENCODER_RUN_OK)
        return {};
    measure.frames = countFrames(output);
    return measure;
}

// The same pictures for the same times through the engine alone: the program's vector with its picture
// input replaced by a concat list of the pictures (each for its time and the transition after it), fitted
// into the frame as the transition module fits them.
Measure engineAlone(const Engine& engine, const QStringList& pictures, const QString& output, const QString& list)
{
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (int i = 0; i < pictures.size(); ++i) {
        const bool last = i + 1 == pictures.size();
        file.write(QStringLiteral("file '%1'\nduration %2\n")
                       .arg(pictures[i])
                       .arg(last ? ShowSeconds : ShowSeconds + 1)
                       .toUtf8());
    }
    // The last picture again, so that its duration is kept.
    file.write(QStringLiteral("file '%1'\n").arg(pictures.back()).toUtf8());
    file.close();
    std::vector<std::string> vector;
    const std::vector<std::string> program = programVector(pictures, output);
    for (size_t i = 0; i < program.size(); ++i) {
        if (program[i] == "-f" && i + 1 < program.size() && program[i + 1] == "image2pipe") {
            // The pictures change size: the filters must not start again at each, which would lose the
            // frame-rate filter's clock.
            vector.insert(vector.end(), { "-reinit_filter", "0", "-f", "concat", "-i", list.toStdString() });
            while (i < program.size() && program[i] != "-i")
                ++i;
            ++i;
            continue;
        }
        if (i + 1 == program.size()) {
            vector.insert(vector.end(),
                { "-vf",
                    QStringLiteral("scale=%1:%2:force_original_aspect_ratio=decrease,pad=%1:%2:(ow-iw)/2:(oh-ih)/2")
                        .arg(ShowWidth)
                        .arg(ShowHeight)
                        .toStdString() });
        }
        vector.push_back(program[i]);
    }
    return runEngine(engine, vector, output);
}

// The pictures fitted into the show's frame as the transition module fits them, each kept as a BMP; made
// before anything is timed. The engine's show thus decodes no large picture, which the program's show does,
// so that of the two sides the engine's has the lighter work.
QStringList fitPictures(const QTemporaryDir& folder, const QStringList& pictures)
{
    QStringList fitted;
    for (int i = 0; i < pictures.size(); ++i) {
        const QString path = folder.filePath(QStringLiteral("fitted-%1.bmp").arg(i, 4, 10, QLatin1Char('0')));
        // The camera folder's later pictures are copies of its first ones.
        if (i >= DistinctPictures) {
            QFile::copy(fitted[i % DistinctPictures], path);
            fitted.append(path);
            continue;
        }
        const QImage picture
            = QImage(pictures[i]).scaled(ShowWidth, ShowHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage frame(ShowWidth, ShowHeight, QImage::Format_RGB32);
        frame.fill(Qt::black);
        QPainter(&frame).drawImage((ShowWidth - picture.width()) / 2, (ShowHeight - picture.height()) / 2, picture);
        if (!frame.save(path, "BMP"))
            return {};
        fitted.append(path);
    }
    return fitted;
}

// The same show, transitions and all, made by the engine alone (EngineShow.h) from the fitted pictures,
// with the program's vector's encoder options.
Measure engineShow(const Engine& engine, const QStringList& pictures, const QStringList& fitted, const QString& output)
{
    std::vector<std::string> paths;
    for (const QString& path : fitted)
        paths.push_back(QFile::encodeName(path).toStdString());
    const std::vector<std::string> vector = engineShowVector(
        programVector(pictures, output), paths, int(ShowSeconds), TWritePictureThread::FramesPerSecond);
    if (vector.empty())
        return {};
    return runEngine(engine, vector, output);
}

} // namespace

int main(int argc, char** argv)
{
    // The allocator as the program sets it at its start, so that the memory measured is the program's.
    AllocatorSettings::KeepFreedMemoryForReuse();
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    int showPictures = ShowPictures;
    if (const qsizetype show = arguments.indexOf(QStringLiteral("--show")); show >= 0 && show + 1 < arguments.size()) {
        showPictures = std::max(2, arguments[show + 1].toInt());
        arguments.remove(show, 2);
    }
    const int pictureCount = !arguments.isEmpty() ? std::max(1, arguments[0].toInt()) : DefaultPictureCount;
    std::vector<int> memoryCounts;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        memoryCounts.push_back(std::max(1, arguments[i].toInt()));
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
        inTurn(round, { pipeline, ffmpeg });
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

    // The camera folder's show: the program against the engine alone, on the stills and on the whole show.
    const Engine engine;
    if (!engine) {
        std::fprintf(stderr, "the engine module could not be loaded\n");
        return 1;
    }
    QTemporaryDir showFolder;
    const QStringList camera = makeCameraPictures(showFolder, showPictures);
    const QStringList fitted = fitPictures(showFolder, camera);
    const QString list = showFolder.filePath(QStringLiteral("pictures.txt"));
    struct Side {
        const char* name;
        std::function<Measure(const QString& output)> make;
        std::vector<double> fps {};
        std::vector<double> cpu {};
        long frames = 0;
    };
    Side sides[] = {
        { "the slideshow job's pipeline", [&](const QString& output) { return programShow(engine, camera, output); } },
        { "the engine alone on the stills",
            [&](const QString& output) { return engineAlone(engine, camera, output, list); } },
        { "the engine alone with transitions",
            [&](const QString& output) { return engineShow(engine, camera, fitted, output); } },
    };
    for (int round = 0; round < Rounds; ++round) {
        std::vector<std::function<void()>> turns;
        for (Side& side : sides) {
            turns.push_back([&side, &showFolder] {
                const Measure measure = side.make(showFolder.filePath(QStringLiteral("show.mp4")));
                side.fps.push_back(measure.fps());
                side.cpu.push_back(measure.cpu);
                side.frames = measure.frames;
                std::printf("  %s: %ld frames in %.1f s, %.1f processor seconds\n", side.name, measure.frames,
                    measure.seconds, measure.cpu);
                std::fflush(stdout);
            });
        }
        inTurn(round, turns);
    }
    if (std::any_of(std::begin(sides), std::end(sides), [](const Side& side) { return side.frames == 0; })) {
        std::fprintf(stderr, "the camera folder's show could not be made\n");
        return 1;
    }
    const Side& program = sides[0];
    const double showRatio = median(program.fps) / median(sides[1].fps);
    const double transitionsRatio = median(program.fps) / median(sides[2].fps);
    std::printf("show of %d camera pictures (3000x2000 and 1920x1080), %.0f s each, profile %s at %dx%d, median "
                "of %d rounds\n",
        showPictures, ShowSeconds, qPrintable(ShowProfile), ShowWidth, ShowHeight, Rounds);
    std::printf("%-36s%10s%10s%16s\n", "", "frames", "fps", "processor s");
    for (const Side& side : sides)
        std::printf("%-36s%10ld%10.1f%16.1f\n", side.name, side.frames, median(side.fps), median(side.cpu));
    std::printf("ratio to the engine alone on the stills %.2f\n", showRatio);
    std::printf("ratio to the engine alone with transitions %.2f (goal: at least %.1f) %s\n", transitionsRatio,
        ShowGoal, transitionsRatio >= ShowGoal ? "met" : "NOT MET");

    QStringList counts, mib;
    for (size_t i = 0; i < peaks.size(); ++i) {
        counts << QString::number(memoryCounts[i]);
        mib << QString::number(peaks[i], 'f', 1);
    }
    std::printf("{\"pictures\": %d, \"fps_ratio\": %.3f, \"memory_pictures\": [%s], \"peak_mib\": [%s], "
                "\"peak_growth_percent\": %.1f, \"show_pictures\": %d, \"show_frames\": [%ld, %ld, %ld], "
                "\"show_fps\": [%.1f, %.1f, %.1f], \"show_cpu_s\": [%.1f, %.1f, %.1f], \"show_over_engine_alone\": "
                "%.3f, \"show_over_engine_with_transitions\": %.3f}\n",
        pictureCount, ratio, qPrintable(counts.join(QStringLiteral(", "))), qPrintable(mib.join(QStringLiteral(", "))),
        growth, showPictures, sides[0].frames, sides[1].frames, sides[2].frames, median(sides[0].fps),
        median(sides[1].fps), median(sides[2].fps), median(sides[0].cpu), median(sides[1].cpu), median(sides[2].cpu),
        showRatio, transitionsRatio);
    return 0;
}
