#include "download/DownloadApi.h"

#include <QFile>
#include <QString>

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr long ConnectTimeoutSeconds = 10;
constexpr long TransferTimeoutSeconds = 60;
constexpr long MaxRedirects = 5;
constexpr long StatusOk = 200;

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// A file made exclusively beside the destination; removed unless it was renamed into place.
class PartFile {
public:
    explicit PartFile(const QByteArray& destination)
        : m_path(destination + ".part-XXXXXX")
    {
        const int fd = mkstemp(m_path.data());
        m_file = fd < 0 ? nullptr : fdopen(fd, "wb");
        if (fd >= 0 && !m_file)
            ::close(fd);
    }
    ~PartFile()
    {
        if (m_file)
            std::fclose(m_file);
        if (!m_kept)
            ::unlink(m_path.constData());
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    FILE* file() const { return m_file; }
    bool keepAs(const QByteArray& destination)
    {
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        m_kept = closed && ::rename(m_path.constData(), destination.constData()) == 0;
        return m_kept;
    }

private:
    QByteArray m_path;
    FILE* m_file = nullptr;
    bool m_kept = false;
};

// The body's file and how much of its limit is left.
struct Body {
    FILE* file = nullptr;
    curl_off_t room = 0;
    bool over = false;
};

// Taking less than was handed ends the transfer: at a failed write, and at the limit.
size_t writeBody(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<Body*>(target);
    const size_t bytes = size * count;
    if (curl_off_t(bytes) > body->room) {
        body->over = true;
        return 0;
    }
    body->room -= curl_off_t(bytes);
    return std::fwrite(data, 1, bytes, body->file);
}

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

int32_t HttpDownload(const char* address, const char16_t* destination, int32_t limit)
{
    if (!address || !*address || !destination || !*destination)
        return DOWNLOAD_BAD_ARGUMENTS;
    const QByteArray target = QFile::encodeName(QString::fromUtf16(destination));
    PartFile part(target);
    if (!part.file())
        return DOWNLOAD_NO_FILE;

    initialiseOnce();
    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl)
        return DOWNLOAD_TRANSFER_FAILED;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, TransferTimeoutSeconds);
    // Time-outs without signals: the module runs on the program's worker threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    Body body { part.file(), curl_off_t(limit > 0 ? limit : DOWNLOAD_DEFAULT_LIMIT), false };
    // An announced length over the limit fails before the body; one not announced ends at the limit.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, body.room);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    if (const CURLcode code = curl_easy_perform(handle); code != CURLE_OK)
        return code == CURLE_FILESIZE_EXCEEDED || body.over ? DOWNLOAD_TOO_LARGE : DOWNLOAD_TRANSFER_FAILED;
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status != StatusOk)
        return DOWNLOAD_BAD_STATUS;
    return part.keepAs(target) ? DOWNLOAD_OK : DOWNLOAD_NO_FILE;
}
