#include "online/Request.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

RequestReply replyWithHeader(const std::string& header)
{
    RequestReply reply;
    reply.Header.AppendBytes(header.data(), header.size());
    return reply;
}

} // namespace

TEST(Request, SplitUrlFindsSchemeHostPortAndPath)
{
    const struct {
        const char* url;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        { "http://example/x", "HTTP", "EXAMPLE", 80, "/x" },
        { "http://example:8080/x?a=B", "HTTP", "EXAMPLE", 8080, "/x?a=B" },
        { "http://example", "HTTP", "EXAMPLE", 80, "" },
        { "example/x", "HTTP", "EXAMPLE", 80, "/x" },
        { "example:8080/x", "EXAMPLE", "8080", 80, "/x" },
        { "ftp://files.example/a", "FTP", "FILES.EXAMPLE", 80, "/a" },
        { "http:/single/x", "HTTP", "", 80, "/single/x" },
        { "https://Host-1.example:x/p", "HTTPS", "HOST-1.EXAMPLE", 0, "/p" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        UrlParts parts;
        EXPECT_TRUE(Request::SplitUrl(c.url, parts));
        EXPECT_EQ(parts.Scheme, c.scheme);
        EXPECT_EQ(parts.Host, c.host);
        EXPECT_EQ(parts.Port, c.port);
        EXPECT_EQ(parts.Path, c.path);
    }
}

TEST(Request, SplitUrlRefusesOverLongPartsInsteadOfCuttingThem)
{
    UrlParts parts;
    EXPECT_TRUE(Request::SplitUrl("http://h/" + std::string(1022, 'p'), parts));
    EXPECT_FALSE(Request::SplitUrl("http://h/" + std::string(1023, 'p'), parts));
    EXPECT_TRUE(Request::SplitUrl("http://" + std::string(255, 'h') + "/", parts));
    EXPECT_FALSE(Request::SplitUrl("http://" + std::string(256, 'h') + "/", parts));
    EXPECT_FALSE(Request::SplitUrl(std::string(20, 's') + "://h/", parts));
}

TEST(Request, StatusCodeComesFromAWellFormedFirstLineOnly)
{
    const struct {
        std::string header;
        int code;
    } cases[] = {
        { "HTTP/1.1 200 OK\r\n\r\n", 200 },
        { "HTTP/1.0 404 Not Found\nServer: x\n\n", 404 },
        { "HTTP/1.1 200\r\n\r\n", 0 },
        { "HTTP/1.1 2o0 OK\r\n\r\n", 0 },
        { "HTTP/1.1  OK\r\n\r\n", 0 },
        { "HTTP/1.1 200 " + std::string(115, 'x') + "\r\n", 0 },
        { "HTTP/1.1 200 " + std::string(114, 'x') + "\r\n", 200 },
        { "HTTP/1.1 200 OK", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(Request::ParseStatusCode(replyWithHeader(c.header)), c.code);
    }
    EXPECT_EQ(Request::ParseStatusCode(RequestReply()), 0);
}

// Names in any letter case are one name; its last line gives the value.
TEST(Request, ParseReplyTakesNamesInAnyCaseAndTheValueTwoPlacesAfterTheColon)
{
    const auto values = Request::ParseReply("HTTP/1.1 200 OK\r\nContent-Length: 12\r\ncontent-length: 99\r\n"
                                            "X-Empty:\r\nX-Odd:value\r\nX-Twice: 1\r\nX-TWICE: 2\r\n\r\n");
    EXPECT_EQ(values.at("Content-Length"), "99");
    EXPECT_EQ(values.at("content-length"), "99");
    EXPECT_EQ(values.at("CONTENT-LENGTH"), "99");
    EXPECT_EQ(values.at("X-Empty"), "");
    EXPECT_EQ(values.at("X-Odd"), "alue");
    EXPECT_EQ(values.at("x-twice"), "2");
    EXPECT_EQ(values.size(), 4u);
}

TEST(Request, ParseReplyEndsALineAtAnyLineEnd)
{
    const struct {
        const char* name;
        const char* header;
    } cases[] = {
        { "CR LF", "HTTP/1.0 200 OK\r\nContent-Length: 7\r\nServer: s\r\n\r\n" },
        { "bare LF", "HTTP/1.0 200 OK\nContent-Length: 7\nServer: s\n\n" },
        { "bare CR", "HTTP/1.0 200 OK\rContent-Length: 7\rServer: s\r\r" },
        { "mixed", "HTTP/1.0 200 OK\nContent-Length: 7\r\nServer: s\r\n\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto values = Request::ParseReply(c.header);
        EXPECT_EQ(values.size(), 2u);
        EXPECT_EQ(values.count("Content-Length") ? values.at("Content-Length") : "<absent>", "7");
        EXPECT_EQ(values.count("Server") ? values.at("Server") : "<absent>", "s");
    }
}

TEST(Request, AGetSendsItsPiecesInOrderWithTheUpperCaseHost)
{
    ScriptedHttpServer server;
    server.serveFile("/Path?q=A", "hello");
    Request request;
    RequestReply reply;
    const std::string url = server.address().replace("127.0.0.1", "localhost").toStdString() + "/Path?q=A";
    ASSERT_EQ(request.FetchUrl(false, url, "ignored", reply), 200);
    EXPECT_EQ(std::string(reply.Body.Data()), "hello");
    EXPECT_EQ(reply.BodyLength, 5);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0],
        QByteArray("GET /Path?q=A HTTP/1.0\r\n"
                   "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/vnd.ms-excel, "
                   "application/msword, application/vnd.ms-powerpoint, */*\r\n"
                   "Accept-Language: en-us\r\n"
                   "Accept-Encoding: identity\r\n"
                   "User-Agent: Qelvo/4.0\r\n"
                   "Host: LOCALHOST\r\n"
                   "\r\n"));
}

TEST(Request, APostSendsLengthBeforeHostAndTheFormTypeAfterIt)
{
    ScriptedHttpServer server;
    Request request;
    RequestReply reply;
    EXPECT_EQ(request.FetchUrl(true, server.address().toStdString(), "a=1&b=2", reply), 404);
    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray sent = server.requests()[0];
    EXPECT_TRUE(sent.startsWith("POST / HTTP/1.0\r\n"));
    EXPECT_TRUE(sent.contains("User-Agent: Qelvo/4.0\r\nContent-Length: 7\r\nHost: 127.0.0.1\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\n\r\n"));
}

TEST(Request, UnsupportedSchemesAndUnreachableServersFailWithoutAReply)
{
    RefusingPort refusing;
    for (const std::string& url : { std::string("ftp://127.0.0.1/x"), std::string("127.0.0.1:8080/x"),
             refusing.address().toStdString() + "/x", std::string("http://no-such-host.invalid/x") }) {
        SCOPED_TRACE(url);
        Request request;
        RequestReply reply;
        EXPECT_EQ(request.FetchUrl(false, url, "", reply), 0);
        EXPECT_TRUE(reply.Header.IsNull());
    }
}

TEST(Request, AnOverLongHeaderAnEarlyCloseAndASilentServerFail)
{
    ScriptedHttpServer server;
    server.serveRaw("/long", "HTTP/1.0 200 OK\r\nX-Pad: " + QByteArray(70000, 'p') + "\r\n\r\nbody");
    server.serveRaw("/short", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n" + QByteArray(50, 'b'));
    server.serveRaw("/cut", "HTTP/1.0 200 OK\r\nContent-Length: 1\r\n");
    server.serveSilence("/silent");
    for (const char* path : { "/long", "/short", "/cut", "/silent" }) {
        SCOPED_TRACE(path);
        Request request;
        request.Timeouts.Silence = std::chrono::milliseconds(300);
        RequestReply reply;
        // A fetch that never gives up is the fault: the watchdog ends it with a message, not the suite's deadline.
        const TestSupport::Watchdog watchdog("a fetch that should fail");
        EXPECT_EQ(request.FetchUrl(false, server.address().toStdString() + path, "", reply), 0);
    }
}

// Replies that must not pass for complete: a body shorter than announced however the header is written,
// and a body kept in memory beyond its limit.
TEST(Request, HostileRepliesFailAndWellFormedOnesPass)
{
    const QByteArray zeroBeforeLength
        = QByteArray("HTTP/1.0 200 OK\r\nX-A: a") + '\0' + QByteArray("b\r\nContent-Length: 100\r\n\r\n");
    const struct {
        const char* path;
        QByteArray header;
        qint64 bodyBytes;
        int status;
    } cases[] = {
        { "/bare-lf-short", "HTTP/1.0 200 OK\nContent-Length: 100\n\n", 50, 0 },
        { "/bare-lf-whole", "HTTP/1.0 200 OK\nContent-Length: 100\n\n", 100, 200 },
        { "/bare-cr-short", "HTTP/1.0 200 OK\rContent-Length: 100\r\n\r\n", 50, 0 },
        { "/lower-case-length-short", "HTTP/1.0 200 OK\r\ncontent-length: 100\r\n\r\n", 50, 0 },
        { "/upper-case-length-short", "HTTP/1.0 200 OK\r\nCONTENT-LENGTH: 100\r\n\r\n", 50, 0 },
        { "/zero-before-length-short", zeroBeforeLength, 50, 0 },
        { "/zero-before-length-whole", zeroBeforeLength, 100, 0 },
        { "/no-length-at-limit", "HTTP/1.0 200 OK\r\n\r\n", qint64(Request::BodyLimit), 200 },
        { "/no-length-over-limit", "HTTP/1.0 200 OK\r\n\r\n", qint64(Request::BodyLimit) + 1, 0 },
    };
    ScriptedHttpServer server;
    for (const auto& c : cases)
        server.serveGenerated(c.path, c.header, c.bodyBytes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Request request;
        RequestReply reply;
        EXPECT_EQ(request.FetchUrl(false, server.address().toStdString() + c.path, "", reply), c.status);
        if (c.status == 200) {
            EXPECT_EQ(reply.BodyLength, c.bodyBytes);
        }
    }
}

TEST(Request, ABodySinkTakesTheBodyInsteadOfTheReply)
{
    ScriptedHttpServer server;
    server.serveGenerated("/sunk", "HTTP/1.0 200 OK\r\n\r\n", qint64(Request::BodyLimit) + 4096);
    server.serveGenerated("/refused", "HTTP/1.0 200 OK\r\n\r\n", 4096);
    Request request;
    qint64 sunk = 0;
    request.BodySink = [&](const RequestReply& reply, const char*, size_t count) {
        EXPECT_EQ(Request::ParseStatusCode(reply), 200);
        sunk += qint64(count);
        return true;
    };
    RequestReply reply;
    EXPECT_EQ(request.FetchUrl(false, server.address().toStdString() + "/sunk", "", reply), 200);
    EXPECT_EQ(sunk, qint64(Request::BodyLimit) + 4096);
    EXPECT_EQ(reply.BodyLength, sunk);
    EXPECT_TRUE(reply.Body.IsNull());

    request.BodySink = [](const RequestReply&, const char*, size_t) { return false; };
    EXPECT_EQ(request.FetchUrl(false, server.address().toStdString() + "/refused", "", reply), 0);
}

TEST(Request, TheWholeExchangeHasATimeLimit)
{
    ScriptedHttpServer server;
    server.serveFile("/slow", QByteArray(4000, 's'), {}, 200, 1000);
    Request request;
    request.Timeouts.Exchange = std::chrono::milliseconds(500);
    RequestReply reply;
    EXPECT_EQ(request.FetchUrl(false, server.address().toStdString() + "/slow", "", reply), 0);
}
