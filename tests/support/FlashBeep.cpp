#include "support/FlashBeep.h"

#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <vector>

namespace FlashBeep {

namespace {

constexpr double PalFrame = 1.0 / 25;
constexpr double NtscFrame = 1001.0 / 30000;
constexpr double FilmFrame = 1001.0 / 24000;
constexpr double BeepSeconds = 0.1;
constexpr int SampleRate = 48000;
// A beep's samples stand far above what an encoder leaves of silence; a pause this long ends a beep.
constexpr int16_t BeepLevel = 1000;
constexpr int BeepPauseSamples = SampleRate / 100;
// The flash is white over black.
constexpr double FlashLuma = 128;
constexpr int MakingTimeoutMs = 180000;

// The frames that flash, by number: at 1, 3, 6 and 7.4 s of the PAL title, at 1, 3 and 5 s of the film.
const QList<int> PalFlashFrames = { 25, 75, 150, 185 };
constexpr int PalFrames = 200;
const QList<int> FilmFlashFrames = { 24, 72, 120 };
constexpr int FilmFrames = 144;
const QList<int> VideoFlashFrames = { 30 };
constexpr int VideoFrames = 90;

QString flashPicture(const QString& size, const QString& rate, const QList<int>& frames)
{
    QStringList lit;
    for (const int frame : frames)
        lit << QStringLiteral("eq(n,%1)").arg(frame);
    return QStringLiteral("color=c=black:s=%1:r=%2,format=yuv420p,"
                          "drawbox=x=0:y=0:w=iw:h=ih:color=white:t=fill:enable='%3'")
        .arg(size, rate, lit.join(u'+'));
}

QString beepSound(const QList<double>& starts, double seconds)
{
    QStringList on;
    for (const double start : starts)
        on << QStringLiteral("between(t,%1,%2)").arg(start, 0, 'f', 6).arg(start + BeepSeconds, 0, 'f', 6);
    return QStringLiteral("aevalsrc='if(%1,0.5*sin(2*PI*1000*t),0)':s=%2:d=%3")
        .arg(on.join(u'+'))
        .arg(SampleRate)
        .arg(seconds);
}

QList<double> times(const QList<int>& frames, double frame, double offset = 0)
{
    QList<double> result;
    for (const int n : frames)
        result << offset + n * frame;
    return result;
}

QByteArray output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(TestSupport::hangTimeout()) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

bool run(const QString& program, const QStringList& arguments, const QString& folder,
    const QString& videoFormat = QStringLiteral("PAL"))
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIDEO_FORMAT"), videoFormat);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(TestSupport::hangTimeout()) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

QByteArray authorXml(const QString& destination, const QString& format, const QStringList& titles)
{
    QByteArray titleSets;
    for (const QString& file : titles)
        titleSets += QStringLiteral(" <titleset>\n  <titles>\n   <video format=\"%1\" aspect=\"16:9\"/>\n"
                                    "   <audio lang=\"en\"/>\n   <pgc><vob file=\"%2\"/></pgc>\n  </titles>\n"
                                    " </titleset>\n")
                         .arg(format, file)
                         .toUtf8();
    return "<dvdauthor dest=\"" + destination.toUtf8() + "\">\n <vmgm/>\n" + titleSets + "</dvdauthor>\n";
}

// Made once per run by one test program while the others wait; the folder holding VIDEO_TS, or empty.
QString sharedDisc(const QString& name, const QStringList& recipe, const std::function<bool(const QString&)>& make)
{
    QLockFile making(TestSupport::fixtureFolder() + name + QStringLiteral(".lock"));
    making.tryLock(MakingTimeoutMs);
    const QString root = TestSupport::sharedFixture(name, recipe, [&make](const QString& path) {
        if (QDir().mkpath(path) && make(path))
            return true;
        QDir(path).removeRecursively();
        return false;
    });
    return root.isEmpty() ? QString() : root + QStringLiteral("/Disc");
}

QStringList palSteps()
{
    return { flashPicture(QStringLiteral("720x576"), QStringLiteral("25"), PalFlashFrames),
        beepSound(times(PalFlashFrames, PalFrame), PalFrames * PalFrame) };
}

bool makePal(const QString& target)
{
    QTemporaryDir work;
    const QStringList steps = palSteps();
    return TestMedia::runFfmpeg({ "-f", "lavfi", "-i", steps[0], "-f", "lavfi", "-i", steps[1], "-map", "0:v", "-map",
               "1:a", "-frames:v", QString::number(PalFrames), "-target", "pal-dvd", "-aspect", "16:9", "-b:v", "800k",
               "-ac", "2", "-b:a", "128k", work.filePath(QStringLiteral("pal.mpg")) })
        && TestMedia::writeFile(work.filePath(QStringLiteral("author.xml")),
            authorXml(target + QStringLiteral("/Disc"), QStringLiteral("pal"), { QStringLiteral("pal.mpg") }))
        && run(QStringLiteral("dvdauthor"), { "-x", "author.xml" }, work.path());
}

// The film is flagged by mencoder's DVD muxer as NTSC discs store it; video and film are joined as one
// picture stream, so that the title's timestamps run on through the change.
QStringList ntscSteps()
{
    return { flashPicture(QStringLiteral("720x480"), QStringLiteral("30000/1001"), VideoFlashFrames),
        flashPicture(QStringLiteral("720x480"), QStringLiteral("24000/1001"), FilmFlashFrames),
        "vcodec=mpeg2video:vbitrate=800:vrc_maxrate=9800:vrc_buf_size=1835:keyint=12:aspect=16/9",
        "format=dvd:tsaf:telecine", beepSound(times(FilmFlashFrames, FilmFrame), FilmFrames * FilmFrame),
        beepSound(times(VideoFlashFrames, NtscFrame) + times(FilmFlashFrames, FilmFrame, VideoFrames * NtscFrame),
            VideoFrames * NtscFrame + FilmFrames * FilmFrame) };
}

// Where the file's first stream of the kind ("v:0", "a:0") starts; nothing when it cannot be read.
std::optional<double> startTime(const QString& path, const QString& stream)
{
    // A stream with side data gets more fields after its start.
    const QByteArray text = output(QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", stream, "-show_entries", "stream=start_time", "-of", "csv=p=0", path });
    bool timed = false;
    const double start = text.trimmed().split('\n').value(0).split(',').value(0).toDouble(&timed);
    return timed ? std::optional<double>(start) : std::nullopt;
}

// The picture stream with its sound in DVD layout. The muxer starts the picture later than the sound by as
// much as the stream's first pictures wait to be shown; the sound is moved by as much.
bool muxWithBeeps(const QString& pictures, const QString& beeps, const QString& output, const QDir& work)
{
    const QStringList picture = { "-fflags", "+genpts", "-f", "mpegvideo", "-i", pictures };
    const QStringList sound = { "-f", "lavfi", "-i", beeps };
    const QStringList encode
        = { "-map", "1:v", "-map", "0:a", "-c:v", "copy", "-c:a", "ac3", "-ac", "2", "-b:a", "128k", "-f", "dvd" };
    const QString trial = work.filePath(QStringLiteral("trial.mpg"));
    if (!TestMedia::runFfmpeg(sound + picture + encode + QStringList { trial }))
        return false;
    const auto pictureStart = startTime(trial, QStringLiteral("v:0"));
    const auto soundStart = startTime(trial, QStringLiteral("a:0"));
    return pictureStart && soundStart
        && TestMedia::runFfmpeg(QStringList { "-itsoffset", QString::number(*pictureStart - *soundStart, 'f', 6) }
            + sound + picture + encode + QStringList { output });
}

bool appendFile(const QString& from, QFile& to)
{
    QFile file(from);
    return file.open(QIODevice::ReadOnly) && to.write(file.readAll()) == file.size();
}

bool makeNtsc(const QString& target)
{
    QTemporaryDir folder;
    const QDir work(folder.path());
    const QStringList steps = ntscSteps();
    const QString video = work.filePath(QStringLiteral("video.m2v"));
    const QString filmPictures = work.filePath(QStringLiteral("film.mkv"));
    const QString flagged = work.filePath(QStringLiteral("flagged.mpg"));
    const QString film = work.filePath(QStringLiteral("film.m2v"));
    const QString mixed = work.filePath(QStringLiteral("mixed.m2v"));
    if (!TestMedia::runFfmpeg({ "-f", "lavfi", "-i", steps[0], "-frames:v", QString::number(VideoFrames), "-c:v",
            "mpeg2video", "-b:v", "800k", "-g", "12", "-aspect", "16:9", "-f", "mpeg2video", video })
        || !TestMedia::runFfmpeg(
            { "-f", "lavfi", "-i", steps[1], "-frames:v", QString::number(FilmFrames), "-c:v", "ffv1", filmPictures })
        || !run(QStringLiteral("mencoder"),
            { filmPictures, "-really-quiet", "-nosound", "-ovc", "lavc", "-lavcopts", steps[2], "-ofps", "24000/1001",
                "-of", "mpeg", "-mpegopts", steps[3], "-o", flagged },
            work.path())
        || !TestMedia::runFfmpeg({ "-i", flagged, "-c:v", "copy", "-f", "mpeg2video", film }))
        return false;
    QFile joined(mixed);
    if (!joined.open(QIODevice::WriteOnly) || !appendFile(video, joined) || !appendFile(film, joined))
        return false;
    joined.close();
    return muxWithBeeps(film, steps[4], work.filePath(QStringLiteral("film.mpg")), work)
        && muxWithBeeps(mixed, steps[5], work.filePath(QStringLiteral("mixed.mpg")), work)
        && TestMedia::writeFile(work.filePath(QStringLiteral("author.xml")),
            authorXml(target + QStringLiteral("/Disc"), QStringLiteral("ntsc"),
                { QStringLiteral("film.mpg"), QStringLiteral("mixed.mpg") }))
        && run(QStringLiteral("dvdauthor"), { "-x", "author.xml" }, work.path(), QStringLiteral("NTSC"));
}

const QString& ntscDisc()
{
    static const QString disc = sharedDisc(QStringLiteral("flash-ntsc-dvd"), ntscSteps(), makeNtsc);
    return disc;
}

} // namespace

const Title& palTitle()
{
    static const Title title { sharedDisc(QStringLiteral("flash-pal-dvd"), palSteps(), makePal), 1,
        times(PalFlashFrames, PalFrame), PalFrame };
    return title;
}

const Title& filmTitle()
{
    static const Title title { ntscDisc(), 1, times(FilmFlashFrames, FilmFrame), NtscFrame };
    return title;
}

const Title& mixedTitle()
{
    static const Title title { ntscDisc(), 2,
        times(VideoFlashFrames, NtscFrame) + times(FilmFlashFrames, FilmFrame, VideoFrames * NtscFrame), NtscFrame };
    return title;
}

std::optional<Marks> marks(const QString& path)
{
    Marks found;
    // Each decoded picture's own time and brightness, its timestamps as the file holds them.
    const QByteArray pictures = output(QStringLiteral("ffmpeg"),
        { "-v", "error", "-copyts", "-i", path, "-map", "0:v:0", "-vf",
            "signalstats,metadata=mode=print:key=lavfi.signalstats.YAVG:file=-", "-f", "null", "-" });
    std::optional<double> time;
    bool lit = false;
    bool first = true;
    for (const QByteArray& line : pictures.split('\n')) {
        if (const qsizetype at = line.indexOf("pts_time:"); at >= 0) {
            time = line.mid(at + 9).trimmed().toDouble();
            if (first)
                found.pictureStart = *time;
            first = false;
        } else if (line.startsWith("lavfi.signalstats.YAVG=") && time) {
            const bool bright = line.mid(line.indexOf('=') + 1).toDouble() > FlashLuma;
            if (bright && !lit)
                found.flashes << *time;
            lit = bright;
        }
    }
    const auto soundStart = startTime(path, QStringLiteral("a:0"));
    if (first || !soundStart)
        return std::nullopt;
    found.soundStart = *soundStart;
    // The sound from the timeline's zero, its gaps filled, so that a sample's place is its time.
    const QByteArray bytes = output(QStringLiteral("ffmpeg"),
        { "-v", "error", "-copyts", "-i", path, "-map", "0:a:0", "-ac", "1", "-af", "aresample=async=1:first_pts=0",
            "-ar", QString::number(SampleRate), "-f", "s16le", "-" });
    std::vector<int16_t> samples(size_t(bytes.size()) / sizeof(int16_t));
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(int16_t));
    int quiet = BeepPauseSamples;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) <= BeepLevel) {
            ++quiet;
            continue;
        }
        if (quiet >= BeepPauseSamples)
            found.beeps << double(i) / SampleRate;
        quiet = 0;
    }
    return found;
}

QString decodingErrors(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), { "-v", "error", "-i", path, "-f", "null", "-" });
    if (!process.waitForFinished(TestSupport::hangTimeout()))
        return QStringLiteral("ffmpeg did not finish decoding");
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return process.exitCode() == 0 || !errors.isEmpty() ? errors : QStringLiteral("ffmpeg failed decoding");
}

} // namespace FlashBeep
