#include "online/HttpDownload.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A value of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when not found.
qint64 statusKiB(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(name) + ':'))
            return line.mid(qsizetype(std::strlen(name)) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a new peak of resident memory at the present size; false where the system does not offer it.
bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

class HttpDownloadTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QString url(const char* path) const { return QString::fromUtf8(server.address() + path); }
    QStringList folderEntries() const { return QDir(folder.path()).entryList(QDir::Files); }

    QTemporaryDir folder;
    ScriptedHttpServer server;
    THttpDownload download;
};

} // namespace

TEST_F(HttpDownloadTest, AnAnnouncedLengthGivesThePercentOfTheBytesReceived)
{
    server.serveRaw("/more", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n" + QByteArray(250, 'm'));
    QList<int> percents;
    download.ProgressEvent = [&](int percent, double) { percents.append(percent); };
    ASSERT_TRUE(download.Initialize());
    ASSERT_TRUE(download.Download(url("/more"), file("more.bin")));
    EXPECT_EQ(download.ContentLength, 100);
    EXPECT_EQ(download.Received, 250);
    EXPECT_EQ(download.Percent, 250);
    EXPECT_EQ(readAll(file("more.bin")).size(), 250);
    // The receive that finds the connection closed reports once more with the same total.
    ASSERT_GE(percents.size(), 2);
    EXPECT_EQ(percents.last(), 250);
    EXPECT_EQ(percents[percents.size() - 2], 250);
}

// Header names hold in any letter case: a length written in lower case is the length.
TEST_F(HttpDownloadTest, ALengthUnderAnotherCapitalisationIsTheLength)
{
    server.serveRaw("/lower", "HTTP/1.0 200 OK\r\ncontent-length: 600\r\n\r\n" + QByteArray(600, 'l'));
    ASSERT_TRUE(download.Download(url("/lower"), file("lower.bin")));
    EXPECT_EQ(download.ContentLength, 600);
    EXPECT_EQ(download.Percent, 100);
    EXPECT_EQ(download.Received, 600);
}

TEST_F(HttpDownloadTest, AnEmptyBodyWithStatus200GivesAnEmptyFile)
{
    server.serveFile("/empty", QByteArray());
    ASSERT_TRUE(download.Download(url("/empty"), file("empty.bin")));
    EXPECT_EQ(readAll(file("empty.bin")), QByteArray());
}

// A failure of any kind leaves an earlier file as it was and no temporary file beside it.
TEST_F(HttpDownloadTest, FailuresKeepTheEarlierFile)
{
    server.serveFile("/missing", "gone", {}, 404);
    server.serveRaw("/early", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n" + QByteArray(40, 'e'));
    server.serveRaw("/early-lower", "HTTP/1.0 200 OK\r\ncontent-length: 100\r\n\r\n" + QByteArray(40, 'e'));
    server.serveSilence("/silent");
    download.Request->Timeouts.Silence = std::chrono::milliseconds(300);
    for (const char* path : { "/missing", "/early", "/early-lower", "/silent" }) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(writeFile(file("kept.plist"), "earlier"));
        EXPECT_FALSE(download.Download(url(path), file("kept.plist")));
        EXPECT_EQ(readAll(file("kept.plist")), QByteArray("earlier"));
        EXPECT_EQ(folderEntries(), QStringList { QStringLiteral("kept.plist") });
    }
}

// A body without a length goes to the file as it arrives: the peak memory grows by a small part of it.
TEST_F(HttpDownloadTest, AHugeBodyWithoutALengthIsWrittenWithBoundedMemory)
{
    constexpr qint64 BodyBytes = 192 * 1024 * 1024;
    constexpr qint64 AllowedGrowthKiB = 32 * 1024;
    server.serveGenerated("/huge", "HTTP/1.0 200 OK\r\nServer: s\r\n\r\n", BodyBytes);
    download.Request->Timeouts.Exchange = std::chrono::minutes(10);
    download.MostBytes = BodyBytes;
    if (!resetPeakMemory())
        GTEST_SKIP() << "the system cannot reset the peak of resident memory";
    const qint64 before = statusKiB("VmRSS");
    ASSERT_TRUE(download.Download(url("/huge"), file("huge.bin")));
    const qint64 peak = statusKiB("VmHWM");
    ASSERT_GT(before, 0);
    EXPECT_LT(peak - before, AllowedGrowthKiB);
    EXPECT_EQ(QFileInfo(file("huge.bin")).size(), BodyBytes);
    EXPECT_EQ(download.Received, double(BodyBytes));
}

// The update description is a few lines: an endless body ends at the bound as a failure, whether a length
// was announced or not, and leaves no file. A body of exactly the bound is whole.
TEST_F(HttpDownloadTest, ABodyEndsAtItsBoundAsAFailureWithNoFileLeft)
{
    constexpr qint64 Bound = 64 * 1024;
    constexpr qint64 Endless = qint64(4) * 1024 * 1024 * 1024;
    ASSERT_EQ(download.MostBytes, Bound);
    server.serveGenerated("/endless", "HTTP/1.0 200 OK\r\n\r\n", Endless);
    server.serveGenerated("/announced", "HTTP/1.0 200 OK\r\nContent-Length: 4294967296\r\n\r\n", Endless);
    server.serveGenerated("/one-over", "HTTP/1.0 200 OK\r\nContent-Length: 65537\r\n\r\n", Bound + 1);
    for (const char* path : { "/endless", "/announced", "/one-over" }) {
        SCOPED_TRACE(path);
        const TestSupport::Watchdog watchdog("a download over its bound");
        EXPECT_FALSE(download.Download(url(path), file("upgrade.plist")));
        EXPECT_LE(download.Received, double(Bound + 4096));
        EXPECT_EQ(folderEntries(), QStringList());
    }
    server.serveGenerated("/whole", "HTTP/1.0 200 OK\r\n\r\n", Bound);
    ASSERT_TRUE(download.Download(url("/whole"), file("upgrade.plist")));
    EXPECT_EQ(QFileInfo(file("upgrade.plist")).size(), Bound);
}

TEST_F(HttpDownloadTest, AFileThatCannotBeWrittenAnswersFalse)
{
    server.serveFile("/ok", "body");
    EXPECT_FALSE(download.Download(url("/ok"), file("no-such-folder/ok.bin")));
}

TEST(HttpDownloadTls, AVerifiedServerAnswersAndAnUntrustedOneGivesNothing)
{
    QTemporaryDir folder;
    const TestCertificate certificate(folder.path());
    ASSERT_TRUE(certificate.valid);
    ScriptedHttpServer server(certificate);
    server.serveFile("/secure", "over tls");
    const QString url = QString::fromUtf8(server.address() + "/secure");
    const QString target = folder.filePath(QStringLiteral("secure.bin"));

    const QByteArray saved = qgetenv("SSL_CERT_FILE");
    qputenv("SSL_CERT_FILE", QFile::encodeName(certificate.certFile));
    THttpDownload trusted;
    EXPECT_TRUE(trusted.Download(url, target));
    EXPECT_EQ(readAll(target), QByteArray("over tls"));

    const QString empty = folder.filePath(QStringLiteral("none.pem"));
    ASSERT_TRUE(writeFile(empty, QByteArray()));
    qputenv("SSL_CERT_FILE", QFile::encodeName(empty));
    Request request;
    RequestReply reply;
    EXPECT_EQ(request.FetchUrl(false, url.toStdString(), "", reply), 0);
    EXPECT_EQ(server.requestCount("/secure"), 1);
    if (saved.isNull())
        qunsetenv("SSL_CERT_FILE");
    else
        qputenv("SSL_CERT_FILE", saved);
}
