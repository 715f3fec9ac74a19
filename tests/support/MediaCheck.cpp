/*
 * Measures media files for tests by running ffprobe and ffmpeg and reading what they print. Stream
 * facts and packet times come from ffprobe's text, while colours, brightness and sound come from
 * raw pixels or samples that ffmpeg decodes to its standard output. Most functions go through one
 * runner that turns any failure into empty output, which they then report as an empty, zero or
 * otherwise marked result. Nothing is kept between calls, so each measurement runs its tools anew.
 */
#include "support/MediaCheck.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace MediaCheck {

namespace {

// Used both for decoding and for turning sample counts into seconds, so the two must stay the
// same. Tones of up to 4000 Hz can be represented at this rate.
constexpr int ToneSampleRate = 8000;
// Samples closer to zero count as silence, so that dither does not make crossings.
constexpr int16_t SilenceLevel = 64;
// Small enough to smooth over what an encoder changes, large enough to tell neighbouring frames apart.
constexpr QSize ComparedSize { 180, 144 };

// Returns nothing when the program does not start, hangs, crashes or exits with an error, even if
// it had printed something by then. Callers therefore treat empty output as unreadable.
QByteArray output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(TestSupport::hangTimeout()) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The first line ffprobe writes for `entries` of the file's first video stream in `format`, after `options`: a
// transport stream lists the stream once under its program and once again on its own.
QByteArray videoStreamLine(
    const QString& path, const QStringList& options, const QString& entries, const QString& format)
{
    // The options go before the entries and the path comes last, where ffprobe takes its input
    // file.
    const QStringList arguments = QStringList { QStringLiteral("-v"), QStringLiteral("error"),
        QStringLiteral("-select_streams"), QStringLiteral("v:0") }
        + options + QStringList { QStringLiteral("-show_entries"), entries, QStringLiteral("-of"), format, path };
    return output(QStringLiteral("ffprobe"), arguments).trimmed().split('\n').value(0).trimmed();
}

} // namespace

Probed probe(const QString& path)
{
    const QByteArray text = output(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries", "format=format_name,duration:stream=codec_name,codec_type", path });
    Probed result;
    // A transport stream lists its streams once more inside its program.
    bool inProgram = false;
    // Relies on ffprobe writing a stream's codec_name before its codec_type: the name is added
    // first and taken back when the type turns out to be data.
    for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
        if (line == u"[PROGRAM]" || line == u"[/PROGRAM]")
            inProgram = line == u"[PROGRAM]";
        else if (inProgram)
            continue;
        else if (line.startsWith(u"codec_name="))
            result.codecs << line.mid(11);
        else if (line == u"codec_type=data" && !result.codecs.isEmpty())
            result.codecs.removeLast();
        else if (line.startsWith(u"format_name="))
            result.container = line.mid(12);
        else if (line.startsWith(u"duration="))
            result.duration = line.mid(9).toDouble();
    }
    result.size = QFileInfo(path).size();
    return result;
}

// Frames are counted by decoding the whole stream, not taken from the container's header. -1 means
// that no number came back, which keeps a failure apart from a count of 0.
int videoFrames(const QString& path)
{
    bool ok = false;
    const int frames = videoStreamLine(path, { QStringLiteral("-count_frames") },
        QStringLiteral("stream=nb_read_frames"), QStringLiteral("default=noprint_wrappers=1:nokey=1"))
                           .toInt(&ok);
    return ok ? frames : -1;
}

namespace {

// Where a stream ("v:0": the first video stream) lasts, in the file's seconds: from its earliest packet's time to the
// latest end of one; an empty interval when it cannot be read. A packet that the file's edit list leaves out, which
// ffprobe flags "D", is shown by no player and counts for nothing.
std::pair<double, double> streamTimes(const QString& path, const char* stream)
{
    const QByteArray text = output(QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", stream, "-show_entries", "packet=pts_time,duration_time,flags", "-of",
            "csv=p=0", path });
    // These starting values leave the end before the start when no packet counts, which is the
    // empty interval callers test for.
    double first = std::numeric_limits<double>::max();
    double last = 0;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        bool timed = false;
        // A line "1.000,0.040,K__" starts at 1.0 and ends at 1.04. A packet without a readable
        // time is skipped, while an unreadable duration adds 0.
        const double start = fields.value(0).toDouble(&timed);
        if (!timed || fields.value(2).contains('D'))
            continue;
        // Packets are listed in file order, which with reordered frames is not the order of
        // showing, so the extremes are searched for over all of them.
        first = std::min(first, start);
        last = std::max(last, start + fields.value(1).toDouble());
    }
    return { first, last };
}

} // namespace

