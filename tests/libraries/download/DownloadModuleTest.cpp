/*
 * Drives the download module's exported function against servers on the loopback interface and
 * compares three things: the result code, the destination's content and the list of files left in
 * a temporary folder. A test first sets up the answers of its server, then asks for them by
 * address. The file list matters as much as the code, because a failed download must neither
 * damage an existing destination nor leave a partial file behind.
 */
#include "download/DownloadApi.h"
#include "platform/ModuleLoader.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DownloadModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_module = ModuleLoader::load(TestSupport::programFolder() + QStringLiteral("download.so"));
        m_download = ModuleLoader::symbolAs<HttpDownloadFunction>(m_module, "HttpDownload");
        ASSERT_NE(m_download, nullptr);
    }
    void TearDown() override { ModuleLoader::free(m_module); }

    // A limit of 0 leaves the bound to the module, which then applies DOWNLOAD_DEFAULT_LIMIT, as
    // the last test shows.
    int32_t download(const QByteArray& address, const QString& name = QStringLiteral("file.bin"), int32_t limit = 0)
    {
        // Held in a local so that its UTF-16 buffer stays valid for the whole call.
        const QString destination = m_folder.filePath(name);
        return m_download(address.constData(), reinterpret_cast<const char16_t*>(destination.utf16()), limit);
    }
    // The placeholder tells a missing file from one with an empty body.
    QByteArray content(const QString& name = QStringLiteral("file.bin")) const
    {
        QFile file(m_folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Hidden files are included so that a temporary file under a dotted name would be noticed.
    // QDir sorts by name by default, and the expected lists rely on that order.
    QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }
    void removeFile(const QString& name = QStringLiteral("file.bin")) const { QFile::remove(m_folder.filePath(name)); }

    // Built with the fixture for each test, so a path served in one test is unknown in the next.
    LoopbackHttpServer m_server;

private:
    QTemporaryDir m_folder;
    void* m_module = nullptr;
    HttpDownloadFunction m_download = nullptr;
};

} // namespace

TEST_F(DownloadModule, WritesTheBodyOfAnAnswerWithStatus200)
{
    m_server.serve("/a", "the body");
    EXPECT_EQ(download(m_server.address() + "/a"), DOWNLOAD_OK);
    EXPECT_EQ(content(), "the body");
    // An empty body is a success too and still has to create the file.
    m_server.serve("/empty", "");
    EXPECT_EQ(download(m_server.address() + "/empty", QStringLiteral("empty")), DOWNLOAD_OK);
    EXPECT_EQ(content(QStringLiteral("empty")), "");
    EXPECT_EQ(files(), (QStringList { "empty", "file.bin" }));
}

TEST_F(DownloadModule, OtherAnswersLeaveTheDestinationAsItWas)
{
    m_server.serve("/a", "first");
    // Fatal on failure, since the rows below compare against this first content.
    ASSERT_EQ(download(m_server.address() + "/a"), DOWNLOAD_OK);
    // The redirect leads to a path that is not served, so neither the answer nor its target has
    // status 200.
    m_server.serve("/moved", "", 301, "/missing");
    m_server.serve("/error", "server error", 500);
    // The codes separate how far a request got: a server answered but not with 200, no transfer
    // took place because of the scheme or a refused connection, or the address was empty to begin
    // with.
    const struct {
        QByteArray address;
        int32_t result;
    } cases[] = {
        { m_server.address() + "/missing", DOWNLOAD_BAD_STATUS },
        { m_server.address() + "/moved", DOWNLOAD_BAD_STATUS },
        { m_server.address() + "/error", DOWNLOAD_BAD_STATUS },
        { "file:///etc/hostname", DOWNLOAD_TRANSFER_FAILED },
        { "ftp://127.0.0.1/a", DOWNLOAD_TRANSFER_FAILED },
        { RefusingPort().address() + "/a", DOWNLOAD_TRANSFER_FAILED },
        { "", DOWNLOAD_BAD_ARGUMENTS },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(download(c.address), c.result);
        EXPECT_EQ(content(), "first");
        EXPECT_EQ(files(), QStringList { "file.bin" });
    }
}

