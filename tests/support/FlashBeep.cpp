#include "support/FlashBeep.h"

#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace FlashBeep {

namespace {

constexpr double PalFrame = 1.0 / 25;
constexpr double NtscFrame = 1001.0 / 30000;
constexpr double FilmFrame = 1001.0 / 24000;
constexpr double BeepSeconds = 0.1;
constexpr int SampleRate = 48000;
// A beep's samples stand far above what an encoder leaves of silence and far below the beep's half of full
// scale; a beep starts after a twentieth of a second of silence.
constexpr int16_t BeepLevel = 4000;
constexpr int BeepPauseSamples = SampleRate / 20;
// The flash is white over black.
constexpr double FlashLuma = 128;
constexpr int MakingTimeoutMs = 180000;

// The frames that flash, by number: at 1, 3, 6 and 7.4 s of the PAL title, at 1, 3 and 5 s of the film.
const QList<int> PalFlashFrames = { 25, 75, 150, 185 };
constexpr int PalFrames = 200;
constexpr int LongPalFrames = 2000;
static_assert(PalFrames == int(SyncFeatureSeconds * 25));
const QList<int> FilmFlashFrames = { 24, 72, 120 };
constexpr int FilmFrames = 144;
const QList<int> VideoFlashFrames = { 30 };
constexpr int VideoFrames = 90;
// The video after the film flashes for two pictures, so that a new rate, which leaves out pictures, keeps one.
// It is shorter than the video before the film, so that the mixed title stays the disc's longest.
const QList<int> LateVideoFlashFrames = { 45, 46 };
constexpr int LateVideoFrames = 75;

// A disc's AC-3 sound comes in frames of 1,536 samples.
constexpr double SoundFrame = 1536.0 / SampleRate;

// A TV system's pictures as DVDs hold them: their size, rate and frame, ffmpeg's target and dvdauthor's format.
struct DiscPictures {
    QString size;
    QString rate;
    double frame = 0;
    QString target;
    QString format;
    // Whether a feature's sound ends with the last whole sound frame within its picture. A player holds a cell's last
    // picture while its sound goes on, and a sound as long as an NTSC picture runs on to its last frame's end.
    bool soundWithinPicture = false;
};
const DiscPictures PalPictures { QStringLiteral("720x576"), QStringLiteral("25"), PalFrame, QStringLiteral("pal-dvd"),
    QStringLiteral("pal") };
const DiscPictures NtscPictures { QStringLiteral("720x480"), QStringLiteral("30000/1001"), NtscFrame,
    QStringLiteral("ntsc-dvd"), QStringLiteral("ntsc"), true };

QString flashPicture(const QString& size, const QString& rate, const QList<int>& frames)
{
    QStringList lit;
    for (const int frame : frames)
        lit << QStringLiteral("eq(n,%1)").arg(frame);
    return QStringLiteral("color=c=black:s=%1:r=%2,format=yuv420p,"
                          "drawbox=x=0:y=0:w=iw:h=ih:color=white:t=fill:enable='%3'")
        .arg(size, rate, lit.join(u'+'));
}

QString beepSound(const QList<double>& starts, double seconds, double beepSeconds = BeepSeconds)
{
    QStringList on;
    for (const double start : starts)
        on << QStringLiteral("between(t,%1,%2)").arg(start, 0, 'f', 6).arg(start + beepSeconds, 0, 'f', 6);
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

// A disc of one title set a body of <pgc>s: a title set has one shape of picture.
// A title set's sound streams are named by `languages`, in the order its files hold them.
QByteArray authorXml(const QString& destination, const QString& format, const QList<QByteArray>& titleSets,
    const QList<QByteArray>& languages = { "en" })
{
    QByteArray sounds;
    for (const QByteArray& language : languages)
        sounds += "   <audio lang=\"" + language + "\"/>\n";
    QByteArray sets;
    for (const QByteArray& pgcs : titleSets)
        sets += " <titleset>\n  <titles>\n   <video format=\"" + format.toUtf8()
            + "\" aspect=\"16:9\" widescreen=\"nopanscan\"/>\n" + sounds + pgcs + "  </titles>\n </titleset>\n";
    return "<dvdauthor dest=\"" + destination.toUtf8() + "\">\n <vmgm/>\n" + sets + "</dvdauthor>\n";
}

QByteArray playing(const QString& file)
{
    return "   <pgc><vob file=\"" + file.toUtf8() + "\"/></pgc>\n";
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

// A sound track of a feature: where it starts against the feature's picture (before it, when negative), how far
// it runs beyond the picture's end, and how long each of its beeps lasts.
struct Track {
    double start = 0;
    double past = 0;
    double beepSeconds = BeepSeconds;
};

// A feature of `frames` at 16:9 that flashes at `flashFrames`, in DVD layout (PAL unless `system` names another),
// with a sound stream a track, each beeping at the flashes: ffmpeg's arguments without the output.
QStringList feature(const QList<int>& flashFrames, const QList<Track>& tracks, int frames = PalFrames,
    const DiscPictures& system = PalPictures)
{
    // A sound that starts first moves the picture and the other tracks instead, which keeps the picture's frames
    // as they come rather than fill the time before it with copies of its first.
    double lead = 0;
    for (const Track& track : tracks)
        lead = std::max(lead, -track.start);
    const auto offset = [](double seconds) { return QStringList { "-itsoffset", QString::number(seconds) }; };
    // The picture ends by its own length: a count of output frames would end the sound with it, short of its
    // last packets.
    QStringList arguments = (lead > 0 ? offset(lead) : QStringList())
        + QStringList { "-t", QString::number(frames * system.frame), "-f", "lavfi", "-i",
              flashPicture(system.size, system.rate, flashFrames) };
    QStringList maps = { "-map", "0:v" };
    for (const Track& track : tracks) {
        QList<double> beeps;
        for (const double flash : times(flashFrames, system.frame))
            beeps << flash - track.start;
        const double seconds = frames * system.frame - track.start + track.past;
        arguments += (lead == 0 || track.start + lead > 0 ? offset(track.start + lead) : QStringList())
            + QStringList { "-f", "lavfi", "-i",
                  beepSound(beeps, system.soundWithinPicture ? std::floor(seconds / SoundFrame) * SoundFrame : seconds,
                      track.beepSeconds) };
        maps += QStringList { "-map", QStringLiteral("%1:a").arg(maps.size() / 2) };
    }
    return arguments + maps + QStringList { "-target", system.target }
    + (lead > 0 ? QStringList { "-fps_mode:v", "passthrough" } : QStringList())
        + QStringList { "-aspect", "16:9", "-b:v", "800k", "-ac", "2", "-b:a", "128k" };
}

// A feature with one sound track, starting `soundStart` into it and running `soundPast` beyond its end.
QStringList feature(const QList<int>& flashFrames, double soundStart, int frames = PalFrames, double soundPast = 0,
    const DiscPictures& system = PalPictures)
{
    return feature(flashFrames, { Track { soundStart, soundPast } }, frames, system);
}

// dvdauthor's chapter list of the feature's cells.
QByteArray chapterMarks()
{
    QByteArray marks = "0";
    for (const double at : SyncChapterSeconds)
        marks += ",0:" + QByteArray::number(at, 'f', 1).rightJustified(4, '0');
    return marks;
}

// Clips in DVD layout by file name, and how the disc's titles play them; a change gives the disc a new fixture.
struct ClipDisc {
    QList<std::pair<QString, QStringList>> clips; // ffmpeg's arguments without the output
    QByteArray titleSet; // dvdauthor's <titles> body: <pgc>s of the clips
    const DiscPictures* system = &PalPictures; // the clips'
    QList<QByteArray> languages = { "en" }; // of the clips' sound streams, in order
};

QStringList clipRecipe(const ClipDisc& disc)
{
    QStringList recipe { QString::fromUtf8(
        authorXml(QString(), disc.system->format, { disc.titleSet }, disc.languages)) };
    for (const auto& [name, arguments] : disc.clips)
        recipe << name << arguments;
    return recipe;
}

bool makeClipDisc(const ClipDisc& disc, const QString& target)
{
    QTemporaryDir work;
    for (const auto& [name, arguments] : disc.clips) {
        if (!TestMedia::runFfmpeg(arguments + QStringList { work.filePath(name) }))
            return false;
    }
    return TestMedia::writeFile(work.filePath(QStringLiteral("author.xml")),
               authorXml(target + QStringLiteral("/Disc"), disc.system->format, { disc.titleSet }, disc.languages))
        && run(QStringLiteral("dvdauthor"), { "-x", "author.xml" }, work.path(), disc.system->format.toUpper());
}

QString sharedClipDisc(const QString& name, const ClipDisc& disc)
{
    return sharedDisc(name, clipRecipe(disc), [&disc](const QString& path) { return makeClipDisc(disc, path); });
}

// A still picture of `seconds` at 16:9, with `soundSeconds` of silent sound (of a tone of `toneHertz`) or none, in
// DVD layout (PAL unless `system` names another).
QStringList stillClip(
    double seconds, bool sound, double soundSeconds = 0.1, int toneHertz = 0, const DiscPictures& system = PalPictures)
{
    QStringList arguments { "-f", "lavfi", "-i",
        QStringLiteral("color=c=blue:s=%1:r=%2:d=%3").arg(system.size, system.rate).arg(seconds) };
    const QString silent = QStringLiteral("anullsrc=r=48000:cl=stereo:d=%1").arg(soundSeconds);
    const QString tone
        = QStringLiteral("aevalsrc='0.5*sin(2*PI*%1*t)':s=48000:c=stereo:d=%2").arg(toneHertz).arg(soundSeconds);
    if (sound)
        arguments += QStringList { "-f", "lavfi", "-i", toneHertz > 0 ? tone : silent, "-map", "0:v", "-map", "1:a" };
    return arguments + QStringList { "-target", system.target, "-aspect", "16:9", "-b:v", "800k", "-b:a", "128k" };
}

// The frames of `frame` seconds at which the sync disc's feature flashes.
QList<int> syncFlashFrames(double frame = PalFrame)
{
    QList<int> frames;
    for (const double at : SyncFlashSeconds)
        frames << qRound(at / frame);
    return frames;
}

// An NTSC disc's video and film: their frames and those that flash, by number. The mixed title plays the video
// and then the film; the film-then-video title plays the film and then `LateVideoFrames` of video.
struct NtscRecipe {
    QList<int> videoFlashFrames;
    int videoFrames = 0;
    QList<int> filmFlashFrames;
    int filmFrames = 0;
    // The files of the disc's titles in order, a title set each, since they differ in shape: "video.mpg",
    // "film.mpg", "mixed.mpg", "filmvideo.mpg".
    QStringList titles;
};

const NtscRecipe ShortNtsc { VideoFlashFrames, VideoFrames, FilmFlashFrames, FilmFrames,
    { "film.mpg", "mixed.mpg", "filmvideo.mpg" } };

// Frames a few frames into a unit every `step` frames from `first`, up to `frames`.
QList<int> everyFew(int step, int frames, int first = 7)
{
    QList<int> flashing;
    for (int frame = first; frame < frames; frame += step)
        flashing << frame;
    return flashing;
}

// The phases disc's film alone; its video and mixed title are made, unplayed, as the recipe makes them.
const NtscRecipe FilmPhases { VideoFlashFrames, VideoFrames, everyFew(25, 288), 288, { "film.mpg" } };

// 90 s of video at 29.97 and 90 s of film at 23.976, each flashing every 5 s.
const NtscRecipe LongNtsc { everyFew(150, 2697), 2697, everyFew(120, 2158), 2158,
    { "video.mpg", "film.mpg", "mixed.mpg" } };

bool hasTitle(const NtscRecipe& recipe, const char* file)
{
    return recipe.titles.contains(QLatin1String(file));
}

QList<QByteArray> ntscTitleSets(const NtscRecipe& recipe)
{
    QList<QByteArray> sets;
    for (const QString& file : recipe.titles)
        sets << playing(file);
    return sets;
}

// The film is flagged by mencoder's DVD muxer as NTSC discs store it; video and film are joined as one
// picture stream, so that the title's timestamps run on through the change.
QStringList ntscSteps(const NtscRecipe& recipe)
{
    const double videoSeconds = recipe.videoFrames * NtscFrame;
    QStringList steps { flashPicture(QStringLiteral("720x480"), QStringLiteral("30000/1001"), recipe.videoFlashFrames),
        flashPicture(QStringLiteral("720x480"), QStringLiteral("24000/1001"), recipe.filmFlashFrames),
        "vcodec=mpeg2video:vbitrate=800:vrc_maxrate=9800:vrc_buf_size=1835:keyint=12:aspect=16/9",
        "format=dvd:tsaf:telecine", beepSound(times(recipe.filmFlashFrames, FilmFrame), recipe.filmFrames * FilmFrame),
        beepSound(times(recipe.videoFlashFrames, NtscFrame) + times(recipe.filmFlashFrames, FilmFrame, videoSeconds),
            videoSeconds + recipe.filmFrames * FilmFrame) };
    if (hasTitle(recipe, "video.mpg"))
        steps << beepSound(times(recipe.videoFlashFrames, NtscFrame), videoSeconds);
    if (hasTitle(recipe, "filmvideo.mpg")) {
        steps << flashPicture(QStringLiteral("720x480"), QStringLiteral("30000/1001"), LateVideoFlashFrames)
              << beepSound(times(recipe.filmFlashFrames, FilmFrame)
                         + times(LateVideoFlashFrames.mid(0, 1), NtscFrame, recipe.filmFrames * FilmFrame),
                     recipe.filmFrames * FilmFrame + LateVideoFrames * NtscFrame);
    }
    return steps;
}

// Where the file's stream `stream` ("v:0", "a:0", "i:129") starts; nothing when it cannot be read.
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

bool makeNtsc(const NtscRecipe& recipe, const QString& target)
{
    QTemporaryDir folder;
    const QDir work(folder.path());
    const QStringList steps = ntscSteps(recipe);
    // The steps after the first six: the video title's sound, then the late video's pictures and the
    // film-then-video title's sound.
    const qsizetype lateVideoStep = hasTitle(recipe, "video.mpg") ? 7 : 6;
    const QString video = work.filePath(QStringLiteral("video.m2v"));
    const QString filmPictures = work.filePath(QStringLiteral("film.mkv"));
    const QString flagged = work.filePath(QStringLiteral("flagged.mpg"));
    const QString film = work.filePath(QStringLiteral("film.m2v"));
    const QString mixed = work.filePath(QStringLiteral("mixed.m2v"));
    const QString lateVideo = work.filePath(QStringLiteral("latevideo.m2v"));
    const QString filmThenVideo = work.filePath(QStringLiteral("filmvideo.m2v"));
    const auto makeVideo = [](const QString& pictures, int frames, const QString& path) {
        return TestMedia::runFfmpeg({ "-f", "lavfi", "-i", pictures, "-frames:v", QString::number(frames), "-c:v",
            "mpeg2video", "-b:v", "800k", "-g", "12", "-aspect", "16:9", "-f", "mpeg2video", path });
    };
    if (!makeVideo(steps[0], recipe.videoFrames, video)
        || (hasTitle(recipe, "filmvideo.mpg") && !makeVideo(steps[lateVideoStep], LateVideoFrames, lateVideo))
        || !TestMedia::runFfmpeg({ "-f", "lavfi", "-i", steps[1], "-frames:v", QString::number(recipe.filmFrames),
            "-c:v", "ffv1", filmPictures })
        || !run(QStringLiteral("mencoder"),
            { filmPictures, "-really-quiet", "-nosound", "-ovc", "lavc", "-lavcopts", steps[2], "-ofps", "24000/1001",
                "-of", "mpeg", "-mpegopts", steps[3], "-o", flagged },
            work.path())
        || !TestMedia::runFfmpeg({ "-i", flagged, "-c:v", "copy", "-f", "mpeg2video", film }))
        return false;
    const auto join = [](const QStringList& parts, const QString& path) {
        QFile joined(path);
        return joined.open(QIODevice::WriteOnly)
            && std::all_of(
                parts.begin(), parts.end(), [&joined](const QString& part) { return appendFile(part, joined); });
    };
    return join({ video, film }, mixed) && muxWithBeeps(film, steps[4], work.filePath(QStringLiteral("film.mpg")), work)
        && muxWithBeeps(mixed, steps[5], work.filePath(QStringLiteral("mixed.mpg")), work)
        && (!hasTitle(recipe, "video.mpg")
            || muxWithBeeps(video, steps[6], work.filePath(QStringLiteral("video.mpg")), work))
        && (!hasTitle(recipe, "filmvideo.mpg")
            || (join({ film, lateVideo }, filmThenVideo)
                && muxWithBeeps(
                    filmThenVideo, steps[lateVideoStep + 1], work.filePath(QStringLiteral("filmvideo.mpg")), work)))
        && TestMedia::writeFile(work.filePath(QStringLiteral("author.xml")),
            authorXml(target + QStringLiteral("/Disc"), QStringLiteral("ntsc"), ntscTitleSets(recipe)))
        && run(QStringLiteral("dvdauthor"), { "-x", "author.xml" }, work.path(), QStringLiteral("NTSC"));
}

const QString& ntscDisc()
{
    static const QString disc = sharedDisc(QStringLiteral("flash-ntsc-dvd"),
        ntscSteps(ShortNtsc) << QString::fromUtf8(
            authorXml(QString(), QStringLiteral("ntsc"), ntscTitleSets(ShortNtsc))),
        [](const QString& target) { return makeNtsc(ShortNtsc, target); });
    return disc;
}

const QString& filmPhasesDisc()
{
    static const QString disc = sharedDisc(QStringLiteral("flash-film-phases-dvd"),
        ntscSteps(FilmPhases) << QString::fromUtf8(
            authorXml(QString(), QStringLiteral("ntsc"), ntscTitleSets(FilmPhases))),
        [](const QString& target) { return makeNtsc(FilmPhases, target); });
    return disc;
}

const QString& longNtscDisc()
{
    static const QString disc = sharedDisc(QStringLiteral("flash-long-ntsc-dvd"),
        ntscSteps(LongNtsc) << QString::fromUtf8(authorXml(QString(), QStringLiteral("ntsc"), ntscTitleSets(LongNtsc))),
        [](const QString& target) { return makeNtsc(LongNtsc, target); });
    return disc;
}

} // namespace

const Title& palTitle()
{
    static const Title title { sharedClipDisc(QStringLiteral("flash-pal-dvd"),
                                   { { { "pal.mpg", feature(PalFlashFrames, 0) } }, playing("pal.mpg") }),
        1, times(PalFlashFrames, PalFrame), PalFrame, PalFrames * PalFrame };
    return title;
}

namespace {

// The chapter feature's title, title 1 of a disc of its own named `name`, its sound coded as ffmpeg's `soundCoding`
// gives (none: the DVD target's AC-3).
Title chapterFeatureTitle(const QString& name, const QStringList& soundCoding)
{
    constexpr int frames = 75 * 25;
    QList<int> flashFrames;
    for (int frame = 7; frame < frames; frame += 125)
        flashFrames << frame;
    return { sharedClipDisc(name,
                 { { { "feature.mpg", feature(flashFrames, 0, frames) + soundCoding } },
                     "   <pgc><vob file=\"feature.mpg\" chapters=\"0,0:15.2,0:30.4,0:45.6,1:00.8\"/></pgc>\n" }),
        1, times(flashFrames, PalFrame), PalFrame, frames * PalFrame };
}

} // namespace

const Title& chapterTitle()
{
    static const Title title = chapterFeatureTitle(QStringLiteral("flash-chapters-dvd"), {});
    return title;
}

const Title& homeMadeChapterTitle()
{
    static const Title title = chapterFeatureTitle(QStringLiteral("flash-home-made-dvd"), { "-c:a", "pcm_dvd" });
    return title;
}

const Title& dtsChapterTitle()
{
    // ffmpeg's DTS encoder starts its sound 512 samples late, which a program stream has no field to mark: the sound
    // is given to it that much early, so that the disc holds it in step as a bought disc does.
    static const Title title = chapterFeatureTitle(QStringLiteral("flash-dts-dvd"),
        { "-af", "atrim=start_sample=512,asetpts=PTS-STARTPTS", "-c:a", "dca", "-strict", "-2", "-ac", "6", "-b:a",
            "768k" });
    return title;
}

const Title& mpegAudioChapterTitle()
{
    static const Title title = chapterFeatureTitle(QStringLiteral("flash-mp2-dvd"), { "-c:a", "mp2", "-b:a", "224k" });
    return title;
}

namespace {

// The two-track disc's titles: the picture, the first track starting with it and the second `secondStart` after it.
constexpr int TwoTrackFrames = 64 * 25;
// The first flash comes after the late track's start, so that each track beeps whole with every flash.
const QList<int> TwoTrackFlashFrames = everyFew(125, TwoTrackFrames, 20);
constexpr double TwoTrackBeepSeconds[] = { BeepSeconds, 0.25 };

QStringList twoTrackFeature(double secondStart)
{
    return feature(TwoTrackFlashFrames, { Track {}, Track { secondStart, 0, TwoTrackBeepSeconds[1] } }, TwoTrackFrames);
}

Title twoTrackTitle(int title)
{
    static const QByteArray chapters = " chapters=\"0,0:15.2,0:30.4,0:45.6\"/></pgc>\n";
    static const QString disc = sharedClipDisc(QStringLiteral("flash-two-tracks-dvd"),
        { {
              { "late.mpg", twoTrackFeature(SecondTrackLateSeconds) },
              { "early.mpg", twoTrackFeature(-SecondTrackEarlySeconds) },
          },
            "   <pgc><vob file=\"late.mpg\"" + chapters + "   <pgc><vob file=\"early.mpg\"" + chapters, &PalPictures,
            { "en", "de" } });
    return { disc, title, times(TwoTrackFlashFrames, PalFrame), PalFrame, TwoTrackFrames * PalFrame,
        { std::begin(TwoTrackBeepSeconds), std::end(TwoTrackBeepSeconds) } };
}

} // namespace

const Title& secondTrackLateTitle()
{
    static const Title title = twoTrackTitle(1);
    return title;
}

const Title& secondTrackEarlyTitle()
{
    static const Title title = twoTrackTitle(2);
    return title;
}

const Title& longPalTitle()
{
    static const QList<int> flashFrames = { 25, 75, 150, 1000, 1900 };
    static const Title title { sharedClipDisc(QStringLiteral("flash-long-pal-dvd"),
                                   { { { "long.mpg", feature(flashFrames, 0, LongPalFrames) } }, playing("long.mpg") }),
        1, times(flashFrames, PalFrame), PalFrame, LongPalFrames * PalFrame };
    return title;
}

const Title& apartTitle()
{
    static const QList<double> flashes
        = times(syncFlashFrames(), PalFrame) + times(syncFlashFrames(), PalFrame, SyncFeatureSeconds);
    static const Title title { sharedClipDisc(QStringLiteral("flash-apart-pal-dvd"),
                                   { {
                                         { "feature.mpg", feature(syncFlashFrames(), 0) },
                                         { "early.mpg", feature(syncFlashFrames(), -SyncEarlySoundSeconds) },
                                     },
                                       "   <pgc><vob file=\"feature.mpg\"/><vob file=\"early.mpg\"/></pgc>\n" }),
        1, flashes, PalFrame, 2 * SyncFeatureSeconds };
    return title;
}

namespace {

// The late-sound clip at a frame rate, named after it: it flashes on the pictures nearest `LateSoundClipFlashes`, and
// beeps when they show.
QString lateSoundClipAt(const QString& name, const QString& rate, double frameSeconds)
{
    constexpr double seconds = 4;
    QList<int> flashFrames;
    QList<double> beeps;
    for (const double flash : LateSoundClipFlashes) {
        flashFrames << int(std::lround(flash / frameSeconds));
        beeps << flashFrames.back() * frameSeconds - LateSoundClipSeconds;
    }
    return TestMedia::ffmpegFixture(name,
        { "-t", QString::number(seconds), "-f", "lavfi", "-i",
            flashPicture(QStringLiteral("640x360"), rate, flashFrames), "-itsoffset",
            QString::number(LateSoundClipSeconds), "-f", "lavfi", "-i",
            beepSound(beeps, seconds - LateSoundClipSeconds), "-map", "0:v", "-map", "1:a", "-c:v", "libx264",
            "-preset", "ultrafast", "-g", "25", "-c:a", "aac", "-f", "mp4" });
}

} // namespace

QString lateSoundClip()
{
    return lateSoundClipAt(QStringLiteral("late-sound-clip.mp4"), QString::number(1 / LateSoundClipFrameSeconds),
        LateSoundClipFrameSeconds);
}

QString lateSoundFilmClip()
{
    return lateSoundClipAt(
        QStringLiteral("late-sound-film-clip.mp4"), QStringLiteral("24000/1001"), LateSoundFilmClipFrameSeconds);
}

QString recordingClip(Recording kind)
{
    constexpr double seconds = 8;
    QList<int> flashFrames;
    for (const double flash : RecordingFlashes)
        flashFrames << int(std::lround(flash / RecordingFrameSeconds));
    const bool program = kind == Recording::ProgramStream;
    const QStringList coding = program
        ? QStringList { "-c:v", "mpeg2video", "-g", "15", "-bf", "2", "-sc_threshold", "1000000000", "-b:v", "5M",
              "-c:a", "ac3", "-f", "vob" }
        : QStringList { "-c:v", "libx264", "-preset", "ultrafast", "-x264-params",
              "keyint=12:min-keyint=12:scenecut=0:open-gop=1:bframes=2", "-c:a", "ac3", "-f", "mpegts" };
    return TestMedia::ffmpegFixture(program ? QStringLiteral("recording.mpg") : QStringLiteral("recording.mts"),
        QStringList { "-t", QString::number(seconds), "-f", "lavfi", "-i",
            flashPicture(
                program ? QStringLiteral("720x576") : QStringLiteral("640x360"), QStringLiteral("25"), flashFrames),
            "-f", "lavfi", "-i", beepSound(times(flashFrames, RecordingFrameSeconds), seconds) }
            + coding);
}

QString soundFile()
{
    constexpr double seconds = 8;
    return TestMedia::ffmpegFixture(QStringLiteral("beeps.wav"),
        { "-f", "lavfi", "-i", beepSound(QList<double>(std::begin(SoundFileBeeps), std::end(SoundFileBeeps)), seconds),
            "-f", "wav" });
}

const QString& syncDisc()
{
    static const QString disc = sharedClipDisc(QStringLiteral("sync-dvd"),
        { {
              { "late.mpg", feature(syncFlashFrames(), SyncLateSoundSeconds) },
              { "still.mpg", stillClip(0.04, true) },
              { "stilllate.mpg", feature(syncFlashFrames(), SyncStillFeatureLateSeconds) },
              { "mute.mpg", stillClip(SyncMuteSeconds, false) },
              { "feature.mpg", feature(syncFlashFrames(), 0) },
              { "early.mpg", feature(syncFlashFrames(), -SyncEarlySoundSeconds) },
              { "overrun.mpg", feature(syncFlashFrames(), SyncOverrunSeconds, PalFrames, SyncOverrunSeconds) },
              // the feature again: dvdauthor cuts a file into the same cells wherever it plays
              { "chapters.mpg", feature(syncFlashFrames(), 0) },
          },
            playing("late.mpg")
                + "   <pgc><vob file=\"still.mpg\" pause=\"3\"/><vob file=\"stilllate.mpg\"/></pgc>\n"
                  "   <pgc><vob file=\"mute.mpg\"/><vob file=\"feature.mpg\"/></pgc>\n"
                  "   <pgc><vob file=\"chapters.mpg\" chapters=\""
                + chapterMarks() + "\"/></pgc>\n" + playing("early.mpg") + playing("overrun.mpg") });
    return disc;
}

namespace {

const DiscPictures& stillPictures(TvSystem system)
{
    return system == TvSystem::Ntsc ? NtscPictures : PalPictures;
}

// The frames of the still disc's feature: as long as the sync disc's. Its first and second features last half as
// long.
int stillFeatureFrames(const DiscPictures& pictures)
{
    return qRound(SyncFeatureSeconds / pictures.frame);
}

// Where the first and second features of the still disc flash: 1 and 3 s into each.
QList<int> halfFeatureFlashFrames(const DiscPictures& pictures)
{
    const int second = qRound(1 / pictures.frame);
    return { second, 3 * second };
}

QString makeStillDisc(const QString& name, const DiscPictures& pictures)
{
    const QByteArray held = "<cell pause=\"" + QByteArray::number(StillHoldSeconds) + "\"/>";
    const int frames = stillFeatureFrames(pictures);
    const QList<int> halfFlashes = halfFeatureFlashFrames(pictures);
    return sharedClipDisc(name,
        { {
              { "still.mpg", stillClip(pictures.frame, true, StillSoundSeconds, StillToneHertz, pictures) },
              { "shortstill.mpg", stillClip(pictures.frame, true, 0.1, 0, pictures) },
              { "feature.mpg", feature(syncFlashFrames(pictures.frame), 0, frames, 0, pictures) },
              { "first.mpg", feature(halfFlashes, 0, frames / 2, 0, pictures) },
              { "second.mpg", feature(halfFlashes, 0, frames / 2, 0, pictures) },
          },
            "   <pgc><vob file=\"still.mpg\">" + held + "</vob><vob file=\"feature.mpg\" chapters=\"0,0:00."
                + QByteArray::number(qRound(StillChapterSeconds * 10))
                + "\"/></pgc>\n"
                  "   <pgc><vob file=\"shortstill.mpg\">"
                + held
                + "</vob><vob file=\"feature.mpg\"/></pgc>\n"
                  "   <pgc><vob file=\"first.mpg\"/><vob file=\"still.mpg\">"
                + held + "</vob><vob file=\"second.mpg\"><cell/></vob></pgc>\n",
            &pictures });
}

const QString& stillDisc(TvSystem system)
{
    if (system == TvSystem::Ntsc) {
        static const QString disc = makeStillDisc(QStringLiteral("still-ntsc-dvd"), NtscPictures);
        return disc;
    }
    static const QString disc = makeStillDisc(QStringLiteral("still-dvd"), PalPictures);
    return disc;
}

} // namespace

Title stillTitle(StillTitle title, TvSystem system)
{
    const DiscPictures& pictures = stillPictures(system);
    const double frame = pictures.frame;
    const int frames = stillFeatureFrames(pictures);
    QList<double> flashes;
    if (title == StillInChapter)
        flashes = times(halfFeatureFlashFrames(pictures), frame)
            + times(halfFeatureFlashFrames(pictures), frame, frames / 2 * frame + frame);
    else
        flashes = times(syncFlashFrames(frame), frame, frame);
    return { stillDisc(system), title, flashes, frame, frames * frame + frame };
}

Still stillOf(StillTitle title, TvSystem system)
{
    constexpr double ShortSoundSeconds = 0.1; // stillClip's
    if (title == ShortStillFirst)
        return { 0, 0, ShortSoundSeconds + StillHoldSeconds };
    const DiscPictures& pictures = stillPictures(system);
    return { title == StillInChapter ? stillFeatureFrames(pictures) / 2 * pictures.frame : 0.0, StillSoundSeconds,
        StillSoundSeconds + StillHoldSeconds };
}

const Title& filmTitle()
{
    static const Title title { ntscDisc(), 1, times(FilmFlashFrames, FilmFrame), NtscFrame, FilmFrames * FilmFrame };
    return title;
}

const Title& filmPhasesTitle()
{
    static const Title title { filmPhasesDisc(), 1, times(FilmPhases.filmFlashFrames, FilmFrame), NtscFrame,
        FilmPhases.filmFrames * FilmFrame };
    return title;
}

const Title& mixedTitle()
{
    static const Title title { ntscDisc(), 2,
        times(VideoFlashFrames, NtscFrame) + times(FilmFlashFrames, FilmFrame, VideoFrames * NtscFrame), NtscFrame,
        VideoFrames * NtscFrame + FilmFrames * FilmFrame };
    return title;
}

const Title& filmThenVideoTitle()
{
    static const Title title { ntscDisc(), 3,
        times(FilmFlashFrames, FilmFrame) + times(LateVideoFlashFrames.mid(0, 1), NtscFrame, FilmFrames * FilmFrame),
        NtscFrame, FilmFrames * FilmFrame + LateVideoFrames * NtscFrame };
    return title;
}

const Title& longNtscVideoTitle()
{
    static const Title title { longNtscDisc(), 1, times(LongNtsc.videoFlashFrames, NtscFrame), NtscFrame,
        LongNtsc.videoFrames * NtscFrame };
    return title;
}

const Title& longFilmTitle()
{
    static const Title title { longNtscDisc(), 2, times(LongNtsc.filmFlashFrames, FilmFrame), NtscFrame,
        LongNtsc.filmFrames * FilmFrame };
    return title;
}

const Title& longMixedTitle()
{
    const double videoSeconds = LongNtsc.videoFrames * NtscFrame;
    static const Title title { longNtscDisc(), 3,
        times(LongNtsc.videoFlashFrames, NtscFrame) + times(LongNtsc.filmFlashFrames, FilmFrame, videoSeconds),
        NtscFrame, videoSeconds + LongNtsc.filmFrames * FilmFrame };
    return title;
}

namespace {

// Of `flashes` (seconds), those of a trim from second `start` to `end`, each in the trim's time from its start.
QList<double> flashesOfTrim(const QList<double>& flashes, double start, double end)
{
    QList<double> trimmed;
    for (const double flash : flashes) {
        if (flash >= start && flash < end)
            trimmed << flash - start;
    }
    return trimmed;
}

} // namespace

QList<double> Title::flashesOfTrim(double start, double end) const
{
    return FlashBeep::flashesOfTrim(flashes, start, end);
}

QList<double> recordingFlashesOfTrim(double start, double end)
{
    return flashesOfTrim(QList<double>(std::begin(RecordingFlashes), std::end(RecordingFlashes)), start, end);
}

namespace {

// The beeps and loud stretches of the file's sound `sound`; false when it holds no sample.
bool readSound(const QString& path, const QString& sound, Marks& found)
{
    // The sound from the timeline's zero, its gaps filled, so that a sample's place is its time.
    const QByteArray bytes = output(QStringLiteral("ffmpeg"),
        { "-v", "error", "-copyts", "-i", path, "-map", "0:" + sound, "-ac", "1", "-af",
            "aresample=async=1:min_hard_comp=0.01:first_pts=0", "-ar", QString::number(SampleRate), "-f", "s16le",
            "-" });
    std::vector<int16_t> samples(size_t(bytes.size()) / sizeof(int16_t));
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(int16_t));
    int quiet = BeepPauseSamples;
    size_t lastLoud = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) <= BeepLevel) {
            ++quiet;
            continue;
        }
        if (quiet >= BeepPauseSamples) {
            if (!found.sounding.isEmpty())
                found.sounding.back().end = double(lastLoud + 1) / SampleRate;
            found.beeps << double(i) / SampleRate;
            found.sounding << Marks::Sounding { double(i) / SampleRate, 0 };
        }
        quiet = 0;
        lastLoud = i;
    }
    if (!found.sounding.isEmpty())
        found.sounding.back().end = double(lastLoud + 1) / SampleRate;
    return !samples.empty();
}

} // namespace