double pictureSeconds(const QString& path)
{
    const auto [first, last] = streamTimes(path, "v:0");
    return last > first ? last - first : 0;
}

// Positive when the sound outlasts the picture: ends at 10.2 and 10.0 seconds give 0.2. A missing
// stream also gives 0, so a test that needs both has to check for them separately.
double soundEndAfterPicture(const QString& path)
{
    const auto [soundStart, soundEnd] = streamTimes(path, "a:0");
    const auto [pictureStart, pictureEnd] = streamTimes(path, "v:0");
    return soundEnd > soundStart && pictureEnd > pictureStart ? soundEnd - pictureEnd : 0;
}

// Takes a fraction or a plain number: "30000/1001" gives about 29.97, "25" gives 25, and "0/0"
// gives 0 instead of dividing by zero.
double framesPerSecond(const QString& rate)
{
    const double numerator = rate.section(u'/', 0, 0).toDouble();
    const double denominator = rate.contains(u'/') ? rate.section(u'/', 1, 1).toDouble() : 1;
    return denominator > 0 ? numerator / denominator : 0;
}

double frameRate(const QString& path)
{
    return framesPerSecond(QString::fromUtf8(videoStreamLine(
        path, {}, QStringLiteral("stream=r_frame_rate"), QStringLiteral("default=noprint_wrappers=1:nokey=1"))));
}

QSize pictureSize(const QString& path)
{
    const QStringList size = QString::fromUtf8(
        videoStreamLine(path, {}, QStringLiteral("stream=width,height"), QStringLiteral("csv=p=0:s=x")))
                                 .split(u'x');
    // "1920x1080" splits in two; empty output splits into one part and gives an invalid size.
    return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
}

// Finds the part of the picture inside its black borders. The detection reports through ffmpeg's
// log on standard error, hence the info level and a process of its own, as the shared runner hands
// back standard output only.
QRect pictureArea(const QString& path)
{
    QProcess process;
    // Without a reset the detection widens over the frames: the last line holds all of them.
    process.start(QStringLiteral("ffmpeg"),
        { "-v", "info", "-nostdin", "-i", path, "-map", "0:v:0", "-vf", "cropdetect=limit=24:round=2:reset=0", "-f",
            "null", "-" });
    if (!process.waitForFinished(TestSupport::hangTimeout()) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    static const QRegularExpression crop(QStringLiteral("crop=(\\d+):(\\d+):(\\d+):(\\d+)"));
    QRect area;
    for (auto found = crop.globalMatch(QString::fromUtf8(process.readAllStandardError())); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        // The filter writes width, height, x, y, while QRect wants the position first:
        // "crop=1440:1080:240:0" becomes a 1440 by 1080 area at (240, 0). Each match overwrites
        // the one before, so the last stays.
        area = QRect(
            match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
    }
    return area;
}

double Shown::shape() const
{
    if (stored.isEmpty())
        return 0;
    // Stored 720x576 with a sample aspect of 64:45 is shown as 1024 to 576, about 1.78. A quarter
    // turn either way swaps the sides and gives about 0.56.
    const double shape = stored.width() * sampleAspect / stored.height();
    return rotation % 180 != 0 ? 1 / shape : shape;
}

Shown shown(const QString& path)
{
    const QByteArray text = output(QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", "v:0", "-show_entries",
            "stream=width,height,sample_aspect_ratio:stream_side_data=rotation", "-of", "default=noprint_wrappers=1",
            path });
    Shown result;
    int width = 0;
    int height = 0;
    for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
        const QString key = line.section(u'=', 0, 0);
        const QString value = line.section(u'=', 1);
        if (key == u"width") {
            width = value.toInt();
        } else if (key == u"height") {
            height = value.toInt();
        } else if (key == u"rotation") {
            result.rotation = value.toInt();
        } else if (key == u"sample_aspect_ratio") {
            // An unknown aspect such as "0:1" or "N/A" fails the test below and leaves the default
            // in place.
            const int num = value.section(u':', 0, 0).toInt();
            const int den = value.section(u':', 1, 1).toInt();
            if (num > 0 && den > 0)
                result.sampleAspect = double(num) / den;
        }
    }
    // Set only when both sides are known, so that shape() can rely on isEmpty() before dividing.
    if (width > 0 && height > 0)
        result.stored = QSize(width, height);
    return result;
}

