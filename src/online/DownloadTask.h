#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// The online-video downloader as the conversion jobs see it: a download record per online video, the
// format entries of its description, and the operations that start, wait for, stop and free one run
// of the downloader. The child process behind a record is a replaceable TDownloadProcess.

// One downloadable format of an online video, as the downloader lists it.
class FileItem {
public:
    virtual ~FileItem();

    QString Extension; // "mp4", "webm", "m4a"
    QString FormatNote; // holds "DASH video" for a video-only split format
    QString FormatId; // the downloader's id of the format
    uint32_t Bitrate = 0;
};

// One progress line of the downloader, parsed.
struct TDownloadProgress {
    double Percent = 0;
    double Size = 0;
    QString SizeUnit;
    double Speed = 0;
    QString SpeedUnit;
    QString Eta; // the time-left text as reported
};

class TDownloadProcess;

// The download record of one online video. One run at a time; the record outlives its runs.
struct TDownloadTask {
    TDownloadTask();
    ~TDownloadTask();
    TDownloadTask(const TDownloadTask&) = delete;
    TDownloadTask& operator=(const TDownloadTask&) = delete;

    // The verdict of the last run: true when the downloader ended without reporting an error.
    std::atomic<bool> Done = false;
    QString DownloaderPath; // the downloader executable
    QString Address; // the video page
    QString Folder; // the folder of the last start, without a trailing "/"

    // Called on the process's output-reader thread while a run goes on: with the file name of each
    // destination the downloader reports, with each parsed progress line, and once at the end of the
    // run with the verdict.
    std::function<void(const QString& fileName)> OnDestination;
    std::function<void(const TDownloadProgress& progress)> OnProgress;
    std::function<void(bool success)> OnFinished;

    // The child process that runs the downloader; without one no download starts.
    std::unique_ptr<TDownloadProcess> Process;
};

// The child process of a download record.
class TDownloadProcess {
public:
    virtual ~TDownloadProcess();

    // Starts the downloader for the format into task.Folder and returns at once. The process reports
    // through the task's callbacks and sets task.Done before OnFinished.
    virtual void Start(TDownloadTask& task, const FileItem& format) = 0;
    // Blocks until the output reader of the current run has ended; returns at once without a run.
    virtual void Wait() = 0;
    // Terminates the running child at once, also one of a run whose child is still being started;
    // callable from any thread, also while Wait blocks.
    virtual void Kill() = 0;
    // Releases the output reader of an ended run.
    virtual void FreeThread() = 0;
    // Everything the reader collected from the downloader's output in the last run, its standard and
    // its error output in the order they came.
    virtual QByteArray Output() const = 0;
};

// Starts a download of the format into the folder (its trailing "/" dropped into task.Folder) and
// returns at once. Starts nothing without a downloader path, an address, a format or a process.
void StartYoutubeDownload(TDownloadTask& task, const FileItem* format, const QString& folder);
// Waits until the output reader of the current run has ended; nothing when there is none.
void WaitProcess(TDownloadTask& task);
// Terminates the downloader's child process of a running download; any thread.
void KillProcess(TDownloadTask& task);
// Releases the output reader after WaitProcess.
void FreeProcessThread(TDownloadTask& task);
// The whole output the reader collected in the last run, as 8-bit text.
QByteArray GetProcessOutput(const TDownloadTask& task);
