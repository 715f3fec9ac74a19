/*
 * Drives a run as a chain of messages rather than a loop: starting a job returns at once, and the
 * job's end message starts the next one or finishes the run. The job, the index of the current
 * item and the error list carry the state between messages. A stop only asks the job to end; the
 * run still closes through the same end message, where the stop flag decides the outcome.
 */
#include "jobs/JobRunner.h"

#include "items/DataBase.h"
#include "items/DataList.h"
#include "jobs/JobResult.h"
#include "platform/DebugLog.h"

namespace {

constexpr std::chrono::milliseconds PollInterval { 1000 };

} // namespace

JobRunner::JobRunner(QObject* parent)
    : MessageReceiver(parent)
{
    m_pollTimer.setInterval(PollInterval);
    connect(&m_pollTimer, &QTimer::timeout, this, &JobRunner::poll);
}

JobRunner::~JobRunner() = default;

void JobRunner::start(const TVideoConverter::TDataList& items)
{
    // Only the address is kept, so the list has to stay in place and unchanged while the run reads
    // it by index.
    m_items = &items;
    m_current = 0;
    m_userStopped = false;
    m_errors.Clear();
    if (items.Count() == 0) {
        finish(Outcome::Completed);
        return;
    }
    startJob();
}

void JobRunner::startJob()
{
    const TVideoConverter::TDataBase* item = (*m_items)[m_current];
    const QString key = item->Target.ArgvAssembler;
    // Asking for runnable rows guarantees that the makeJob called below is set.
    const JobRegistryOrder::Found found = JobRegistryOrder::FindCommand(item->GetType(), key, true);
    if (!found.cmd) {
        DebugLog::sendError(QStringLiteral("Can't find Function : ") + key);
        // m_current still points at the item without a command, so currentKey() can name it to a
        // receiver of `finished`.
        finish(m_current == 0 ? Outcome::NoCommandForFirstItem : Outcome::NoCommandForLaterItem);
        return;
    }
    // The runner passes itself as the window, which brings the job's messages to
    // onWindowMessage().
    m_job = found.row->makeJob(this);
    m_job->Cmd = found.cmd;
    m_job->SetArgument(item);
    // Without this, a job that fails before its first step would be listed under the previous
    // job's output.
    m_lastStepOutput.clear();
    m_job->Start();
    emit jobStarted(found.row->label);
}

void JobRunner::stop()
{
    if (!m_job)
        return;
    // Set before the job is told, and read in onEndJob() to end the run instead of moving to the
    // next item.
    m_userStopped = true;
    m_pollTimer.stop();
    m_job->Stop();
}

void JobRunner::poll()
{
    // The flag matters besides the stopped timer: a StartJob message still queued when the user
    // stops starts the timer again.
    if (!m_job || m_userStopped)
        return;
    TConverterProcess progress;
    m_job->GetProgress(progress);
    emit progressPolled(progress);
}

QString JobRunner::currentKey() const
{
    // After the last item m_current equals the count, so there is no item left to name.
    if (!m_items || m_current >= m_items->Count())
        return QString();
    return RunErrorList::KeyOf(*(*m_items)[m_current], m_lastStepOutput);
}

void JobRunner::onWindowMessage(const WindowMessage& message)
{
    // The job sees each message first and may consume it; TkoCoreHD does so with its engine's run
    // message.
    if (m_job && m_job->HandleMessage(message))
        return;
    switch (message.message()) {
    case JobMessage::StartJob:
        onStartJob(message);
        break;
    case JobMessage::StartStep:
        onStartStep(message);
        break;
    case JobMessage::EndStep:
        onEndStep(message);
        break;
    case JobMessage::EndJob:
        onEndJob();
        break;
    case JobMessage::FontAnalysisBegins:
        emit activityChanged(Activity::AnalysingFont, QString());
        break;
    case JobMessage::SubtitleExtractionBegins:
        emit activityChanged(Activity::ExtractingSubtitles, QString());
        break;
    case JobMessage::MusicBegins:
        if (message.wParam().isValid())
            emit activityChanged(Activity::ProcessingMusic, message.wParam().toString());
        break;
    case JobMessage::FontAnalysisEnds:
    case JobMessage::SubtitleExtractionEnds:
    case JobMessage::MusicDone:
        emit activityChanged(Activity::None, QString());
        break;
    case JobMessage::DownloadBegins:
        emit downloadChanged(true);
        break;
    case JobMessage::DownloadEnds:
        emit downloadChanged(false);
        break;
    case JobMessage::PictureUnreadable:
        // Recorded apart from any step result, so a slideshow that itself succeeds can still end
        // the run as CompletedWithFailures.
        m_errors.Record(message.wParam().toString(), JobResult::PictureUnreadable);
        break;
    default:
        break;
    }
}

void JobRunner::onStartJob(const WindowMessage& message)
{
    std::optional<TJobRecord> record;
    if (message.wParam().canConvert<TJobRecord>())
        record = message.wParam().value<TJobRecord>();
    m_pollTimer.start();
    DebugLog::send(QStringLiteral("Start new job"));
    emit jobPlanned(record);
}

void JobRunner::onStartStep(const WindowMessage& message)
{
    DebugLog::send(QStringLiteral("Start new step"));
    if (!message.wParam().canConvert<TConverterStepInfo>())
        return;
    const auto step = message.wParam().value<TConverterStepInfo>();
    // Kept for currentKey(), which a failing EndStep uses to file the error.
    m_lastStepOutput = step.OutputName;
    emit stepStarted(step);
}

void JobRunner::onEndStep(const WindowMessage& message)
{
    const int code = message.wParam().toInt();
    if (code != 0) {
        DebugLog::sendError(QStringLiteral("Conveter Error:%1").arg(code));
        m_errors.Record(currentKey(), code);
    }
    DebugLog::send(QStringLiteral("End step"));
}

void JobRunner::onEndJob()
{
    // The order here matters: wait for the thread, take its engine hold, then delete the job.
    // Deleting first would release the hold with the job, and the module could unload between two
    // items.
    m_pollTimer.stop();
    DebugLog::send(QStringLiteral("ConverterControl 0x%1 END").arg(quintptr(m_job.get()), 0, 16).toUpper());
    // The job posted this as its last message.
    m_job->wait();
    if (std::unique_ptr<TMediaProbe::EngineHold> engine = m_job->TakeEngineHold())
        m_runEngines.push_back(std::move(engine));
    m_job.reset();
    if (m_userStopped) {
        DebugLog::send(QStringLiteral("The user stops"));
        // A stopped step may have recorded its own code, such as JobResult::Stopped, which is not
        // to be shown as a failure.
        m_errors.Clear();
        finish(Outcome::Stopped);
        return;
    }
    // Emitted with the job already gone but m_current not yet advanced, so currentKey() still
    // names the item that ended.
    emit jobEnded();
    ++m_current;
    // With three items the index goes 0, 1, 2; after the third job it becomes 3 and the run
    // finishes, a failure in the second having changed only the outcome.
    if (m_current >= m_items->Count())
        finish(m_errors.IsEmpty() ? Outcome::Completed : Outcome::CompletedWithFailures);
    else
        startJob();
    DebugLog::send(QStringLiteral("End job"));
}

void JobRunner::finish(Outcome outcome)
{
    m_pollTimer.stop();
    // The holds are released before the signal, so receivers of `finished` find the run's modules
    // already let go.
    m_runEngines.clear();
    emit finished(outcome);
}