// Compares the file with a second input, frame by frame, on small grey pictures. `referenceInput`
// holds ffmpeg arguments that must bring exactly that input, with its own -i. Gives one value in
// decibels per frame, infinity for equal pictures, and an empty list when no statistics were
// written.
QList<double> framePsnrs(const QString& path, const QStringList& referenceInput, int count)
{
    QTemporaryDir folder;
    const QString stats = folder.filePath(QStringLiteral("psnr.txt"));
    // Both sides numbered frame by frame in one time base, so that frame n meets frame n.
    const QString picture = QStringLiteral("scale=%1:%2,format=gray,settb=1/25,setpts=N")
                                .arg(ComparedSize.width())
                                .arg(ComparedSize.height());
    const QStringList arguments = QStringList { "-v", "error", "-i", path } + referenceInput
        + QStringList { "-lavfi",
              QStringLiteral("[0:v:0]%1[a];[1:v:0]%1[b];[a][b]psnr=stats_file=%2").arg(picture, stats), "-frames:v",
              QString::number(count), "-f", "null", "-" };
    // The output is ignored because the values arrive in the statistics file, which is read before
    // the temporary folder goes away with this function.
    output(QStringLiteral("ffmpeg"), arguments);
    QFile file(stats);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<double> values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype at = line.indexOf("psnr_avg:");
        if (at < 0)
            continue;
        // Skips the nine characters of "psnr_avg:" and reads up to the next space.
        const QByteArray value = line.mid(at + 9).split(' ').front();
        values.append(value == "inf" ? std::numeric_limits<double>::infinity() : value.toDouble());
    }
    // Holds the result to `count` values even if the filter handled more frames than ffmpeg wrote
    // out.
    return values.mid(0, count);
}

Rgb frameColour(const QString& path, double seconds)
{
    // The frame scaled to one pixel by averaging its area.
    const QByteArray pixel = output(QStringLiteral("ffmpeg"),
        { "-v", "error", "-ss", QString::number(seconds, 'f', 3), "-i", path, "-map", "0:v:0", "-frames:v", "1", "-vf",
            "scale=1:1:flags=area", "-pix_fmt", "rgb24", "-f", "rawvideo", "-" });
    // One rgb24 pixel is three bytes. Anything else, such as a time past the end, gives a default
    // colour.
    if (pixel.size() != 3)
        return {};
    return { uint8_t(pixel[0]), uint8_t(pixel[1]), uint8_t(pixel[2]) };
}

// Passthrough keeps ffmpeg from repeating or dropping frames to even out the rate, so entry n is
// decoded frame n.
QList<Rgb> frameColours(const QString& path)
{
    // Each frame scaled to one pixel by averaging its area, every decoded frame once.
    const QByteArray pixels = output(QStringLiteral("ffmpeg"),
        { "-v", "error", "-i", path, "-map", "0:v:0", "-fps_mode", "passthrough", "-vf", "scale=1:1:flags=area",
            "-pix_fmt", "rgb24", "-f", "rawvideo", "-" });
    QList<Rgb> colours;
    for (qsizetype at = 0; at + 3 <= pixels.size(); at += 3)
        colours.append({ uint8_t(pixels[at]), uint8_t(pixels[at + 1]), uint8_t(pixels[at + 2]) });
    return colours;
}

