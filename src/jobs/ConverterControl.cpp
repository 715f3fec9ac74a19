/*
 * Runs one conversion job on its own thread, from copying the item to removing the work folder.
 * SetArgument copies the item, Start launches the thread, and run() picks the driver by the item's
 * GetType() string. Drivers report through Post, which also notes that the job's start and end
 * were sent and settles the step's outputs; run() uses the end mark to finish a job whose driver
 * gave up. The window's thread may set Stopped or poll progress meanwhile, so the counters it
 * shares are atomic.
 */
#include "jobs/ConverterControl.h"

#include "commands/base/OutputNaming.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/OnlineVideoInfo.h"
#include "items/TitleData.h"
#include "items/YoutubeData.h"
#include "online/DownloadTask.h"
#include "platform/DebugLog.h"

#include <chrono>
#include <exception>

namespace {

// True means `item` is a Kind or derives from it and `copy` was replaced, which ends the || chain
// in SetArgument. A null item matches no kind.
template <typename Kind>
bool copyAs(const TVideoConverter::TDataBase* item, std::unique_ptr<TVideoConverter::TDataBase>& copy)
{
    const auto* kind = dynamic_cast<const Kind*>(item);
    if (kind)
        copy = std::make_unique<Kind>(*kind);
    return kind != nullptr;
}

} // namespace

TConverterControl::TConverterControl(QObject* window)
    : Window(window)
{
    Outputs.OnUserOutput = [this](const QString& path) { AnnounceWrittenOutput(path); };
}

TConverterControl::~TConverterControl()
{
    // The thread uses Data, Outputs and Work, so it has to end before these members are destroyed.
    StopAndWait();
    DebugLog::send(QStringLiteral("~TConverterControl::TConverterControl"));
    if (Data)
        DebugLog::send(QStringLiteral("DELETE:") + Data->GetType());
}

void TConverterControl::SetArgument(const TVideoConverter::TDataBase* item)
{
    using namespace TVideoConverter;
    DebugLog::send(QStringLiteral("TConverterControl::SetArgument") + (item ? item->GetType() : QString()));
    // Dropped first, so that an item of an unknown type leaves Data empty instead of keeping the
    // previous item.
    Data.reset();
    // The online-video type derives from the video type, so it is tried first.
    copyAs<TDvdData>(item, Data) || copyAs<TTitleData>(item, Data) || copyAs<TYoutubeData>(item, Data)
        || copyAs<TVideoData>(item, Data) || copyAs<TImageData>(item, Data) || copyAs<TMergeData>(item, Data);
}

void TConverterControl::Start()
{
    start();
}

