// velt-downloader: downloads one online video with yt-dlp and writes the lines the download record reads.
// Standard output carries progress and destination lines ended with CR LF; standard error carries the last
// 64 KiB of yt-dlp's messages and an "ERROR:" line whenever the download failed. A yt-dlp that stays silent
// for ten minutes is ended and the download fails. yt-dlp ends with this program, however that ends.
#include "DownloaderOptions.h"

#include "ChildRun/Launcher.h"
#include "online/DownloadTask.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int Succeeded = 0;
constexpr int Failed = 1;
constexpr int Refused = 2;
constexpr qsizetype ErrorTail = 64 * 1024;
constexpr int DefaultSilenceLimit = 10 * 60 * 1000;

const QByteArray ProgressMark = "[velt-progress] ";
const QByteArray DestinationMark = "[download] Destination: ";
const QString ProgressTemplate
    = QStringLiteral("download:[velt-progress] %(progress.downloaded_bytes)s %(progress.total_bytes)s "
                     "%(progress.total_bytes_estimate)s %(progress.speed)s %(progress.eta)s");

void writeError(const QString& text)
{
    std::fprintf(stderr, "ERROR: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

void writeLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + "\r\n";
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// A zero or a line break inside a name would cut or merge the lines the record reads.
bool holdsZeroOrLineBreak(const QString& text)
{
    static const char16_t breaks[] = { u'\0', u'\n', u'\v', u'\f', u'\r', u'\u0085', u'\u2028', u'\u2029' };
    return std::any_of(text.begin(), text.end(),
        [](QChar c) { return std::find(std::begin(breaks), std::end(breaks), c.unicode()) != std::end(breaks); });
}

// The milliseconds of silence after which yt-dlp is given up: from the environment when it names a
// positive number, else ten minutes.
int silenceLimit(const QProcessEnvironment& environment)
{
    bool ok = false;
    const int limit = environment.value(QString::fromLatin1(DownloaderEnvironment::SilenceLimit)).toInt(&ok);
    return ok && limit > 0 ? limit : DefaultSilenceLimit;
}

// Keeps the last ErrorTail bytes of what arrives; trimmed in steps, so that a flood costs no copying per chunk.
void keepTail(QByteArray& kept, const QByteArray& more)
{
    kept += more;
    if (kept.size() > 2 * ErrorTail)
        kept.remove(0, kept.size() - ErrorTail);
}

QStringList ytDlpArguments(const DownloaderOptions& options)
{
    QStringList arguments { QStringLiteral("--ignore-config"), QStringLiteral("--no-playlist"),
        QStringLiteral("--newline"), QStringLiteral("--config-locations"), QStringLiteral("-") };
    if (options.info)
        return arguments << QStringLiteral("-J") << QStringLiteral("--") << options.address;
    // Plain names; both parts of a split video and its audio carry "DASH", which tells the job to mux them.
    const QString name = options.formats.contains(u',') ? QStringLiteral("%(id)s.f%(format_id)s.DASH.%(ext)s")
                                                        : QStringLiteral("%(id)s.f%(format_id)s.%(ext)s");
    arguments << QStringLiteral("--restrict-filenames") << QStringLiteral("--progress-template") << ProgressTemplate
              << QStringLiteral("-P") << options.folder << QStringLiteral("-o") << name << QStringLiteral("-f")
              << options.formats;
    if (!options.rate.isEmpty())
        arguments << QStringLiteral("--limit-rate") << options.rate;
    return arguments << QStringLiteral("--") << options.address;
}

// Turns yt-dlp's standard output into ours, line by line.
class OutputTranslator {
public:
    explicit OutputTranslator(const QString& folder)
        : m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
    {
    }

    bool refused = false;

    void add(const QByteArray& bytes)
    {
        m_pending += bytes;
        for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
            QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            translate(line);
        }
    }

private:
    void translate(const QByteArray& line)
    {
        if (line.startsWith(ProgressMark)) {
            const QStringList numbers = QString::fromUtf8(line.mid(ProgressMark.size())).split(u' ');
            if (numbers.size() == 5) {
                const QString progress = progressLine(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]);
                if (!progress.isEmpty())
                    writeLine(progress);
            }
        } else if (line.startsWith(DestinationMark)) {
            destination(QString::fromUtf8(line.mid(DestinationMark.size())));
        }
    }

    // Only a plain name directly in the folder is passed on, relative to it.
    void destination(const QString& path)
    {
        const QFileInfo file(holdsZeroOrLineBreak(path) ? QString() : QDir(m_folder).absoluteFilePath(path));
        const QString name = file.fileName();
        if (QDir::cleanPath(file.absolutePath()) != m_folder || name.isEmpty() || name == u"." || name == u"..") {
            refused = true;
            writeError(QStringLiteral("refused a destination outside the download folder"));
            return;
        }
        writeLine(QString::fromUtf8(DestinationMark) + name);
    }

    QString m_folder;
    QByteArray m_pending;
};

