/*
 * Carries out one HTTP/1.0 GET or POST on a connection of its own. FetchUrl clears the reply, then
 * PerformExchange splits the URL, resolves the host, sends the request, reads the header and
 * passes the body to BodySink or into memory. The hooks run on the calling thread: OnLength after
 * the header, OnProgress after each accepted receive, OnDone only when the exchange succeeded. The
 * status is parsed from the stored header, so a sink can ask for it while the body is still
 * arriving.
 */
#include "online/Request.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// SplitUrl demands lengths strictly below these fields, so a host may have at most 255 characters.
constexpr size_t SchemeField = 20;
constexpr size_t HostField = 256;
constexpr size_t PathField = 1024;
constexpr size_t HeaderLimit = 64 * 1024;
constexpr size_t BodyChunk = 511;
constexpr size_t StatusLineLimit = 128;
constexpr int HttpsPort = 443;

const char* const FormContentType = "Content-Type: application/x-www-form-urlencoded\r\n";

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The request pieces in their order; the Host line carries the upper-case host without its port.
std::string requestText(const UrlParts& parts, const char* extraHeader, const char* body, long bodyLength)
{
    // The pointer decides the method, not the length: a body that is empty but not null still
    // makes a POST.
    std::string text = body ? "POST " : "GET ";
    text += parts.Path.empty() ? "/" : parts.Path;
    // Version 1.0 keeps the reply free of chunked coding and lets the closing connection mark the
    // end of the body, which the receive loop relies on.
    text += " HTTP/1.0\r\n";
    text += "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/vnd.ms-excel, "
            "application/msword, application/vnd.ms-powerpoint, */*\r\n";
    text += "Accept-Language: en-us\r\n";
    // Bodies are stored as received, so none may come compressed.
    text += "Accept-Encoding: identity\r\n";
    text += "User-Agent: Qelvo/4.0\r\n";
    if (bodyLength != 0)
        text += "Content-Length: " + std::to_string(bodyLength) + "\r\n";
    text += "Host: " + parts.Host + "\r\n";
    // The extra header must bring its own line end, or the empty line below would merely finish it
    // and the header would stay open.
    if (extraHeader && *extraHeader)
        text += extraHeader;
    text += "\r\n";
    return text;
}

// Reads the header one byte at a time up to its empty line. False when the connection ends or fails
// first, or the header outgrows its limit: a reply cut off inside its header is a truncated reply, and
// completing it with an empty body would let a download store an empty file as a success.
bool readHeader(HttpConnection& connection, ByteBuffer& header)
{
    header.Init();
    size_t lineLength = 0;
    for (;;) {
        char byte;
        // Single-byte reads stop exactly behind the empty line, leaving the first body byte for
        // the body loop.
        if (connection.Receive(&byte, 1) != 1 || header.Size() >= HeaderLimit)
            return false;
        header.PushByte(byte);
        if (byte == '\n') {
            // Carriage returns are not counted, so an empty line ends the header whether lines end
            // in CR LF or in a bare LF.
            if (lineLength == 0)
                return true;
            lineLength = 0;
        } else if (byte != '\r') {
            ++lineLength;
        }
    }
}

// A zero byte has no place in a header; taken as an end of text it would hide the lines behind it.
bool headerHoldsZero(const ByteBuffer& header)
{
    return std::memchr(header.Data(), 0, header.Size()) != nullptr;
}

// Keeps body bytes in memory; false once the body would outgrow its limit.
bool keepBody(ByteBuffer& body, const char* bytes, size_t count)
{
    if (body.Size() + count > Request::BodyLimit)
        return false;
    body.AppendBytes(bytes, count);
    return true;
}

// The hooks count in int; a longer body reports the largest count.
int clampedCount(long long count)
{
    return int(std::min<long long>(count, INT_MAX));
}

} // namespace

bool Request::IsHostChar(char c)
{
    // The colon belongs here so that a port stays with the host until SplitUrl cuts it off.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == ':';
}

bool Request::SplitUrl(const std::string& url, UrlParts& parts)
{
    parts = UrlParts();
    const std::string upperUrl = upper(url);
    size_t at = 0;
    // The first colon ends the scheme, so a URL that names a port needs its scheme written out.
    if (const size_t colon = upperUrl.find(':'); colon != std::string::npos) {
        parts.Scheme = upperUrl.substr(0, colon);
        at = colon + 1;
    } else {
        parts.Scheme = "HTTP";
    }
    if (upperUrl.compare(at, 2, "//") == 0)
        at += 2;
    size_t end = at;
    while (end < upperUrl.size() && IsHostChar(upperUrl[end]))
        ++end;
    std::string hostPart = upperUrl.substr(at, end - at);
    // Taken from the original text, because paths keep their letter case; upper-casing changes no
    // length, so the position fits both strings.
    parts.Path = url.substr(end);
    // For HOST:8080 the colon is at 4: the port is read from position 5, and the resize leaves
    // HOST.
    if (const size_t colon = hostPart.find(':'); colon != std::string::npos) {
        parts.Port = int(std::atol(hostPart.c_str() + colon + 1));
        parts.PortGiven = true;
        hostPart.resize(colon);
    }
    parts.Host = hostPart;
    return parts.Scheme.size() < SchemeField && parts.Host.size() < HostField && parts.Path.size() < PathField;
}