// Gives for each frame the mean brightness, 0 to 255, of `bands` equal strips from top to bottom.
// `crop` is a filter that runs before the scaling and so chooses the area measured.
QList<QList<int>> bandLumas(const QString& path, const QString& crop, int bands)
{
    const QByteArray lumas = output(QStringLiteral("ffmpeg"),
        { "-v", "error", "-i", path, "-map", "0:v:0", "-fps_mode", "passthrough", "-vf",
            crop + QStringLiteral(",scale=1:%1:flags=area").arg(bands), "-pix_fmt", "gray", "-f", "rawvideo", "-" });
    QList<QList<int>> frames;
    // Each frame is `bands` bytes long: with 4 bands, 12 bytes make 3 frames. A partial frame at
    // the end is dropped, and a count of 0 or less skips the loop, which would otherwise not
    // advance.
    for (qsizetype at = 0; bands > 0 && at + bands <= lumas.size(); at += bands) {
        QList<int> frame;
        for (qsizetype band = 0; band < bands; ++band)
            frame << uint8_t(lumas[at + band]);
        frames << frame;
    }
    return frames;
}

// The largest difference in one channel: (250, 10, 10) and (240, 30, 12) are 20 apart. A negative
// red marks a colour that could not be read, and 256 lies above any real distance, so such a
// colour fails every closeness test.
int colourDistance(const Rgb& first, const Rgb& second)
{
    if (first.red < 0 || second.red < 0)
        return 256;
    return std::max(
        { std::abs(first.red - second.red), std::abs(first.green - second.green), std::abs(first.blue - second.blue) });
}

namespace {

// The first audio stream decoded to mono 16-bit samples at the tone sample rate.
std::vector<int16_t> monoSamples(const QString& path)
{
    const QByteArray bytes = output(QStringLiteral("ffmpeg"),
        { "-v", "error", "-i", path, "-map", "0:a:0", "-ac", "1", "-ar", QString::number(ToneSampleRate), "-f", "s16le",
            "-" });
    // The division drops an odd last byte. The copy takes the samples as they lie in memory, which
    // fits ffmpeg's s16le on a little-endian machine.
    std::vector<int16_t> samples(size_t(bytes.size()) / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(int16_t));
    return samples;
}

} // namespace

// Measured on what really decodes, not on the duration the container states: 16000 samples make 2
// seconds.
double decodedAudioSeconds(const QString& path)
{
    return double(monoSamples(path).size()) / ToneSampleRate;
}

// Compares when sound is first and last heard with the picture's start and end; positive values
// mean later than the picture. Nothing is returned when the picture or the sound's start time
// cannot be read, or when no sample is loud enough.
std::optional<Heard> soundAgainstPicture(const QString& path)
{
    const auto [pictureStart, pictureEnd] = streamTimes(path, "v:0");
    bool timed = false;
    // Raw samples carry no times, so the stream's own start time is needed to place sample 0 on
    // the file's clock.
    const double soundStart = QString::fromUtf8(
        output(QStringLiteral("ffprobe"),
            { "-v", "error", "-select_streams", "a:0", "-show_entries", "stream=start_time", "-of", "csv=p=0", path }))
                                  .trimmed()
                                  .toDouble(&timed);
    const std::vector<int16_t> samples = monoSamples(path);
    const auto loud = [](int16_t sample) { return std::abs(sample) > SilenceLevel; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (pictureEnd <= pictureStart || !timed || first == samples.end())
        return std::nullopt;
    // base() of a reverse iterator points one past the sample it found, so a last loud sample at
    // index 15999 gives 16000, the moment it ends. One exists, as the forward search found a loud
    // sample.
    const auto afterLast = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    return Heard { soundStart + double(first - samples.begin()) / ToneSampleRate - pictureStart,
        soundStart + double(afterLast - samples.begin()) / ToneSampleRate - pictureEnd };
}

// Counts changes of sign, of which a pure tone makes two per cycle: 880 in one second give 440 Hz.
// The whole length divides the count, so silence around the tone lowers the result.
double toneFrequency(const QString& path)
{
    const std::vector<int16_t> samples = monoSamples(path);
    if (samples.empty())
        return 0;
    int crossings = 0;
    int sign = 0;
    for (const int16_t sample : samples) {
        const int now = sample > SilenceLevel ? 1 : (sample < -SilenceLevel ? -1 : 0);
        if (now != 0 && sign != 0 && now != sign)
            ++crossings;
        // A quiet sample keeps the last sign, so that a swing from plus through near zero to minus
        // counts once.
        if (now != 0)
            sign = now;
    }
    return crossings / 2.0 / (double(samples.size()) / ToneSampleRate);
}

} // namespace MediaCheck