void TConverterControl::run()
{
    // An exception leaving run() would terminate the whole process, so it is logged here and the
    // job goes on to its normal end.
    try {
        if (Data) {
            StartSeconds = TickSeconds();
            const QString kind = Data->GetType();
            // A "DVDTitle" item is copied by SetArgument but matches no branch here, so its job
            // ends with Failed below.
            if (kind == u"Merge")
                ConvertMerge();
            else if (kind == u"Video")
                ConvertVideo();
            else if (kind == u"Youtube")
                ConvertYoutube();
            else if (kind == u"DVD")
                ConvertDvd();
            else if (kind == u"Image")
                ConvertImage();
        }
    } catch (const std::exception& error) {
        DebugLog::sendError(QStringLiteral("Job ended by an exception: %1").arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        DebugLog::sendError(QStringLiteral("Job ended by an exception"));
    }
    // The window waits for the end of every job it started, so a job that could not run its driver
    // to the end (no item, a kind without a driver, an item the driver cannot use) still ends.
    if (!m_endPosted)
        EndJobWith(JobResult::Failed);
    // Whatever is still claimed counts as unfinished, and is settled before the work folder that
    // Outputs refers to is removed.
    Outputs.Settle(false);
    Work.Remove();
}

void TConverterControl::Stop()
{
    // The flag is set before the kill, so code that sees the download end already finds the job
    // stopped.
    Stopped = true;
    if (!Downloading)
        return;
    auto* video = dynamic_cast<TVideoConverter::TYoutubeData*>(Data.get());
    if (video && video->OnlineVideo && video->OnlineVideo->Downloader)
        KillProcess(*video->OnlineVideo->Downloader);
}

void TConverterControl::StopAndWait()
{
    // From the base destructor Stop() reaches only the base version, as the subclass part is gone
    // by then; hence subclass destructors call this themselves first. A second call finds the
    // thread ended, and wait() returns at once.
    if (isRunning())
        Stop();
    wait();
}

std::unique_ptr<TMediaProbe::EngineHold> TConverterControl::TakeEngineHold()
{
    return nullptr;
}

bool TConverterControl::HandleMessage(const WindowMessage&)
{
    return false;
}

int TConverterControl::ConvertItemTwoPass(ConverterCmd::TConverterCmd*, TVideoConverter::TDataBase*)
{
    return JobResult::Failed;
}

int TConverterControl::MergeItems(ConverterCmd::TConverterCmd*, TVideoConverter::TDataBase*)
{
    return JobResult::Failed;
}

int TConverterControl::ConvertMusic(ConverterCmd::TConverterCmd*, const QString&, const QString&)
{
    return JobResult::Failed;
}

int TConverterControl::ConcatMusic(ConverterCmd::TConverterCmd*, TVideoConverter::TDataBase*)
{
    return JobResult::Failed;
}

int TConverterControl::MergeImage(ConverterCmd::TConverterCmd*, TVideoConverter::TDataBase*)
{
    return JobResult::Failed;
}

int TConverterControl::MuxStreams(ConverterCmd::TConverterCmd*, const QString&, const QString&, const QString&)
{
    return JobResult::Failed;
}

int TConverterControl::ConcatParts(ConverterCmd::TConverterCmd*, const QStringList&, const QString&)
{
    return JobResult::Failed;
}

uint32_t TConverterControl::TickSeconds() const
{
    // The monotonic clock counts from system start, as the engines' time estimates expect.
    return uint32_t(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void TConverterControl::Post(unsigned message, const QVariant& wParam)
{
    // The bookkeeping comes before the message, so outputs are settled by the time the window
    // handles EndStep. A Success code posted after Stop still settles the open claims as
    // unfinished.
    if (message == JobMessage::StartJob)
        m_startPosted = true;
    else if (message == JobMessage::EndStep)
        Outputs.Settle(wParam.toInt() == JobResult::Success && !Stopped);
    else if (message == JobMessage::EndJob)
        m_endPosted = true;
    postWindowMessage(Window, message, wParam, 0);
}

void TConverterControl::PostStartJob()
{
    // The record copies Steps and TotalSeconds, so a driver has to set both before this call.
    Post(JobMessage::StartJob, QVariant::fromValue(TJobRecord { Steps, TotalSeconds }));
}

void TConverterControl::PostStartStep()
{
    Post(JobMessage::StartStep, QVariant::fromValue(StepInfo));
}

void TConverterControl::AnnounceWrittenOutput(const QString& path)
{
    if (!IsFreeOutputNameOf(path, StepInfo.OutputName))
        return;
    // Only the output name changes; the source, range and title number are posted again as first
    // announced.
    StepInfo.OutputName = path;
    PostStartStep();
}

bool TConverterControl::RunWriting(const TOutputClaim& output, const std::function<bool()>& run)
{
    // If `run` throws, the claim stays open, and the Failed end that TConverterControl::run posts
    // settles it as unfinished.
    Outputs.Claim(output);
    const bool finished = run();
    if (finished)
        Outputs.Settle(true);
    return finished;
}

void TConverterControl::EndJobWith(int code)
{
    // The window gets a start before any end, so a job that failed before planning its work
    // announces a single step.
    if (!m_startPosted) {
        Steps = 1;
        PostStartJob();
    }
    Post(JobMessage::EndStep, code);
    Post(JobMessage::EndJob, 0);
}

int TConverterControl::RunItem(TVideoConverter::TDataBase* item)
{
    return item->Target.TwoPassEncode ? ConvertItemTwoPass(Cmd, item) : ConvertItem(Cmd, item);
}

TConverterProcess TConverterControl::DownloadProcess() const
{
    // The returned copy is made before the lock is released, so a callback holding the mutex
    // cannot change it halfway.
    QMutexLocker lock(&ProcessMutex);
    return Process;
}

void TConverterControl::FillPhaseProgress(
    TConverterProcess& process, int64_t position, int64_t joinPosition, const ProgressRule::MergeShares& shares)
{
    // With Steps at 4, a RunCount of 3 still counts as a member's run and 4 as the join.
    const ProgressRule::PhaseProgress progress = ProgressRule::phaseProgress(
        {
            .twoPhase = TwoPhase,
            .joining = RunCount >= Steps,
            .position = position,
            .joinPosition = joinPosition,
            .doneSeconds = DoneSeconds,
            .totalSeconds = TotalSeconds,
            .startSeconds = StartSeconds,
            .joinStartSeconds = JoinStartSeconds,
            .now = TickSeconds(),
        },
        shares);
    // Where the rule gives no value, the record keeps the one it came with. The join's start is
    // stored back each time, because the next poll passes it in again.
    process.Percent = progress.percent.value_or(process.Percent);
    process.RemainingSeconds = progress.remainingSeconds.value_or(process.RemainingSeconds);
    JoinStartSeconds = progress.joinStartSeconds;
}
