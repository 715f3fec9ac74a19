// The downloader program of the program folder, run through the runner with a stand-in yt-dlp.
#include "online/DownloadTask.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
