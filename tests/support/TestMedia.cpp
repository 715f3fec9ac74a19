/*
 * Makes media fixtures by running ffmpeg as a child process. Small functions return argument lists
 * for inputs and codecs, which are joined and passed on with a file name;
 * TestSupport::sharedFixture takes that name, the arguments as a key and a callback that writes
 * the file to a given path. Clips made in one run go through ffmpegFixture, while the rotated clip
 * needs two and brings its own callback. A failed run makes the callback return false.
 */
#include "support/TestMedia.h"

#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace TestMedia {

namespace {

// The figures of ffmpeg's last progress report that grow while it works: how far it got, what it wrote.
QByteArray reportedFigures(const QByteArray& reports)
{
    QByteArray figures;
    // The leading line break ties a key to the start of a line, and searching on from at + 1 steps
    // over it to the break that ends the value.
    for (const char* key : { "\nout_time_us=", "\ntotal_size=" }) {
        const qsizetype at = reports.lastIndexOf(key);
        if (at >= 0)
            figures += reports.mid(at, reports.indexOf('\n', at + 1) - at);
    }
    return figures;
}

} // namespace

bool runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.setStandardErrorFile(QProcess::nullDevice());
    ffmpeg.start(QStringLiteral("ffmpeg"),
        QStringList { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
            QStringLiteral("-nostats"), QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-y") }
            + arguments);
    if (!ffmpeg.waitForStarted(TestSupport::hangTimeout()))
        return false;
    // ffmpeg reports its progress twice a second. A busy machine makes a fixture slowly, so ffmpeg is waited for
    // as long as its figures move, and ended once they stood still for the hang limit.
    QByteArray reports;
    QByteArray figures;
    QDeadlineTimer stall(TestSupport::hangTimeout());
    while (ffmpeg.state() != QProcess::NotRunning && !stall.hasExpired()) {
        // False means no new output in time or that ffmpeg ended, so the loop tests both its
        // conditions again. The floor of 1 ms matters because QProcess takes a negative wait as no
        // limit.
        if (!ffmpeg.waitForReadyRead(int(std::max<qint64>(stall.remainingTime(), 1))))
            continue;
        // The last two reports are enough to read the last whole one.
        reports = (reports + ffmpeg.readAllStandardOutput()).right(4096);
        const QByteArray now = reportedFigures(reports);
        // A report alone does not restart the limit: out_time_us going from 1000000 to 1480000
        // does, the same figures again do not.
        if (now != figures) {
            figures = now;
            stall.setRemainingTime(TestSupport::hangTimeout());
        }
    }
    // Still running here means that the limit ran out.
    if (ffmpeg.state() != QProcess::NotRunning) {
        ffmpeg.kill();
        ffmpeg.waitForFinished(TestSupport::hangTimeout());
        return false;
    }
    return ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

QString ffmpegFixture(const QString& name, const QStringList& arguments, const QByteArray& subtitles)
{
    // The key holds the placeholder, not the temporary path, which differs from run to run; the
    // subtitle text joins it so that new text gives a new key.
    return TestSupport::sharedFixture(
        name, arguments + QStringList { QString::fromUtf8(subtitles) }, [&](const QString& path) {
            QTemporaryDir folder;
            const QString subtitleFile = folder.filePath(QStringLiteral("lines.srt"));
            if (!subtitles.isEmpty() && !writeFile(subtitleFile, subtitles))
                return false;
            QStringList command = arguments;
            // This also replaces the placeholder inside a longer argument, such as a filter's. The
            // folder lives until the callback returns, so the file is there while ffmpeg reads it.
            command.replaceInStrings(SubtitleFile, subtitleFile);
            return runFfmpeg(command + QStringList { path });
        });
}

QStringList videoInput(int seconds, const QString& size, const QString& rate)
{
    return { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc2=size=%1:rate=%2:d=%3").arg(size, rate).arg(seconds) };
}

QStringList toneInput(int seconds, int frequency, int sampleRate)
{
    return { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("sine=frequency=%1:duration=%2:sample_rate=%3").arg(frequency).arg(seconds).arg(sampleRate) };
}

QStringList h264Options()
{
    // At 25 pictures a second, a key frame at least every 5 pictures is one every 0.2 s.
    return { QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
        QStringLiteral("-g"), QStringLiteral("5"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p") };
}

QString rotatedClip(int clockwise, const QString& codedSize, int seconds)
{
    const QStringList encode = videoInput(seconds, codedSize) + toneInput(seconds) + h264Options()
        + QStringList { QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest") };
    // The engine's "rotate" tag is written into the display matrix as a counter-clockwise angle.
    const QString tag = QStringLiteral("rotate=%1").arg((360 - clockwise % 360) % 360);
    // A clockwise turn of 90 gives "rotate=270"; the outer remainder makes 0 give 0, not 360. The
    // second run copies the streams, so the pictures stay stored at `codedSize` and only the
    // matrix changes.
    const QStringList turn { QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-metadata:s:v"), tag };
    return TestSupport::sharedFixture(
        QStringLiteral("phone-%1-turned-%2-%3s.mp4").arg(codedSize).arg(clockwise).arg(seconds), encode + turn,
        [&](const QString& path) {
            QTemporaryDir folder;
            const QString stored = folder.filePath(QStringLiteral("stored.mp4"));
            return runFfmpeg(encode + QStringList { stored })
                && runFfmpeg(QStringList { QStringLiteral("-i"), stored } + turn + QStringList { path });
        });
}

QString screenRecording()
{
    // The select sum is non-zero, and keeps a picture, throughout the first two seconds of every
    // four and for each fifth picture in the other two: 30 + 6 of 60. The "vfr" mode lets the gaps
    // stand instead of filling them with repeated pictures.
    return ffmpegFixture(QStringLiteral("screen-recording.webm"),
        { "-f", "lavfi", "-i",
            QStringLiteral("testsrc2=s=%1x%2:r=15:d=30,select='lt(mod(t\\,4)\\,2)+not(mod(n\\,5))'")
                .arg(ScreenRecordingWidth)
                .arg(ScreenRecordingHeight),
            "-f", "lavfi", "-i", "sine=f=300:d=30:sample_rate=48000", "-fps_mode", "vfr", "-c:v", "libvpx-vp9",
            "-deadline", "realtime", "-cpu-used", "8", "-b:v", "400k", "-c:a", "libopus", "-b:a", "64k", "-shortest",
            "-f", "webm" });
}

QString mp3Tone(int seconds)
{
    return ffmpegFixture(QStringLiteral("editor-music-%1s.mp3").arg(seconds),
        { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=440:sample_rate=8000:duration=%1").arg(seconds), QStringLiteral("-ac"),
            QStringLiteral("1"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
            QStringLiteral("8k") });
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList unreadableVideos(const QString& folder)
{
    const QDir into(folder);
    QByteArray noise(64 * 1024, '\0');
    // The fixed seed gives the same noise on every call.
    std::mt19937 bits(46);
    for (char& byte : noise)
        byte = char(bits() & 0xff);
    // ffmpeg writes an MP4's index after its media unless asked otherwise.
    const QString whole = ffmpegFixture(QStringLiteral("index-at-end.mp4"),
        videoInput(2) + toneInput(2) + h264Options()
            + QStringList { QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest") });
    QFile clip(whole);
    if (whole.isEmpty() || !clip.open(QIODevice::ReadOnly))
        return {};
    // The shared clip is only read, as other callers may use it; its first half goes into a file
    // of its own.
    const QByteArray cut = clip.read(clip.size() / 2);
    const std::pair<QString, QByteArray> files[] = {
        { QStringLiteral("noise.mp4"), noise },
        { QStringLiteral("notes.mp4"), "Things to film on the weekend:\n- the harbour\n- the old mill\n" },
        { QStringLiteral("cut.mp4"), cut },
    };
    QStringList paths;
    for (const auto& [name, bytes] : files) {
        paths.append(into.filePath(name));
        if (!writeFile(paths.back(), bytes))
            return {};
    }
    return paths;
}

} // namespace TestMedia
