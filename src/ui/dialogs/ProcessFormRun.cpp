// The run of TProcessForm: its start, the engine choice per item, the user's stop and the end of the run.

#include "ui/dialogs/ProcessForm.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "items/DataBase.h"
#include "items/DataList.h"
#include "platform/DebugLog.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormPlacement.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/ProcressErrorForm.h"

#include <QDir>
#include <QFileInfo>

int TProcessForm::Run(const TVideoConverter::TDataList* items)
{
    if (!items || items->Count() == 0)
        return ModalResult::Cancel;
    // A run that ended without jobs (no command) leaves its list; the next run must not show it.
    ErrorList.Clear();
    Items = items;
    StartTimer->start();
    ButtonStop->SetEnable(false);
    const int result = exec();
    Items = nullptr;
    return result;
}

void TProcessForm::StartTimerTimer()
{
    StartTimer->stop();
    Current = 0;
    UserStopped = false;
    if (StartJob() && isVisible())
        m_sleepRefusal = RefuseSystemSuspend();
}

bool TProcessForm::StartJob()
{
    const TVideoConverter::TDataBase* item = (*Items)[Current];
    const QString key = item->Target.ArgvAssembler;
    const JobRegistryOrder::Found found = JobRegistryOrder::FindCommand(item->GetType(), key, true);
    if (!found.cmd) {
        DebugLog::sendError(QStringLiteral("Can't find Function : ") + key);
        ReleaseSleepRefusal();
        const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
        ShowMessage(
            texts->GetText(QStringLiteral("MSGUNIT_LABEL11"), QStringLiteral("Abnormal termination, Error Code:"))
                + (Current == 0 ? QStringLiteral("0xFFFFFFFF") : QStringLiteral("2")),
            false);
        CloseRun();
        return false;
    }
    Label16->setText(EngineLabelText(found.row->label));
    Job = found.row->makeJob(this);
    Job->Cmd = found.cmd;
    Job->SetArgument(item);
    m_lastStepOutput.clear();
    Job->Start();
    // Stop works from the job's start, not from its engine's first progress: a download waiting for its
    // server or music being prepared tells none for a long time.
    ButtonStop->SetEnable(true);
    return true;
}

int TProcessForm::ShowMessage(const QString& text, bool withCancel, const QString& secondLine)
{
    TMsgForm box(this);
    box.Label1->setText(text);
    box.Label2->setText(secondLine);
    box.CancelButton->setVisible(withCancel);
    return box.exec();
}

void TProcessForm::ButtonStopClick(QWidget*)
{
    if (!Job)
        return;
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    // The engine is held while the user decides, so that the answer stops the work where it was asked.
    // A held job can still end (its engine had finished), and the next one then starts unheld.
    Job->Pause(true);
    const int answer = ShowMessage(
        texts->GetText(QStringLiteral("MSGUNIT_LABEL14"), QStringLiteral("Do you want to stop the process?")), true);
    // OK stops the job running now, if any; a stop ends a held engine too.
    if (answer != ModalResult::Ok || !Job) {
        if (Job)
            Job->Pause(false);
        return;
    }
    UserStopped = true;
    ProcessTimer->stop();
    ReleaseSleepRefusal();
    Job->Stop();
}

void TProcessForm::ShowStopped(const TVideoConverter::TDataBase& item)
{
    const QString key = RunErrorList::KeyOf(item, m_lastStepOutput);
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    ShowMessage(texts->GetText(QStringLiteral("MSGUNIT_STOPPED"), QStringLiteral("This job was stopped:")), false,
        QDir::isAbsolutePath(key) ? QFileInfo(key).fileName() : key);
}

void TProcessForm::EndOfRun()
{
    if (QWidget* main = ApplicationMainWindow())
        main->showNormal();
    const bool failed = !ErrorList.IsEmpty();
    if (failed) {
        TProcressErrorForm errors(this);
        errors.ShowErrors(ErrorList);
        errors.exec();
    } else if (!CheckBoxShutdown->Checked()) {
        const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
        ShowMessage(
            texts->GetText(QStringLiteral("MSGUNIT_LABEL12"), QStringLiteral("All jobs have been completed")), false);
    }
    CloseRun();
    if (CheckBoxShutdown->Checked() && !failed)
        ShutdownComputer();
    else if (CheckBoxOpen->Checked())
        FolderOpener::open(TGlobalOption::Instance()->VideoFolder, false);
    ErrorList.Clear();
}

void TProcessForm::CloseRun()
{
    ReleaseSleepRefusal();
    done(ModalResult::Cancel);
}
