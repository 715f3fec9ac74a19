// The downloader program of the program folder, run through the runner with a stand-in yt-dlp.
#include "online/DownloadTask.h"

#include "support/ProcessList.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

class VeltDownloader : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QDir().mkpath(downloads());
    }
    QString downloads() const { return folder.filePath(QStringLiteral("downloads")); }
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // A yt-dlp stand-in on the PATH the downloader gets: records its arguments and its standard input.
    void fakeYtDlp(const QString& body)
    {
        QFile script(file("yt-dlp"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$@\" > '%1'\ncat > '%2'\n")
                         .arg(file("arguments"), file("input"))
                         .toUtf8()
            + body.toUtf8());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void run(const QStringList& arguments, const QStringList& environment = {})
    {
        record.Environment = QStringList { QStringLiteral("PATH=") + folder.path() } + environment;
        StartProcess(record, TestSupport::programFolder() + QStringLiteral("velt-downloader"), arguments);
        WaitProcess(record);
    }

    QByteArray read(const char* name) const
    {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QStringList download(const QString& address = QStringLiteral("https://videos.example/watch?v=1")) const
    {
        return { "-d", "-v", "1.0.0", "-i", address, "-o", downloads(), "-f", "137,140" };
    }

    QTemporaryDir folder;
    TProcessRecord record;
};

} // namespace

TEST_F(VeltDownloader, RunsYtDlpWithAListAndTheSecretsOnItsInput)
{
    fakeYtDlp(QString());
    run(download() + QStringList { "-u", "me", "-proxy", "proxy.lan:3128", "-r", "64K" },
        { "VELT_DOWNLOAD_PASSWORD=it's secret", "VELT_PROXY_USER=pu", "VELT_PROXY_PASSWORD=p@ss" });
    EXPECT_TRUE(record.ErrorText.isEmpty()) << record.ErrorText.constData();
    const QStringList arguments = QString::fromUtf8(read("arguments")).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(arguments.mid(0, 6),
        (QStringList {
            "--ignore-config", "--no-playlist", "--newline", "--config-locations", "-", "--restrict-filenames" }));
    EXPECT_EQ(arguments.mid(8),
        (QStringList { "-P", downloads(), "-o", "%(id)s.f%(format_id)s.DASH.%(ext)s", "-f", "137,140", "--limit-rate",
            "64K", "--", "https://videos.example/watch?v=1" }));
    EXPECT_EQ(read("input"),
        QByteArray("--username 'me'\n--password 'it'\\''s secret'\n--proxy 'http://pu:p%40ss@proxy.lan:3128'\n"));
}

TEST_F(VeltDownloader, TranslatesProgressAndDestinationsAndRefusesNamesOutsideTheFolder)
{
    fakeYtDlp(QStringLiteral("echo '[velt-progress] 1572864 NA 3145728 2097152 3'\n"
                             "echo '[velt-progress] 100 NA NA NA NA'\n"
                             "echo \"[download] Destination: $4/v.f137.DASH.mp4\"\n"
                             "echo \"[download] Destination: $4/../x\"\n"
                             "echo '[download] Destination: /etc/passwd'\n")
                  .replace(QStringLiteral("$4"), downloads()));
    run(download());
    EXPECT_EQ(record.OutputText,
        QByteArray("[download]  50.0% of ~3.00MiB at 2.00MiB/s ETA 00:03\r\n"
                   "[download] Destination: v.f137.DASH.mp4\r\n"));
    EXPECT_EQ(record.ErrorText.count("ERROR: refused a destination outside the download folder\n"), 2);
}