std::optional<Marks> marks(const QString& path, const QString& sound)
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
    const auto soundStart = startTime(path, sound);
    if (first || !soundStart)
        return std::nullopt;
    found.soundStart = *soundStart;
    // A stream that holds no sample beeps nowhere, as before.
    readSound(path, sound, found);
    return found;
}

std::optional<Marks> soundMarks(const QString& path)
{
    Marks found;
    // A WAV's stream states no start: it starts at the file's.
    found.soundStart = startTime(path, QStringLiteral("a:0")).value_or(0);
    if (!readSound(path, QStringLiteral("a:0"), found))
        return std::nullopt;
    return found;
}

QList<double> beepsOfAnotherTrack(const Title& title, const Marks& marks, qsizetype track, double end)
{
    QList<double> other;
    if (title.trackBeepSeconds.size() < 2)
        return other;
    const double beep = title.trackBeepSeconds[track];
    const double told = std::abs(title.trackBeepSeconds[1] - title.trackBeepSeconds[0]) / 2;
    for (const Marks::Sounding& sounding : marks.sounding) {
        if (std::abs(sounding.end - sounding.start - beep) > told && sounding.start + beep < end)
            other << sounding.start;
    }
    return other;
}

QList<double> beepsAgainstFlashes(const QString& path, const QString& sound)
{
    const std::optional<Marks> found = marks(path, sound);
    if (!found)
        return {};
    QList<double> apart;
    for (const double flash : found->flashes) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const double beep : found->beeps) {
            if (std::abs(beep - flash) < std::min(1.0, std::abs(nearest)))
                nearest = beep - flash;
        }
        apart << nearest;
    }
    return apart;
}