TEST_F(DownloadModule, FollowsAtMostFiveRedirectsOverHttpOnly)
{
    m_server.serve("/end", "arrived");
    // Each /hopN leads to the next one, and /hop6 leads to /end.
    for (int i = 0; i < 6; ++i)
        m_server.serve("/hop" + QByteArray::number(i), "", 302, "/hop" + QByteArray::number(i + 1));
    m_server.serve("/hop6", "", 302, "/end");
    m_server.serve("/to-file", "", 302, "file:///etc/hostname");

    // From /hop2 the redirects are 2 to 3, 3 to 4, 4 to 5, 5 to 6 and 6 to /end, which is five.
    // Starting at /hop1 adds a sixth.
    EXPECT_EQ(download(m_server.address() + "/hop2", QStringLiteral("five")), DOWNLOAD_OK);
    EXPECT_EQ(content(QStringLiteral("five")), "arrived");
    EXPECT_EQ(download(m_server.address() + "/hop1", QStringLiteral("six")), DOWNLOAD_TRANSFER_FAILED);
    EXPECT_EQ(download(m_server.address() + "/to-file", QStringLiteral("file")), DOWNLOAD_TRANSFER_FAILED);
    // The two failures had destinations that did not exist before, and neither may have been
    // created.
    EXPECT_EQ(files(), QStringList { "five" });
}

// Every body is bounded: an endless one ends at the limit as a failure, announced or not, and leaves no file;
// a body of exactly the limit is whole. Without a limit of the caller's, a picture of a few megabytes fits.
TEST_F(DownloadModule, ABodyEndsAtItsLimitAsAFailureWithNoFileLeft)
{
    constexpr int32_t Limit = 64 * 1024;
    // 4 GiB is 4294967296, the length announced below. It is 2 to the power 32, so a length cut to
    // 32 bits would read as 0 and seem to fit.
    constexpr qint64 Endless = qint64(4) * 1024 * 1024 * 1024;
    ScriptedHttpServer server;
    // Without a Content-Length, an HTTP/1.0 body ends when the connection closes, so the limit can
    // only be applied while data arrives.
    server.serveGenerated("/endless", "HTTP/1.0 200 OK\r\n\r\n", Endless);
    server.serveGenerated("/announced", "HTTP/1.0 200 OK\r\nContent-Length: 4294967296\r\n\r\n", Endless);
    server.serveGenerated("/whole", "HTTP/1.0 200 OK\r\n\r\n", Limit);
    server.serveGenerated("/picture", "HTTP/1.0 200 OK\r\n\r\n", DOWNLOAD_DEFAULT_LIMIT);
    // Widened before the addition, so the sum cannot overflow 32 bits whatever the default limit
    // is.
    server.serveGenerated("/over-default", "HTTP/1.0 200 OK\r\n\r\n", qint64(DOWNLOAD_DEFAULT_LIMIT) + 1);
    const struct {
        const char* path;
        int32_t limit;
        int32_t result;
    } cases[] = {
        { "/endless", Limit, DOWNLOAD_TOO_LARGE },
        { "/announced", Limit, DOWNLOAD_TOO_LARGE },
        { "/endless", 0, DOWNLOAD_TOO_LARGE },
        { "/over-default", 0, DOWNLOAD_TOO_LARGE },
        { "/whole", Limit, DOWNLOAD_OK },
        { "/picture", 0, DOWNLOAD_OK },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
        const TestSupport::Watchdog watchdog("a download over its limit");
        EXPECT_EQ(download(server.address() + c.path, QStringLiteral("file.bin"), c.limit), c.result);
        EXPECT_EQ(files(), c.result == DOWNLOAD_OK ? QStringList { "file.bin" } : QStringList());
        // Every case uses the same name, so a file left from a success would spoil the next case's
        // expectation of an empty folder.
        removeFile();
    }
}
