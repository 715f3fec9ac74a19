// The driver of online-video jobs: download with up to three attempts, put the parts together, and
// convert the result like a media file when the user asked for it.
#include "jobs/ConverterControl.h"

#include "foundation/GlobalOption.h"
#include "items/OnlineVideoInfo.h"
#include "items/YoutubeData.h"
#include "jobs/JobItems.h"
#include "jobs/ProgressRule.h"
#include "online/DownloadTask.h"
#include "platform/DebugLog.h"
#include "platform/FileMove.h"
#include "readers/MediaProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace TVideoConverter;

namespace {

constexpr int DownloadAttempts = 3;
constexpr int NotDownloaded = JobResult::NotDownloaded;
constexpr int ProbeFailed = JobResult::DownloadNotMedia;
// The downloaded file could not be moved to the save path.
constexpr int NotSaved = JobResult::Failed;

constexpr int32_t StateDownloading = 1;
constexpr int32_t StateDownloaded = 3;
constexpr int32_t StateFailed = 4;

const QString PartSuffix = QStringLiteral(".part");

void removeParts(TOnlineVideoInfo& online)
{
    for (const QString& part : online.DownloadedFiles) {
        QFile::remove(part);
        QFile::remove(part + PartSuffix);
    }
    online.DownloadedFiles.clear();
}

// The downloader said it succeeded and every part it named is complete on disk.
bool partsComplete(const TDownloadTask& task, const TOnlineVideoInfo& online)
{
    if (!task.Done || online.DownloadedFiles.isEmpty())
        return false;
    for (const QString& part : online.DownloadedFiles) {
        if (!QFileInfo::exists(part) || QFileInfo::exists(part + PartSuffix))
            return false;
    }
    return true;
}

// A name the downloader reports is used only as a plain file name inside its folder.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0))
        && !name.contains(u'\n') && !name.contains(u'\r');
}

void writeTitleLog(const QByteArray& output)
{
    TGlobalOption::GetConfigDir();
    QFile file(TGlobalOption::GetTitleLogFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        DebugLog::sendError(QStringLiteral("Cannot write %1").arg(file.fileName()));
        return;
    }
    QList<QByteArray> lines = output.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    for (const QByteArray& line : lines)
        file.write((line.endsWith('\r') ? line.chopped(1) : line) + '\n');
}

} // namespace

void TConverterControl::ConvertYoutube()
{
    auto* video = dynamic_cast<TYoutubeData*>(Data.get());
    if (!video) {
        CastError(__FILE__, __LINE__);
        return;
    }
    TOnlineVideoInfo* online = video->OnlineVideo;
    if (!online || online->FormatIndex < 0 || size_t(online->FormatIndex) >= online->Formats.size()) {
        DebugLog::sendError(QStringLiteral("The chosen format of the online video does not exist"));
        EndJobWith(JobResult::Failed);
        return;
    }
    const TOnlineVideoFormat& format = online->Formats[size_t(online->FormatIndex)];
    Steps = 1;
    TotalSeconds = 0;
    PostStartJob();

    const TGlobalOption* options = TGlobalOption::Instance();
    const QString folder = online->ConvertAfterDownload ? options->YouTubeSaveToPath : options->VideoFolder;
    online->SavePath = JobItems::downloadSavePath(video->Target.OutputFile, folder, format.ContainerName);
    DebugLog::send(QStringLiteral("Save to ") + online->SavePath);

    const auto& trim = video->VideoEditInfo.Trim;
    const int32_t length = trim.Enable ? trim.End : int32_t(online->Duration);
    // The window names what the job leaves the user: the conversion, which the row names, or else the download.
    const QString destination = online->ConvertAfterDownload ? video->Target.OutputFile : online->SavePath;
    StepInfo = { online->Title, destination, QString(), 0, length, length };
    PostStartStep();

    Post(JobMessage::DownloadBegins);
    Downloading = true;
    {
        QMutexLocker lock(&ProcessMutex);
        Process.SpeedText.clear();
        Process.TimeLeftText.clear();
        Process.SizeText.clear();
    }
    DebugLog::send(QString::fromLocal8Bit(format.Address));

    const bool downloaded = DownloadOnlineVideo(*video);
    // The mux or join that follows is an engine run of its own; the progress poll must not keep showing
    // the ended download.
    Downloading = false;
    if (!downloaded) {
        online->State = StateFailed;
        removeParts(*online);
        if (online->Downloader)
            writeTitleLog(GetDownloadLog(*online->Downloader));
        Post(JobMessage::DownloadEnds);
        Post(JobMessage::EndStep, NotDownloaded);
        Post(JobMessage::EndJob, 0);
        return;
    }

    online->State = StateDownloaded;
    const int saved = FinishDownload(*video);
    if (saved != 0 || !online->ConvertAfterDownload || Stopped) {
        Post(JobMessage::DownloadEnds);
        Post(JobMessage::EndStep, saved);
        Post(JobMessage::EndJob, 0);
        return;
    }

    auto info = std::make_unique<MediaFileInfo>();
    if (!TMediaProbe::Probe(online->SavePath, *info, QString())) {
        video->VideoFile.reset();
        Post(JobMessage::DownloadEnds);
        Post(JobMessage::EndStep, ProbeFailed);
        Post(JobMessage::EndJob, 0);
        return;
    }
    video->VideoEditInfo.InitFromMediaInfo(info.get());
    info->m_Thumbnail = online->Picture;
    video->VideoFile = std::move(info);
    if (TotalSeconds == 0)
        TotalSeconds = video->VideoFile->m_Duration;
    // The conversion's range as the downloaded file gives it (a site may tell no length), before the end of the
    // download, at which the window takes the step's end as the job's duration.
    FillStepInfo(online->Title, destination, *video, video->VideoFile->m_Duration);
    PostStartStep();
    Post(JobMessage::DownloadEnds);
    StartSeconds = TickSeconds();
    Post(JobMessage::EndStep, RunItem(video));
    Post(JobMessage::EndJob, 0);
}

