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
    Request->BodySink = [&file](const RequestReply& reply, const char* bytes, size_t count) {
        if (::Request::ParseStatusCode(reply) != StatusOk || (!file.isOpen() && !file.open(QIODevice::WriteOnly)))
            return false;
        return file.write(bytes, qint64(count)) == qint64(count);
    };
    RequestReply reply;
    const int status = Request->FetchUrl(false, url.toStdString(), std::string(), reply);
    Request->BodySink = nullptr;
    if (status != StatusOk)
        return false;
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
    if (length != 0)
        self->Percent = int(uint64_t(unsigned(received)) * 100u / uint64_t(unsigned(length)));
    if (self->ProgressEvent)
        self->ProgressEvent(self->Percent, self->Received);
}

void THttpDownload::OnDone(void*, int) { }
