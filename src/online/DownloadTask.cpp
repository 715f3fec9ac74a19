#include "online/DownloadTask.h"

FileItem::~FileItem() = default;

TDownloadTask::TDownloadTask() = default;
TDownloadTask::~TDownloadTask() = default;

TDownloadProcess::~TDownloadProcess() = default;

void StartYoutubeDownload(TDownloadTask& task, const FileItem* format, const QString& folder)
{
    if (task.DownloaderPath.isEmpty() || task.Address.isEmpty() || !format || !task.Process)
        return;
    task.Folder = folder.endsWith(u'/') ? folder.chopped(1) : folder;
    task.Process->Start(task, *format);
}

void WaitProcess(TDownloadTask& task)
{
    if (task.Process)
        task.Process->Wait();
}

void KillProcess(TDownloadTask& task)
{
    if (task.Process)
        task.Process->Kill();
}

void FreeProcessThread(TDownloadTask& task)
{
    if (task.Process)
        task.Process->FreeThread();
}

QByteArray GetProcessOutput(const TDownloadTask& task)
{
    return task.Process ? task.Process->Output() : QByteArray();
}
