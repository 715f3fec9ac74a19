#pragma once

#include "online/HttpConnection.h"
#include "online/RequestReply.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The parts of a URL as Request::SplitUrl finds them.
struct UrlParts {
    std::string Scheme; // upper case; "HTTP" when the URL has no ":"
    std::string Host; // upper case, without the port
    int Port = 80;
    bool PortGiven = false;
    std::string Path; // case kept, query and fragment included; may be empty
};

// A blocking HTTP/1.0 client: one GET or form POST per exchange, one connection each, the body ending
// when the server closes. "HTTPS" runs TLS on the same socket. Every wait is bounded (Timeouts); a time-out,
// a header over 64 KiB or holding a zero byte, or a body shorter than its announced length fails the exchange.
// A body goes to BodySink as it arrives when one is set, so that its size never matters; otherwise it is kept
// in RequestReply::Body up to BodyLimit bytes, and a longer body fails the exchange.
class Request {
public:
    using LengthHook = void (*)(void* userData, long contentLength);
    using ProgressHook = void (*)(void* userData, int received, long contentLength);
    using DoneHook = void (*)(void* userData, int received);

    // Bound together by the owner; called on the caller's thread during an exchange.
    LengthHook OnLength = nullptr; // once, after the reply header
    ProgressHook OnProgress = nullptr; // after every receive of the body
    DoneHook OnDone = nullptr; // once, after a complete body
    void* UserData = nullptr;
    HttpTimeouts Timeouts;
    // Takes each received piece of the body instead of RequestReply::Body, which then stays null; the reply's
    // header is complete when it is called. Answering false fails the exchange at once.
    std::function<bool(const RequestReply& reply, const char* bytes, size_t count)> BodySink;

    static constexpr size_t BodyLimit = 16 * 1024 * 1024;

    Request() = default;
    virtual ~Request() = default;

    // One exchange: the reply's status code, 0 when the exchange failed or the status line holds no code.
    // The post data is sent only for a POST.
    int FetchUrl(bool post, const std::string& url, const std::string& postData, RequestReply& reply);
    // Exchanged = 0, Failed = 1.
    int PerformExchange(
        const std::string& url, const char* extraHeader, const char* body, long bodyLength, RequestReply& reply);

    // False when a part is longer than its field allows (scheme 19, host 255, path 1023 bytes).
    static bool SplitUrl(const std::string& url, UrlParts& parts);
    static bool IsHostChar(char c);
    // The first IPv4 address of the host in network byte order, 0 when the name does not resolve.
    static uint32_t ResolveHost(const std::string& host);
    // Header names are matched without regard to letter case, as HTTP has them.
    struct NameOrder {
        bool operator()(const std::string& left, const std::string& right) const;
    };
    using HeaderValues = std::map<std::string, std::string, NameOrder>;
    // Name → value of each header line, a later line of a name taking its place; the value starts two
    // characters after the colon. A line ends at CR, LF or CR LF.
    static HeaderValues ParseReply(const char* header);
    static int ParseStatusCode(const RequestReply& reply);

    static constexpr int Exchanged = 0;
    static constexpr int Failed = 1;
};