// Starts the program through the child launcher beside this one, so that it is killed with this program
// however that ends (the download is ours to end, not left running for nobody); false when it cannot run.
bool startBound(QProcess& process, const QString& program, const QStringList& arguments)
{
    std::vector<std::string> command { QFile::encodeName(program).toStdString() };
    for (const QString& argument : arguments)
        command.push_back(argument.toUtf8().toStdString());
    const std::string launcher
        = ChildRun::launcherIn(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    if (ChildRun::throughLauncher(launcher, command) != 0)
        return false;
    QStringList launched;
    for (auto argument = command.begin() + 1; argument != command.end(); ++argument)
        launched.append(QString::fromStdString(*argument));
    process.start(QFile::decodeName(QByteArray::fromStdString(command.front())), launched);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const DownloaderOptions options = parseDownloaderOptions(application.arguments().mid(1));
    if (!options.error.isEmpty()) {
        writeError(options.error);
        return Refused;
    }
    const QString ytDlp = QStandardPaths::findExecutable(QStringLiteral("yt-dlp"));
    if (ytDlp.isEmpty()) {
        writeError(QStringLiteral("yt-dlp was not found"));
        return Failed;
    }
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess process;
    if (!startBound(process, ytDlp, ytDlpArguments(options)) || !process.waitForStarted()) {
        writeError(QStringLiteral("yt-dlp could not be started"));
        return Failed;
    }
    process.write(
        secretConfiguration(options, environment.value(QString::fromLatin1(DownloaderEnvironment::SitePassword)),
            environment.value(QString::fromLatin1(DownloaderEnvironment::ProxyUser)),
            environment.value(QString::fromLatin1(DownloaderEnvironment::ProxyPassword))));
    process.closeWriteChannel();

    OutputTranslator translator(options.folder);
    QByteArray errors;
    // Each stream is taken as it arrives, so that neither piles up in the process's buffers; any of it
    // restarts the watch for silence.
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(silenceLimit(environment));
    bool silent = false;
    auto takeOutput = [&] {
        const QByteArray output = process.readAllStandardOutput();
        if (options.info) {
            std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
            std::fflush(stdout);
        } else {
            translator.add(output);
        }
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
        takeOutput();
        silence.start();
    });
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
        keepTail(errors, process.readAllStandardError());
        silence.start();
    });
    QObject::connect(&silence, &QTimer::timeout, [&] {
        silent = true;
        process.kill();
    });
    QEventLoop running;
    QObject::connect(&process, &QProcess::finished, &running, &QEventLoop::quit);
    silence.start();
    if (process.state() != QProcess::NotRunning)
        running.exec();
    silence.stop();
    // Whatever came with the end.
    takeOutput();
    keepTail(errors, process.readAllStandardError());
    errors = errors.right(ErrorTail);
    std::fwrite(errors.constData(), 1, size_t(errors.size()), stderr);
    std::fflush(stderr);
    const bool failed = silent || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
    if (silent)
        writeError(QStringLiteral("yt-dlp gave no output for too long"));
    else if (failed && !errors.contains("ERROR:"))
        writeError(QStringLiteral("yt-dlp ended with code %1").arg(process.exitCode()));
    return failed || translator.refused ? Failed : Succeeded;
}