uint32_t Request::ResolveHost(const std::string& host)
{
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return 0;
    // The AF_INET hint makes this cast valid. The address stays in network byte order, as
    // HttpConnection::Open expects it, and is copied before the list is freed.
    const uint32_t address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return address;
}

bool Request::NameOrder::operator()(const std::string& left, const std::string& right) const
{
    // Names that differ only in letter case count as equal. The unsigned parameters keep tolower
    // defined for bytes above 127.
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
        [](unsigned char a, unsigned char b) { return std::tolower(a) < std::tolower(b); });
}

Request::HeaderValues Request::ParseReply(const char* header)
{
    HeaderValues values;
    if (!header)
        return values;
    const std::string text(header);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // The value starts two places behind the colon, past the customary space: in
        // "Content-Length: 42" the colon is at 14 and the value at 16. A line ending at its colon
        // gives an empty value, and a line without a colon, such as the status line, is skipped.
        if (const size_t colon = line.find(':'); colon != std::string::npos)
            values[line.substr(0, colon)] = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
        start = end + 1;
        // CR LF counts as one line end, so its second half is stepped over.
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return values;
}

int Request::ParseStatusCode(const RequestReply& reply)
{
    const char* header = reply.Header.Data();
    if (!header)
        return 0;
    const char* lineEnd = std::strchr(header, '\r');
    if (!lineEnd)
        lineEnd = std::strchr(header, '\n');
    if (!lineEnd)
        return 0;
    const std::string line(header, lineEnd);
    if (line.size() >= StatusLineLimit)
        return 0;
    const size_t first = line.find(' ');
    const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos)
        return 0;
    // In "HTTP/1.0 200 OK" the spaces are at 8 and 12, so three characters from 9 give "200". A
    // token with anything but digits yields 0.
    const std::string token = line.substr(first + 1, second - first - 1);
    if (!std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return int(std::atol(token.c_str()));
}

int Request::PerformExchange(
    const std::string& url, const char* extraHeader, const char* body, long bodyLength, RequestReply& reply)
{
    UrlParts parts;
    if (!SplitUrl(url, parts) || (parts.Scheme != "HTTP" && parts.Scheme != "HTTPS"))
        return Failed;
    const bool tls = parts.Scheme == "HTTPS";
    // Only a port missing from the URL is replaced; an HTTPS URL that names port 80 keeps it.
    if (tls && !parts.PortGiven)
        parts.Port = HttpsPort;
    HttpConnection connection(Timeouts);
    if (!connection.Open(ResolveHost(parts.Host), parts.Port, tls, lower(parts.Host)))
        return Failed;
    const std::string request = requestText(parts, extraHeader, body, bodyLength);
    if (!connection.SendAll(request.data(), request.size())
        || (body && bodyLength > 0 && !connection.SendAll(body, size_t(bodyLength))))
        return Failed;

    if (!readHeader(connection, reply.Header) || headerHoldsZero(reply.Header))
        return Failed;
    const auto values = ParseReply(reply.Header.Data());
    const auto announced = values.find("Content-Length");
    // A missing length becomes 0, which below means that none was announced.
    const long contentLength = announced == values.end() ? 0 : std::atol(announced->second.c_str());
    if (OnLength)
        OnLength(UserData, contentLength);

    // With a sink the body is not kept in the reply; only BodyLength tells its size.
    if (!BodySink)
        reply.Body.Init();
    long long received = 0;
    char chunk[BodyChunk + 1];
    for (;;) {
        const long count = connection.Receive(chunk, BodyChunk);
        if (count < 0)
            return Failed;
        if (count > 0) {
            const bool taken
                = BodySink ? BodySink(reply, chunk, size_t(count)) : keepBody(reply.Body, chunk, size_t(count));
            // A refused chunk ends the exchange before it is counted or reported.
            if (!taken)
                return Failed;
        }
        received += count;
        // Also runs for the closing receive of 0 bytes, so even an empty body reports progress
        // once.
        if (OnProgress)
            OnProgress(UserData, clampedCount(received), contentLength);
        if (count == 0)
            break;
    }
    reply.BodyLength = clampedCount(received);
    // If 1000 bytes were announced and the server closes after 600, the exchange fails. Without an
    // announced length the close is accepted as the end.
    if (contentLength > 0 && received < contentLength)
        return Failed;
    if (OnDone)
        OnDone(UserData, reply.BodyLength);
    return Exchanged;
}

int Request::FetchUrl(bool post, const std::string& url, const std::string& postData, RequestReply& reply)
{
    // Cleared first, so a failed fetch cannot leave the previous reply's header to be read as its
    // own.
    reply = RequestReply();
    const int result = post ? PerformExchange(url, FormContentType, postData.c_str(), long(postData.size()), reply)
                            : PerformExchange(url, nullptr, nullptr, 0, reply);
    // 0 stands for a failed exchange as well as for a status line that cannot be parsed.
    return result == Exchanged ? ParseStatusCode(reply) : 0;
}