TEST_F(VeltDownloader, EveryFailureEndsWithAnErrorLine)
{
    const struct {
        const char* name;
        QString ytDlp; // empty: none on the PATH
        QStringList arguments;
        QByteArray error;
    } cases[] = {
        { "not a web address", QStringLiteral("exit 0\n"),
            { "-d", "-v", "1.0.0", "-i", "file:///etc/passwd", "-o", "/tmp", "-f", "1" },
            "ERROR: the address is no http or https address\n" },
        { "an option as address", QStringLiteral("exit 0\n"),
            { "-d", "-v", "1.0.0", "-i", "--exec=touch x", "-o", "/tmp", "-f", "1" },
            "ERROR: the address is no http or https address\n" },
        { "no yt-dlp", QString(), {}, "ERROR: yt-dlp was not found\n" },
        { "a silent failure", QStringLiteral("echo 'WARNING: odd' >&2\nexit 3\n"), {},
            "WARNING: odd\nERROR: yt-dlp ended with code 3\n" },
        { "its own error", QStringLiteral("echo 'ERROR: 404' >&2\nexit 1\n"), {}, "ERROR: 404\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file("yt-dlp"));
        if (!c.ytDlp.isEmpty())
            fakeYtDlp(c.ytDlp);
        run(c.arguments.isEmpty() ? download() : c.arguments);
        EXPECT_EQ(record.ErrorText, c.error);
        EXPECT_TRUE(record.OutputText.isEmpty());
    }
}

TEST_F(VeltDownloader, InfoPassesYtDlpsDescriptionThrough)
{
    fakeYtDlp(QStringLiteral("echo '{\"title\": \"A clip\"}'\n"));
    run({ "-info", "-i", "http://videos.example/v" });
    EXPECT_EQ(record.OutputText, QByteArray("{\"title\": \"A clip\"}\n"));
    EXPECT_EQ(QString::fromUtf8(read("arguments")).split(u'\n', Qt::SkipEmptyParts),
        (QStringList { "--ignore-config", "--no-playlist", "--newline", "--config-locations", "-", "-J", "--",
            "http://videos.example/v" }));
}

TEST_F(VeltDownloader, NamesWithAZeroOrALineBreakAreRefused)
{
    const struct {
        const char* name;
        const char* bytes; // printf escapes inside the name
    } cases[] = {
        { "zero", "a\\000b.mp4" },
        { "carriage return", "a\\rb.mp4" },
        { "vertical tab", "a\\vb.mp4" },
        { "form feed", "a\\fb.mp4" },
        { "next line", "a\\302\\205b.mp4" },
        { "line separator", "a\\342\\200\\250b.mp4" },
        { "paragraph separator", "a\\342\\200\\251b.mp4" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakeYtDlp(QStringLiteral("printf '[download] Destination: %1/%2\\n'\n"
                                 "echo \"[download] Destination: %1/good.mp4\"\n")
                      .arg(downloads(), QString::fromLatin1(c.bytes)));
        run(download());
        EXPECT_EQ(record.OutputText, QByteArray("[download] Destination: good.mp4\r\n"));
        EXPECT_EQ(record.ErrorText, QByteArray("ERROR: refused a destination outside the download folder\n"));
    }
}

TEST_F(VeltDownloader, TheTimeLeftIsNeverNegative)
{
    const struct {
        const char* eta;
        const char* shown;
    } cases[] = {
        { "3", "00:03" },
        { "3725", "01:02:05" },
        { "9223372036854775807", "2562047788015215:30:07" },
        { "1e30", "2562047788015215:30:07" },
        { "1e308", "2562047788015215:30:07" },
        { "inf", "--:--" },
        { "-5", "--:--" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eta);
        fakeYtDlp(QStringLiteral("echo '[velt-progress] 1 2 NA 1 %1'\n").arg(QLatin1String(c.eta)));
        run(download());
        EXPECT_EQ(
            record.OutputText, QByteArray("[download]  50.0% of 2.00B at 1.00B/s ETA ") + c.shown + QByteArray("\r\n"));
    }
}

// A flood on standard error keeps only its end, within the downloader and in what it hands on.
TEST_F(VeltDownloader, ErrorOutputKeepsItsLast64KiB)
{
    constexpr qsizetype Tail = 64 * 1024;
    const struct {
        const char* name;
        QString ytDlp;
        QByteArray ending;
    } cases[] = {
        { "a failure after a flood",
            QStringLiteral("head -c 50000000 /dev/zero | tr '\\000' e >&2\necho 'last words' >&2\nexit 1\n"),
            "eeeelast words\nERROR: yt-dlp ended with code 1\n" },
        { "its error before a flood",
            QStringLiteral("echo 'ERROR: early' >&2\nhead -c 50000000 /dev/zero | tr '\\000' e >&2\nexit 1\n"),
            "eeee"
            "ERROR: yt-dlp ended with code 1\n" },
        { "a flood of warnings with success", QStringLiteral("head -c 50000000 /dev/zero | tr '\\000' w >&2\n"),
            "wwww" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakeYtDlp(c.ytDlp);
        run(download());
        EXPECT_LE(record.ErrorText.size(), Tail + 64);
        EXPECT_GE(record.ErrorText.size(), Tail);
        EXPECT_TRUE(record.ErrorText.endsWith(c.ending)) << record.ErrorText.right(80).constData();
    }
}

// The downloader's own peak memory through a flood of error output stays far below the flood; the stand-in
// reads it from its parent, the downloader, once the flood is through.
TEST_F(VeltDownloader, AFloodOfErrorOutputCostsTheDownloaderNoMemory)
{
    constexpr long AllowedKiB = 40 * 1024;
    fakeYtDlp(QStringLiteral("head -c 100000000 /dev/zero | tr '\\000' e >&2\n"
                             "grep VmHWM /proc/$PPID/status > '%1'\nexit 1\n")
                  .arg(file("peak")));
#ifdef __SANITIZE_ADDRESS__
    // The address sanitizer holds freed blocks back (256 MiB by default) to catch late uses; they would count
    // as the downloader's memory, so its hold-back is kept well below the allowance.
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    run(download(), { QStringLiteral("ASAN_OPTIONS=%1:quarantine_size_mb=8").arg(QString::fromUtf8(sanitizer)) });
#else
    run(download());
#endif
    const QList<QByteArray> peak = read("peak").simplified().split(' ');
    ASSERT_EQ(peak.size(), 3) << read("peak").constData();
    EXPECT_LT(peak[1].toLong(), AllowedKiB) << "KiB";
}

// yt-dlp that stops talking is given up after the silence limit (shortened here), whatever it said before.
TEST_F(VeltDownloader, ASilentYtDlpEndsTheDownloadAsFailed)
{
    const struct {
        const char* name;
        QString ytDlp;
        QByteArray output;
    } cases[] = {
        { "silent from the start", QStringLiteral("exec sleep 120\n"), {} },
        { "silent after progress", QStringLiteral("echo '[velt-progress] 1 2 NA 1 3'\nexec sleep 120\n"),
            "[download]  50.0% of 2.00B at 1.00B/s ETA 00:03\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakeYtDlp(c.ytDlp);
        // Long enough for the stand-in to start and say its line on a loaded machine.
        run(download(), { QStringLiteral("VELT_DOWNLOADER_SILENCE_MS=%1").arg(TestSupport::scaledTimeout(1500)) });
        EXPECT_EQ(record.OutputText, c.output);
        EXPECT_EQ(record.ErrorText, QByteArray("ERROR: yt-dlp gave no output for too long\n"));
    }
}

// The program killed in the middle of a download: the downloader and its yt-dlp end with it instead of
// downloading on for nobody.
TEST_F(VeltDownloader, AKilledProgramTakesTheDownloaderAndYtDlpAlong)
{
    const QString never = file("never");
    ASSERT_EQ(::mkfifo(QFile::encodeName(never).constData(), S_IRUSR | S_IWUSR), 0);
    // Opening a FIFO that nobody writes blocks in the stand-in itself, which keeps the folder in its name.
    fakeYtDlp(QStringLiteral(": > '%1'\nread line < '%2'\n").arg(file("started"), never));
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), folder.path());
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(VELT_PROCESS_HOST),
        QStringList { TestSupport::programFolder() + QStringLiteral("velt-downloader") } + download());
    ASSERT_TRUE(host.waitForStarted(TestSupport::hangTimeout()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return QFile::exists(file("started")); })) << "the downloader never started";
    // The host, the downloader and yt-dlp.
    ASSERT_EQ(TestSupport::processesNaming(downloads()).size(), 3);

    ::kill(pid_t(host.processId()), SIGKILL);
    ASSERT_TRUE(host.waitForFinished(TestSupport::hangTimeout()));
    EXPECT_TRUE(TestSupport::waitFor([&] { return TestSupport::processesNaming(downloads()).isEmpty(); }))
        << "still running: " << TestSupport::processesNaming(downloads());
}
