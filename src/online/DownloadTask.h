#pragma once

#include "online/ProcessRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FileItem;

// The description of an online video as the downloader lists it: the site it comes from and its
// downloadable formats. Each item owns what it lists.
class BaseItem {
public:
    BaseItem();
    virtual ~BaseItem();
    BaseItem(const BaseItem&) = delete;
    BaseItem& operator=(const BaseItem&) = delete;

    QString Site; // "youtube" for the site whose split formats are paired with their audio
    std::vector<std::unique_ptr<FileItem>> Formats;
};

// One downloadable format.
class FileItem : public BaseItem {
public:
    QString Extension; // "mp4", "webm", "m4a"
    QString FormatNote; // holds "DASH video" for a video-only split format
    QString FormatId; // the downloader's id of the format
    uint32_t Bitrate = 0; // ranks audio formats; the largest wins
};

// An audio-only format; only these are paired with a split video format.
class AudioItem : public FileItem { };

// The download record of one online video: the runner's record, the downloader's options, and what the
// downloader's output lines last said. The parsed fields are written on the runner's thread, where the
// three events are called too; the job reads them in its handlers.
struct TDownloadTask : TProcessRecord {
    TDownloadTask();
    ~TDownloadTask() override;

    // The downloader's options as one text, in memory only: it holds the site password and is never
    // logged. The child gets the same options as an argument list, without any password.
    QString Arguments;
    QString Address; // the video page; only an http(s) address is handed on
    QByteArray LineBuffer; // standard output not yet split into lines
    std::unique_ptr<BaseItem> Description;
    QString DownloaderPath;
    QString UserName;
    QString Password;
    QString Proxy; // "host:port"
    int RateLimit = 0; // kilobytes per second, used when above 0
    QString Folder; // the folder of the last start, without a trailing "/" ("/" stays "/")
    std::function<void(TDownloadTask* task)> OnDestination;
    std::function<void(TDownloadTask* task)> OnProgress;
    // After each run's verdict, stored in Done.
    std::function<void(TDownloadTask* task)> OnFinished;
    double Percent = 0;
    double Size = 0;
    QString SizeUnit;
    double Speed = 0;
    QString SpeedUnit;
    QString Eta;
    QString Destination;
    // The proxy's account; the password comes from the secret store and reaches the downloader only
    // through its environment.
    QString ProxyUser;
    QString ProxyPassword;
    // The whole standard output of the last run, for the failure log.
    QByteArray StandardOutput;
};

// Environment names under which the downloader finds the secrets, and the milliseconds of silence from
// yt-dlp after which it gives the download up (ten minutes when unset).
namespace DownloaderEnvironment {
inline constexpr char SitePassword[] = "VELT_DOWNLOAD_PASSWORD";
inline constexpr char ProxyUser[] = "VELT_PROXY_USER";
inline constexpr char ProxyPassword[] = "VELT_PROXY_PASSWORD";
inline constexpr char SilenceLimit[] = "VELT_DOWNLOADER_SILENCE_MS";
} // namespace DownloaderEnvironment

// Builds Arguments and starts the downloader for the video format (and its paired audio format) into the
// folder. Nothing happens without an address, a description, a format or a folder.
void StartYoutubeDownload(TDownloadTask& task, const FileItem* video, const QString& folder);
// The option group of Arguments: ` -c "…"` with the user, password, proxy and rate, or empty.
QString BuildDownloadOptions(const TDownloadTask& task);
// The arguments the downloader gets: -d -v 1.0.0 -i ADDRESS -o FOLDER -f IDS [-u USER] [-proxy HOST:PORT]
// [-r NK].
QStringList DownloaderArguments(const TDownloadTask& task, const FileItem& video, const AudioItem* audio);
// The audio format to download with a split video format of the site "youtube": the best-ranked audio
// entry of the matching extension (the later of equal ones), or none.
const AudioItem* SelectAudioItem(
    const TDownloadTask& task, const FileItem& video, const std::vector<std::unique_ptr<FileItem>>& formats);
// Bound as OnOutput: splits standard output into lines at each CR (an LF after it is dropped).
void OnDownloadOutput(TDownloadTask& task, char* bytes, int count);
bool ParseDownloadProgress(TDownloadTask& task, const QByteArray& line);
bool ParseDownloadDestination(TDownloadTask& task, const QByteArray& line);
// Bound as OnEnd: the run succeeded unless its error text holds "ERROR:".
void OnDownloadFinished(TDownloadTask& task, TProcessThread* sender);
// What the last run wrote: its standard output, then its standard error.
QByteArray GetDownloadLog(const TDownloadTask& task);
