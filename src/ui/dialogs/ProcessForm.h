#pragma once

#include "foundation/SystemFunctions.h"
#include "jobs/ConverterControl.h"
#include "jobs/JobRegistryOrder.h"
#include "ui/dialogs/RunErrorList.h"
#include "ui/dialogs/YDVariableUnit.h"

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

// The modal window that runs the items of one run, one job at a time: it finds each item's command in the
// registries in their order, starts the job thread, shows its messages and polls its progress once a
// second, lets the user stop (the engine is held while the user is asked), keeps the system from
// sleeping while jobs run, and at the end lists the failures or reports completion, then shuts the
// computer down or opens the output folder as the user asked; a run the user stopped ends by naming the
// job that was stopped. It closes only by itself.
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
    void ProcessTimerTimer();
    void ButtonStopClick(QWidget* sender);

    // "%02d:%02d:%02d" of hours, minutes and seconds.
    static QString FormatTime(uint32_t seconds);

    QTimer* StartTimer;
    QTimer* ProcessTimer;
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
    void WndProc(const WindowMessage& message) override;
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Finds the command of the current item and starts its job; without one, tells the user and closes.
    bool StartJob();
    void OnStartJob(const WindowMessage& message);
    void OnStartStep(const WindowMessage& message);
    void OnEndStep(const WindowMessage& message);
    void OnEndJob();
    void EndOfRun();
    // Shows a message box over this window: one or two lines of text, with or without Cancel; its modal
    // result.
    int ShowMessage(const QString& text, bool withCancel, const QString& secondLine = QString());
    // The box at the end of a run the user stopped: which job was stopped.
    void ShowStopped(const TVideoConverter::TDataBase& item);
    void SetFileName(AutoSizeLabel* label, const QString& path, int right);
    void LayOutColumns();
    QString EngineLabelText(JobRegistryOrder::EngineLabel label) const;
    void ReleaseSleepRefusal();
    void CloseRun();

    // The file names end before the right column and before the window's right frame.
    static constexpr int LeftValuesEnd = 272;
    static constexpr int RightValuesEnd = 538;

    const TVideoConverter::TDataList* Items = nullptr;
    std::unique_ptr<TConverterControl> Job;
    qsizetype Current = 0;
    bool UserStopped = false;
    RunErrorList ErrorList;
    // The output of the running job's last step: the key of a failed disc job.
    QString m_lastStepOutput;
    std::unique_ptr<SystemSuspend::Refusal> m_sleepRefusal;
};
