#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// Defined by the online-video downloader: its download record and its format entries.
struct TDownloadTask;
class FileItem;

// One downloadable format of an online video.
struct TOnlineVideoFormat {
    QString ContainerName; // extension of the downloaded file, e.g. "mp4"
    FileItem* Entry = nullptr; // the downloader's format entry; owned by the downloader's description
    double Size = 0; // bytes
    QByteArray Address; // the stream address
};

// The description of one online video that a TYoutubeData item points to. A job's copy of the item
// shares it with the listed item.
struct TOnlineVideoInfo {
    std::vector<TOnlineVideoFormat> Formats;
    int32_t FormatIndex = 0; // the chosen entry of Formats
    QString Title;
    uint32_t Duration = 0; // seconds
    QImage Picture; // null when none
    bool ConvertAfterDownload = false;
    // 1 while downloading, 3 when downloaded, 4 when the download failed; 0 before.
    int32_t State = 0;
    std::shared_ptr<TDownloadTask> Downloader;
    QStringList DownloadedFiles; // the parts the downloader wrote
    QString SavePath; // where the job puts the downloaded video
    uint32_t CacheSize = 0; // kilobytes buffered by the player
};