namespace {

// Each picture's time and the largest luma of the band of the picture that `crop` keeps.
QList<std::pair<double, double>> bandPeaks(const QString& path, const QString& crop)
{
    const QByteArray printed = output(QStringLiteral("ffmpeg"),
        { "-v", "error", "-copyts", "-i", path, "-map", "0:v:0", "-vf",
            crop + QStringLiteral(",signalstats,metadata=mode=print:key=lavfi.signalstats.YMAX:file=-"), "-f", "null",
            "-" });
    QList<std::pair<double, double>> peaks;
    std::optional<double> time;
    for (const QByteArray& line : printed.split('\n')) {
        if (const qsizetype at = line.indexOf("pts_time:"); at >= 0)
            time = line.mid(at + 9).trimmed().toDouble();
        else if (line.startsWith("lavfi.signalstats.YMAX=") && time)
            peaks << std::pair { *time, line.mid(line.indexOf('=') + 1).toDouble() };
    }
    return peaks;
}

} // namespace

QList<CuePicture> cuePictures(const QString& path)
{
    // Text is drawn white near the bottom; the title's picture is black but for its flashes.
    constexpr double TextLuma = 160;
    const auto top = bandPeaks(path, QStringLiteral("crop=iw:ih/2:0:0"));
    const auto low = bandPeaks(path, QStringLiteral("crop=iw:ih*3/10:0:ih*7/10"));
    if (top.isEmpty() || top.size() != low.size())
        return {};
    QList<CuePicture> pictures;
    for (qsizetype i = 0; i < top.size(); ++i) {
        const bool flash = top[i].second > FlashLuma;
        pictures << CuePicture { top[i].first - top.front().first, flash, !flash && low[i].second > TextLuma };
    }
    return pictures;
}

QList<double> wronglyCued(const QList<CuePicture>& pictures, const QList<Cue>& cues, double frameSeconds)
{
    QList<double> wrong;
    for (const CuePicture& picture : pictures) {
        bool expected = false, nearEdge = false;
        for (const Cue& cue : cues) {
            expected = expected || (picture.time >= cue.start && picture.time < cue.end);
            nearEdge = nearEdge || std::abs(picture.time - cue.start) < frameSeconds
                || std::abs(picture.time - cue.end) < frameSeconds;
        }
        if (!picture.flash && !nearEdge && picture.cue != expected)
            wrong << picture.time;
    }
    return wrong;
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
