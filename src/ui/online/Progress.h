#pragma once

#include "ui/dialogs/YDVariableUnit.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class TChangeButton;
class UpgradeThread;

// The update-check window: shown modally, it downloads the update description and ends with
// ModalResult::Ok when the file names a latest version. After a failure it says so and waits for Cancel,
// which ends it with ModalResult::Cancel; while the download runs it cannot be closed.
class TProgress : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TProgress(QWidget* owner);
    ~TProgress() override;

    // Its texts are set each time it shows.
    void ApplyLanguage() override { }

    void StartUpgradeCheck();
    void OnUpgradeProgress(int percent);
    void OnUpgradeCheckDone(UpgradeThread* sender);
    void ButtonExitClick(QWidget* sender);

    QLabel* LabelMsg;
    QProgressBar* upgradeProgressBar;
    TChangeButton* ButtonExit;
    // Where the description is fetched from.
    QString Address;

protected:
    void FormShow() override;

private:
    QPointer<UpgradeThread> m_thread;
};