// Runs the downloader up to three times until every part it names is complete. False when all
// attempts failed or a stop ended them; the parts of a failed attempt are removed.
bool TConverterControl::DownloadOnlineVideo(TYoutubeData& video)
{
    TOnlineVideoInfo& online = *video.OnlineVideo;
    const std::shared_ptr<TDownloadTask> task = online.Downloader;
    if (!task)
        return false;
    const TOnlineVideoFormat& format = online.Formats[size_t(online.FormatIndex)];
    task->OnDestination = [this, &video](TDownloadTask* run) { OnDownloadFileName(video, *run); };
    task->OnProgress = [this](TDownloadTask* run) { OnDownloadProgress(*run); };
    task->OnFinished = [](TDownloadTask*) {};
    online.State = StateDownloading;

    bool downloaded = false;
    for (int attempt = 1; attempt <= DownloadAttempts && !Stopped && !downloaded; ++attempt) {
        DebugLog::send(QString::asprintf("download count : %d", attempt));
        // The parts come into the work folder; only the finished file goes to the user's folder.
        StartYoutubeDownload(*task, format.Entry, Work.Path());
        // A stop that came while the downloader was starting had no run to end yet.
        if (Stopped)
            KillProcess(*task);
        WaitProcess(*task);
        FreeProcessThread(*task);
        downloaded = partsComplete(*task, online);
        if (!downloaded)
            removeParts(online);
    }
    // The record outlives the job; its callbacks must not reach a deleted job.
    task->OnDestination = nullptr;
    task->OnProgress = nullptr;
    task->OnFinished = nullptr;
    return downloaded;
}

// Puts the downloaded parts together at the save path: a video and an audio stream are muxed, other
// part lists are joined, a single part is moved. The mux and the join write into the work folder; their
// result replaces the save path in one step. When the result cannot be made or placed, the parts are
// moved to the download folder, so that the download is not lost, and the failure's code is returned.
int TConverterControl::FinishDownload(TYoutubeData& video)
{
    TOnlineVideoInfo& online = *video.OnlineVideo;
    const QStringList parts = online.DownloadedFiles;
    auto keepParts = [&](int code) {
        for (const QString& part : parts)
            FileMove::moveToFreeName(part, TGlobalOption::Instance()->VideoFolder + QFileInfo(part).fileName());
        return code;
    };
    if (parts.size() == 1) {
        if (!FileMove::moveFile(parts[0], online.SavePath, FileMove::Existing::Keep))
            return keepParts(NotSaved);
        return JobResult::Success;
    }
    const QString joined = Work.NewName(QStringLiteral("joined.") + QFileInfo(online.SavePath).suffix());
    // Only the parts' file names count: a download folder whose path holds "DASH" does not make a join
    // of two parts a mux.
    const bool streams = parts.size() == 2 && QFileInfo(parts[0]).fileName().contains(u"DASH")
        && QFileInfo(parts[1]).fileName().contains(u"DASH");
    int code = NotSaved;
    if (!joined.isEmpty())
        code = streams ? MuxStreams(Cmd, parts[0], parts[1], joined) : ConcatParts(Cmd, parts, joined);
    // A stopped run also returns Success but leaves no result.
    if (code == JobResult::Success && QFileInfo::exists(joined)
        && FileMove::moveFile(joined, online.SavePath, FileMove::Existing::Replace))
        return JobResult::Success;
    return keepParts(code == JobResult::Success && !Stopped ? NotSaved : code);
}

void TConverterControl::OnDownloadFileName(TYoutubeData& video, const TDownloadTask& task)
{
    const QString& fileName = task.Destination;
    if (!isPlainFileName(fileName)) {
        DebugLog::sendError(QStringLiteral("Ignored a download destination that is no plain file name: ") + fileName);
        return;
    }
    video.OnlineVideo->DownloadedFiles.append(QDir(task.Folder).filePath(fileName));
}

void TConverterControl::OnDownloadProgress(const TDownloadTask& task)
{
    QMutexLocker lock(&ProcessMutex);
    Process.SizeText = QString::asprintf("%0.0f %s", task.Size, qPrintable(task.SizeUnit));
    Process.SpeedText = QString::asprintf("%0.0f %s", task.Speed, qPrintable(task.SpeedUnit));
    Process.Percent = int32_t(task.Percent);
    Process.CurrentSeconds = ProgressRule::elapsedSeconds(StartSeconds, TickSeconds());
    Process.TimeLeftText = task.Eta;
}
