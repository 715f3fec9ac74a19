/*
 * Supplies the benchmarks with media and with readings of processor time. A BenchProcess prepares
 * the process first, then readArguments gives the file counts. makeClips has ffmpeg encode one
 * short clip per recipe, and makeFiles copies those clips in turn until there are as many files as
 * a measurement needs. processorMs is a running total, so a caller reads it before and after the
 * work and subtracts.
 */
#include "BenchMedia.h"

#include "platform/AllocatorSettings.h"
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {

struct Recipe {
    const char* extension;
    QStringList options;
};

// At the 25 pictures a second of the test source, "-g 25" puts a key frame at least once a second,
// so a seek into a clip has little to decode.
const Recipe Recipes[] = {
    { "mp4", { "-c:v", "libx264", "-preset", "veryfast", "-g", "25", "-pix_fmt", "yuv420p", "-c:a", "aac" } },
    { "mkv", { "-c:v", "libx264", "-preset", "veryfast", "-g", "25", "-pix_fmt", "yuv420p", "-c:a", "libvorbis" } },
    { "avi", { "-c:v", "mpeg4", "-g", "25", "-c:a", "libmp3lame" } },
    { "mpg", { "-c:v", "mpeg2video", "-g", "12", "-c:a", "mp2", "-f", "vob" } },
    { "webm", { "-c:v", "libvpx", "-deadline", "realtime", "-g", "25", "-c:a", "libopus" } },
    { "mov", { "-c:v", "mjpeg", "-pix_fmt", "yuvj422p", "-c:a", "pcm_s16le" } },
};

bool makeClip(const QString& path, const Recipe& recipe)
{
    QStringList arguments { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
        "testsrc2=size=640x360:rate=25:d=3", "-f", "lavfi", "-i", "sine=frequency=440:duration=3" };
    arguments << recipe.options << "-shortest" << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    // False as well when ffmpeg cannot be started or takes longer than two minutes.
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

} // namespace

QStringList makeClips(const QString& folder)
{
    QStringList clips;
    for (const Recipe& recipe : Recipes) {
        const QString clip = QDir(folder).filePath(QStringLiteral("clip.%1").arg(QLatin1String(recipe.extension)));
        // A clip already in the folder is taken as it is, so a second call on the same folder
        // encodes nothing.
        if (!QFile::exists(clip) && !makeClip(clip, recipe)) {
            std::fprintf(stderr, "ffmpeg could not make the %s clip\n", recipe.extension);
            std::exit(1);
        }
        clips << clip;
    }
    return clips;
}

QStringList makeFiles(const QStringList& clips, const QString& folder, const QString& prefix, int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i) {
        // Clips must not be empty. With six clips, number 7 copies the second, giving "file-7.mkv"
        // for the prefix "file".
        const QString& clip = clips.at(i % clips.size());
        const QString file
            = QDir(folder).filePath(QStringLiteral("%1-%2.%3").arg(prefix).arg(i).arg(QFileInfo(clip).suffix()));
        QFile::copy(clip, file);
        files << file;
    }
    return files;
}

// Construct it before anything looks up the data folder or starts a thread: the variable holds for
// the whole process, and child processes inherit it.
BenchProcess::BenchProcess()
{
    AllocatorSettings::KeepFreedMemoryForReuse();
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataFolder.path()));
}

double processorMs()
{
    double total = 0;
    // Children count only once they have ended and been waited for.
    for (const int who : { RUSAGE_SELF, RUSAGE_CHILDREN }) {
        rusage usage {};
        ::getrusage(who, &usage);
        total += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
    }
    return total;
}

std::vector<int> readArguments(int argc, char** argv, const std::vector<int>& defaults)
{
    if (argc > 1) {
        const QString folder = QString::fromLocal8Bit(argv[1]);
        ProgramFolders::setProgramFolder(folder.endsWith(u'/') ? folder : folder + u'/');
    }
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::max(1, QByteArray(argv[i]).toInt()));
    return sizes.empty() ? defaults : sizes;
}
