// velt-downloader: downloads one online video with yt-dlp and writes the lines the download record reads.
// Standard output carries progress and destination lines ended with CR LF; standard error carries
// yt-dlp's messages and an "ERROR:" line whenever the download failed.
#include "DownloaderOptions.h"

#include "online/DownloadTask.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace {

constexpr int Succeeded = 0;
constexpr int Failed = 1;
constexpr int Refused = 2;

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
    std::fputs((line.toUtf8() + "\r\n").constData(), stdout);
    std::fflush(stdout);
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
        const QFileInfo file(QDir(m_folder).absoluteFilePath(path));
        const QString name = file.fileName();
        if (QDir::cleanPath(file.absolutePath()) != m_folder || name.isEmpty() || name == u"." || name == u".."
            || name.contains(u'\r')) {
            refused = true;
            writeError(QStringLiteral("refused a destination outside the download folder"));
            return;
        }
        writeLine(QString::fromUtf8(DestinationMark) + name);
    }

    QString m_folder;
    QByteArray m_pending;
};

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
    process.start(ytDlp, ytDlpArguments(options));
    if (!process.waitForStarted()) {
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
    auto drain = [&] {
        const QByteArray output = process.readAllStandardOutput();
        if (options.info) {
            std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
            std::fflush(stdout);
        } else {
            translator.add(output);
        }
        const QByteArray error = process.readAllStandardError();
        std::fwrite(error.constData(), 1, size_t(error.size()), stderr);
        std::fflush(stderr);
        errors += error;
    };
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        drain();
    }
    process.waitForFinished();
    drain();
    const bool failed = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
    if (failed && !errors.contains("ERROR:"))
        writeError(QStringLiteral("yt-dlp ended with code %1").arg(process.exitCode()));
    return failed || translator.refused ? Failed : Succeeded;
}
