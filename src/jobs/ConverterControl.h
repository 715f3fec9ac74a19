#pragma once

#include "jobs/JobResult.h"
#include "jobs/JobWorkFolder.h"
#include "jobs/OutputClaims.h"
#include "jobs/ProgressRule.h"
#include "platform/WindowMessage.h"
#include "readers/MediaProbe.h"

#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace ConverterCmd {
class TConverterCmd;
}

namespace TVideoConverter {
class TDataBase;
class TDvdData;
class TMergeData;
class TImageData;
class TYoutubeData;
} // namespace TVideoConverter

struct TDownloadTask;

// The messages a job posts to its window. Their payloads are copies: a job may be deleted before its
// window handles them.
namespace JobMessage {
// wParam: TJobRecord.
constexpr unsigned StartJob = WM_USER + 3151;
// wParam: TConverterStepInfo.
constexpr unsigned StartStep = WM_USER + 3152;
// wParam: int, the step's result code (JobResult).
constexpr unsigned EndStep = WM_USER + 3153;
// wParam: int, 0 (a merge that failed passes its code). The last message of every job.
constexpr unsigned EndJob = WM_USER + 3154;
constexpr unsigned FontAnalysisBegins = WM_USER + 3155;
constexpr unsigned FontAnalysisEnds = WM_USER + 3156;
constexpr unsigned SubtitleExtractionBegins = WM_USER + 3157;
constexpr unsigned SubtitleExtractionEnds = WM_USER + 3158;
// wParam: QString, the name of the music file being converted.
constexpr unsigned MusicBegins = WM_USER + 3161;
constexpr unsigned MusicDone = WM_USER + 3162;
constexpr unsigned DownloadBegins = WM_USER + 3163;
constexpr unsigned DownloadEnds = WM_USER + 3164;
// wParam: QString, the path of a slideshow picture that could not be read; the show was made without it.
constexpr unsigned PictureUnreadable = WM_USER + 3165;
} // namespace JobMessage

// What a job plans: its number of engine runs and the seconds of media it converts (0 when unknown).
struct TJobRecord {
    int32_t Steps = 0;
    uint32_t TotalSeconds = 0;
};

// The step about to run: names and the converted range in seconds.
struct TConverterStepInfo {
    QString SourceName; // source path, "Title<n>" or slideshow title
    QString OutputName;
    QString StateText; // always empty
    int32_t StartAt = 0;
    int32_t EndAt = 0;
    int32_t LengthSeconds = 0; // EndAt - StartAt
    // The DVD title the step converts, for the window to name in its own language; 0 for any other step.
    int32_t TitleNo = 0;
};

// The progress record the window polls once a second.
struct TConverterProcess {
    uint32_t CurrentSeconds = 0; // engine position; elapsed seconds during a download
    uint32_t Fps = 0;
    uint32_t RemainingSeconds = 0;
    uint32_t FrameNumber = 0;
    uint32_t Copied = 0; // sectors or megabytes copied by the disc backups
    uint32_t BadSectors = 0;
    QString SpeedText;
    QString TimeLeftText;
    QString SizeText;
    int32_t Percent = 0; // 0..100
};

Q_DECLARE_METATYPE(TJobRecord)
Q_DECLARE_METATYPE(TConverterStepInfo)

// One job: a thread that converts its own copy of one item with one command. It dispatches on the
// item's kind to a driver, which posts JobMessage to the window and calls the engine operations of
// the subclass for each engine step.
//
// Lifecycle: construct with the window, set Cmd, SetArgument, Start.
//
// Thread contract:
// - The window calls Stop, GetProgress and HandleMessage on its own thread at any time; none of them
//   waits for the job's thread.
// - The job never waits for the user-interface thread: its messages are posted, and boxes it shows are
//   queued (MessageBoxPresenter).
// - Deleting the job from the user-interface thread at any moment, running or not, stops it and waits
//   for its thread; a stopped job ends its step at once (the engine run or the download is ended), so
//   the wait is short. Subclass destructors call StopAndWait() before releasing anything the thread uses.
// - Everything the job makes on the way lives in its work folder, which is removed when the thread
//   body ends, whatever way it ends; only the outputs stay, and only finished ones. An engine operation
//   runs the engine run that writes an output through RunWriting, the one way to claim it: the moment the
//   run reports it finished the output is kept, and the step's end removes it when the run failed or was
//   stopped (an engine may keep the output of a failed run for the user to judge, as a finished one).
// - State of one job lives in the job; one job runs at a time in the process (the engine modules and
//   the failure log are process-wide).
class TConverterControl : public QThread {
    Q_OBJECT
public:
    explicit TConverterControl(QObject* window);
    ~TConverterControl() override;

    // Stores a deep copy of the item, made by the copy constructor of its dynamic type; any other type
    // leaves Data empty (the job then ends with code 1).
    void SetArgument(const TVideoConverter::TDataBase* item);
    void Start();

    // Asks the job to stop: drivers notice between steps, a running download is killed at once.
    // Subclasses call the base first, then their engine's stop entry.
    virtual void Stop();
    // Fills a zeroed record with the running job's progress.
    virtual void GetProgress(TConverterProcess& process) = 0;
    // Offered every message the window receives before its own handling; true consumes it.
    virtual bool HandleMessage(const WindowMessage& message);
    // Gives up the job's own hold of its engine module, for a run to keep the module loaded through its later
    // jobs: what the module learned of a source (how a disc title's pictures are stored) stays for them.
    // Null for a job that holds none. Only once the job's thread has ended.
    virtual std::unique_ptr<TMediaProbe::EngineHold> TakeEngineHold();

    // The command found for the item's ArgvAssembler; owned by its registry, never deleted here.
    ConverterCmd::TConverterCmd* Cmd = nullptr;
    // The job's own copy of the item.
    std::unique_ptr<TVideoConverter::TDataBase> Data;

protected:
    void run() override;

