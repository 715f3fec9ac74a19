#include "support/MediaCheck.h"

#include <QFileInfo>
#include <QProcess>

#include <cstdint>
#include <cstring>

namespace MediaCheck {

namespace {

constexpr int ProgramTimeoutMs = 60000;
constexpr int ToneSampleRate = 8000;
// Samples closer to zero count as silence, so that dither does not make crossings.
constexpr int16_t SilenceLevel = 64;

QByteArray output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(ProgramTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

Probed probe(const QString& path)
{
    const QByteArray text = output(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries", "format=format_name,duration:stream=codec_name,codec_type", path });
    Probed result;
    // A transport stream lists its streams once more inside its program.
    bool inProgram = false;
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

int videoFrames(const QString& path)
{
    const QByteArray text = output(QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries", "stream=nb_read_frames", "-of",
            "default=noprint_wrappers=1:nokey=1", path });
    bool ok = false;
    const int frames = text.trimmed().toInt(&ok);
    return ok ? frames : -1;
}

QSize pictureSize(const QString& path)
{
    const QStringList size = QString::fromUtf8(output(QStringLiteral("ffprobe"),
                                                   { "-v", "error", "-select_streams", "v:0", "-show_entries",
                                                       "stream=width,height", "-of", "csv=p=0:s=x", path }))
                                 .trimmed()
                                 .split(u'x');
    return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
}

namespace {

// The first audio stream decoded to mono 16-bit samples at the tone sample rate.
QByteArray monoSamples(const QString& path)
{
    return output(QStringLiteral("ffmpeg"),
        { "-v", "error", "-i", path, "-map", "0:a:0", "-ac", "1", "-ar", QString::number(ToneSampleRate), "-f", "s16le",
            "-" });
}

} // namespace

double decodedAudioSeconds(const QString& path)
{
    return double(monoSamples(path).size()) / double(sizeof(int16_t)) / ToneSampleRate;
}

double toneFrequency(const QString& path)
{
    const QByteArray samples = monoSamples(path);
    const qsizetype count = samples.size() / qsizetype(sizeof(int16_t));
    if (count == 0)
        return 0;
    int crossings = 0;
    int sign = 0;
    for (qsizetype i = 0; i < count; ++i) {
        int16_t sample = 0;
        std::memcpy(&sample, samples.constData() + i * qsizetype(sizeof sample), sizeof sample);
        const int now = sample > SilenceLevel ? 1 : (sample < -SilenceLevel ? -1 : 0);
        if (now != 0 && sign != 0 && now != sign)
            ++crossings;
        if (now != 0)
            sign = now;
    }
    return crossings / 2.0 / (double(count) / ToneSampleRate);
}

} // namespace MediaCheck
