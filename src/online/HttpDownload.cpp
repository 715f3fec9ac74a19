/*
 * Fetches one URL with GET and turns the body into a file that appears only on success. Download
 * lends the request a sink for the length of one fetch, and the sink checks status and size before
 * each write. Meanwhile the static hooks, reached through UserData, keep the length, byte count
 * and percentage current.
 */
#include "online/HttpDownload.h"

#include <QSaveFile>

namespace {
constexpr int StatusOk = 200;
}

THttpDownload::THttpDownload()
    : Request(std::make_unique<::Request>())
{
    Request->UserData = this;
    Request->OnLength = &THttpDownload::OnLength;
    Request->OnProgress = &THttpDownload::OnProgress;
    Request->OnDone = &THttpDownload::OnDone;
}

THttpDownload::~THttpDownload() = default;

bool THttpDownload::Initialize()
{
    return true;
}

bool THttpDownload::Download(const QString& url, const QString& filePath)
{
    if (!Request)
        return false;
    // The body goes to the file as it arrives; only a reply with status 200 opens it.
    QSaveFile file(filePath);
    qint64 written = 0;
    Request->BodySink = [this, &file, &written](const RequestReply& reply, const char* bytes, size_t count) {
        // Counted before the test, so the chunk that crosses MostBytes is refused whole.
        written += qint64(count);
        if (::Request::ParseStatusCode(reply) != StatusOk || written > MostBytes
            || (!file.isOpen() && !file.open(QIODevice::WriteOnly)))
            return false;
        return file.write(bytes, qint64(count)) == qint64(count);
    };
    RequestReply reply;
    const int status = Request->FetchUrl(false, url.toStdString(), std::string(), reply);
    // The sink holds references to this call's locals and must not outlive them.
    Request->BodySink = nullptr;
    if (status != StatusOk)
        return false;
    // An empty body never reaches the sink, so the file is opened here and committed empty.
    if (!file.isOpen() && !file.open(QIODevice::WriteOnly))
        return false;
    return file.commit();
}

void THttpDownload::OnLength(void* download, long length)
{
    static_cast<THttpDownload*>(download)->ContentLength = int(length);
}

void THttpDownload::OnProgress(void* download, int received, long length)
{
    auto* self = static_cast<THttpDownload*>(download);
    self->Received = received;
    // The length counts in 32 bits, as the percent always has: an announced 4 GiB is no length, never a
    // division by zero.
    if (const uint64_t announced = unsigned(length); announced != 0)
        self->Percent = int(uint64_t(unsigned(received)) * 100u / announced);
    if (self->ProgressEvent)
        self->ProgressEvent(self->Percent, self->Received);
}

void THttpDownload::OnDone(void*, int) { }
