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
    RequestReply reply;
    if (Request->FetchUrl(false, url.toStdString(), std::string(), reply) != StatusOk)
        return false;
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(reply.Body.Data(), reply.BodyLength) != reply.BodyLength)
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
