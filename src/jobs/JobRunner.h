#pragma once

#include "jobs/ConverterControl.h"
#include "jobs/JobRegistryOrder.h"
#include "jobs/RunErrorList.h"
#include "platform/WindowMessage.h"

#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace TVideoConverter {
class TDataList;
}

// The run queue: runs the items of one run in list order, one job at a time. For each item it finds the
// command in the registries in their order, starts the job thread, follows its messages, polls its
// progress while it runs, and collects the failed items; it ends the run after the last item, at a job
// the user stopped, or at an item no registry has a command for. It reports everything through its
// signals and shows nothing: the window that shows a run asks it to stop. The engine module an ended job held
// stays loaded until the run ends, so that what the module learned of a source (how a disc title's pictures
// are stored) is not learned again by a later job of the run.
//
// Thread contract (as the job threads'):
// - Every operation and every signal runs on the thread that owns the runner (the user-interface thread);
//   the running job's messages reach it through that thread's event loop.
// - No operation waits for the job's thread, except deleting the runner, which deletes the running job
//   and so stops it and waits for its short end.
// - The item list is read from that thread only and must outlive the run.
class JobRunner : public MessageReceiver {
    Q_OBJECT

public:
    // How a run ended.
    enum class Outcome {
        // Every item ran and none failed; an empty list completes at once.
        Completed,
        // Every item ran and at least one failed: Errors() lists them.
        CompletedWithFailures,
        // The user stopped the job of the current item; the items after it did not run and no failure is
        // listed.
        Stopped,
        // No registry has a command for the first item; nothing ran.
        NoCommandForFirstItem,
        // No registry has a command for a later item; it and the items after it did not run.
        NoCommandForLaterItem,
    };
    Q_ENUM(Outcome)

    // What the running job is busy with between its engine steps.
    enum class Activity { None, AnalysingFont, ExtractingSubtitles, ProcessingMusic };
    Q_ENUM(Activity)

    explicit JobRunner(QObject* parent = nullptr);
    ~JobRunner() override;

    // Starts the run with the first item's job. The list of the run before is emptied. `finished` may be
    // emitted before this returns (an empty list, no command for the first item). A run must have
    // finished before the next one starts.
    void start(const TVideoConverter::TDataList& items);
    bool isJobRunning() const { return m_job != nullptr; }

    // Stops the job running now and ends the run once it has ended; without a running job nothing happens.
    void stop();
    // Polls the running job now (it is also polled at the poll interval while it runs); nothing without a
    // job or after a stop.
    void poll();
    void setPollInterval(std::chrono::milliseconds interval) { m_pollTimer.setInterval(interval); }

    // The failed items of the run, kept until the next run starts.
    const RunErrorList& errors() const { return m_errors; }
    // The key that names the current item to the user, as in the failure list.
    QString currentKey() const;

signals:
    // A job started for the next item; `label` names what its engine counts.
    void jobStarted(JobRegistryOrder::EngineLabel label);
    // The job tells its plan; the record is absent when the job sent none.
    void jobPlanned(const std::optional<TJobRecord>& record);
    void stepStarted(const TConverterStepInfo& step);
    void activityChanged(JobRunner::Activity activity, const QString& musicName);
    // An online video's download began (true) or ended (false); while it runs, the progress counts
    // megabytes and seconds elapsed.
    void downloadChanged(bool downloading);
    void progressPolled(const TConverterProcess& progress);
    // The current item's job ended, not stopped; the next item starts after this.
    void jobEnded();
    void finished(JobRunner::Outcome outcome);

protected:
    void onWindowMessage(const WindowMessage& message) override;

private:
    // Finds the command of the current item and starts its job; without one, the run finishes.
    void startJob();
    void onStartJob(const WindowMessage& message);
    void onStartStep(const WindowMessage& message);
    void onEndStep(const WindowMessage& message);
    void onEndJob();
    void finish(Outcome outcome);

    QTimer m_pollTimer;
    const TVideoConverter::TDataList* m_items = nullptr;
    std::unique_ptr<TConverterControl> m_job;
    qsizetype m_current = 0;
    bool m_userStopped = false;
    RunErrorList m_errors;
    // The output of the running job's last step: the key of a failed disc job.
    QString m_lastStepOutput;
    // The engine modules that the run's ended jobs held, kept loaded until the run ends, so that what a
    // module learned of a source in one job stays for the next (TConverterControl::TakeEngineHold).
    std::vector<std::unique_ptr<TMediaProbe::EngineHold>> m_runEngines;
};