    // The drivers per item kind. Each posts StartJob first and EndJob last.
    virtual void ConvertMerge();
    virtual void ConvertDvd();
    virtual void ConvertVideo();
    virtual void ConvertImage();
    virtual void ConvertYoutube();

    // The engine operations. Each returns a JobResult code; those an engine does not implement return
    // JobResult::Failed.
    virtual bool LoadEngine() = 0;
    virtual void FreeEngine() = 0;
    virtual int ConvertItem(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item) = 0;
    virtual int ConvertItemTwoPass(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item);
    virtual int MergeItems(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item);
    virtual int ConvertMusic(ConverterCmd::TConverterCmd* cmd, const QString& sourcePath, const QString& mp3Path);
    virtual int ConcatMusic(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item);
    virtual int MergeImage(ConverterCmd::TConverterCmd* cmd, TVideoConverter::TDataBase* item);
    virtual int MuxStreams(ConverterCmd::TConverterCmd* cmd, const QString& videoPath, const QString& audioPath,
        const QString& outputPath);
    virtual int ConcatParts(ConverterCmd::TConverterCmd* cmd, const QStringList& parts, const QString& outputPath);

    // Seconds since system start on a 32-bit tick: the clock of StartSeconds and of the engines' time
    // estimates, which take differences of it only (ProgressRule::elapsedSeconds).
    virtual uint32_t TickSeconds() const;

    // Stops the job and waits for its thread to return; for the destructors.
    void StopAndWait();

    void Post(unsigned message, const QVariant& wParam = 0);
    void PostStartJob();
    void PostStartStep();
    // The step's output as it is written: an engine that found the announced name taken writes under a
    // free name of its own ("_1" and on), and the step is announced again under that name. Any other
    // output the step claims leaves its announcement as it is.
    void AnnounceWrittenOutput(const QString& path);
    // Runs an engine run that writes `output`: claims it (a kill before the run's end leaves it to the next
    // start to remove), then runs `run`, which tells whether the engine finished what it wrote. The moment it
    // did, the output is settled as finished, before the job does anything else, so that a kill from then
    // on leaves it to the user; else the step's end removes it. A run that writes no output of the user's
    // passes an empty path. Returns what `run` told.
    bool RunWriting(const TOutputClaim& output, const std::function<bool()>& run);
    // Ends a job whose step could not run: its start when not posted yet, the code and the end.
    void EndJobWith(int code);
    // Fills StepInfo; the range is the item's trim when set, else 0 to `duration`. A DVD title item gives
    // its number.
    void FillStepInfo(
        const QString& source, const QString& output, const TVideoConverter::TDataBase& item, uint32_t duration);
    // Sends the "<file>:<line> dynamic cast error" line of a driver whose item has the wrong type.
    static void CastError(const char* file, int line);
    // Runs the item once or in two passes as its target asks.
    int RunItem(TVideoConverter::TDataBase* item);
    // The copy of the progress record that the download callbacks fill.
    TConverterProcess DownloadProcess() const;
    // Sets the record's percent and time left from the running run's position by the job's phases: a
    // single run fills the whole bar, a merge's members and its join their shares. The join counts
    // `joinPosition`.
    void FillPhaseProgress(
        TConverterProcess& process, int64_t position, int64_t joinPosition, const ProgressRule::MergeShares& shares);

    QObject* const Window;
    std::atomic<bool> Stopped = false;
    // The job record and the counters that GetProgress reads while the job thread writes them.
    std::atomic<uint32_t> StartSeconds = 0;
    std::atomic<int32_t> Steps = 0;
    std::atomic<uint32_t> TotalSeconds = 0;
    TConverterStepInfo StepInfo;
    std::atomic<uint32_t> DoneSeconds = 0;
    std::atomic<int32_t> RunCount = 0;
    std::atomic<bool> TwoPhase = false;
    std::atomic<bool> TwoPass = false;
    std::atomic<int32_t> PassNumber = 0;
    std::atomic<int32_t> PassSeconds = 0;
    std::atomic<bool> Downloading = false;
    // The join's start on the seconds tick, moved on by every poll of a merge's members; 0 before.
    std::atomic<uint32_t> JoinStartSeconds = 0;
    // The job's private folder for what it makes on the way to its outputs.
    TJobWorkFolder Work;

private:
    void ConvertDvdTitles(TVideoConverter::TDvdData& disc);
    void ConvertDvdMergedTitles(TVideoConverter::TDvdData& disc);
    bool MergePictureSize(TVideoConverter::TMergeData& merge, int& width, int& height);
    void ConvertMergeMembers(TVideoConverter::TMergeData& merge, int width, int height);
    // After a failed join, or a part that failed and was kept: moves the converted parts from the work
    // folder to the outputs their items name, so that the work done is not lost.
    void KeepConvertedParts(const QStringList& parts, const QStringList& outputs);
    bool PrepareMusic(TVideoConverter::TImageData& slideshow);
    bool DownloadOnlineVideo(TVideoConverter::TYoutubeData& video);
    int FinishDownload(TVideoConverter::TYoutubeData& video);
    void OnDownloadFileName(TVideoConverter::TYoutubeData& video, const TDownloadTask& task);
    void OnDownloadProgress(const TDownloadTask& task);

    // The job's own progress record, written by the download callbacks on the downloader's thread.
    mutable QMutex ProcessMutex;
    TConverterProcess Process;
    // The outputs the running step is writing, claimed by RunWriting only; settled as finished when their
    // engine run finishes them, else when the step's end is posted.
    TOutputClaims Outputs { Work };
    bool m_startPosted = false;
    bool m_endPosted = false;
};
