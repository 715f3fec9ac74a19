#pragma once

#include "foundation/SystemFunctions.h"
#include "jobs/JobRunner.h"
#include "ui/dialogs/YDVariableUnit.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class AutoSizeLabel;
class QLabel;
class TMyButton;
class TMyCheckBox;
class TMyProgressBar;

namespace TVideoConverter {
class TDataList;
}

// The modal window that shows one run of its job runner: it starts the run once shown, shows what the
// runner reports, lets the user stop (the job goes on while the user is asked, and may end meanwhile),
// keeps the system from sleeping for as long as it shows, and at the end lists the failures or reports
// completion, then shuts the computer down or opens the output folder as the user asked; a run the user
// stopped closes the window with nothing more shown. It closes only by itself.
class TProcessForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TProcessForm(QWidget* owner);
    ~TProcessForm() override;

    // Runs the items in order and returns when the window closed. None or an empty list returns at once,
    // without showing anything.
    int Run(const TVideoConverter::TDataList* items);

    void ApplyLanguage() override;
    // Does nothing: the window closes only by itself.
    void ButtonCloseClick(QWidget* sender) override;

    void StartTimerTimer();
    void ButtonStopClick(QWidget* sender);
    // Ends the run because the program is asked to end: the running job is stopped as an accepted Stop
    // stops it, without asking, and the window closes once the job has ended, without the box that names
    // it. True when a job was running (the window's finished follows); false when there was none to stop.
    bool StopRunForQuit();

    // "%02d:%02d:%02d" of hours, minutes and seconds.
    static QString FormatTime(uint32_t seconds);

    QTimer* StartTimer;
    // Runs the jobs; the window only shows it.
    JobRunner* Runner;
    class FormPicture* Image1;
    AutoSizeLabel* Label4;
    AutoSizeLabel* LabelCurTitle;
    AutoSizeLabel* Label7;
    AutoSizeLabel* LabeDestinationName;
    AutoSizeLabel* Label8;
    AutoSizeLabel* LabelStartTime;
    AutoSizeLabel* Label10;
    AutoSizeLabel* LabelEndTime;
    AutoSizeLabel* Label12;
    AutoSizeLabel* LabelDuration;
    AutoSizeLabel* Label14;
    AutoSizeLabel* LabelCurTime;
    AutoSizeLabel* Label16;
    AutoSizeLabel* LabelFPS;
    AutoSizeLabel* Label18;
    AutoSizeLabel* LabelRemainTime;
    QLabel* LabelState;
    TMyProgressBar* ConvertProgressBar;
    TMyButton* ButtonStop;
    TMyCheckBox* CheckBoxShutdown;
    TMyCheckBox* CheckBoxOpen;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ConnectRunner();
    void OnJobStarted(JobRegistryOrder::EngineLabel label);
    void OnJobPlanned(const std::optional<TJobRecord>& record);
    void OnStepStarted(const TConverterStepInfo& step);
    void OnActivityChanged(JobRunner::Activity activity, const QString& musicName);
    void OnDownloadChanged(bool downloading);
    void OnProgressPolled(const TConverterProcess& progress);
    void OnRunFinished(JobRunner::Outcome outcome);
    void EndOfRun();
    // Shows a message box over this window: one line of text (the second stays empty), with or without
    // Cancel; its modal result.
    // A box over the window, answered before it returns; the run's end closes one still open.
    int ShowMessage(const QString& text, bool withCancel);
    // The box of an item no registry has a command for.
    void ShowNoCommand(JobRunner::Outcome outcome);
    void SetFileName(AutoSizeLabel* label, const QString& path, int right);
    void LayOutColumns();
    QString EngineLabelText(JobRegistryOrder::EngineLabel label) const;

    // The file names end before the right column and before the window's right frame.
    static constexpr int LeftValuesEnd = 272;
    static constexpr int RightValuesEnd = 538;

    const TVideoConverter::TDataList* Items = nullptr;
    std::unique_ptr<SystemSuspend::Refusal> m_sleepRefusal;
    bool m_stoppingForQuit = false;
    QPointer<QDialog> m_openMessage;
};
