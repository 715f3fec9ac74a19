// The run of TProcessForm: its start, the user's stop and the end of the run.

#include "ui/dialogs/ProcessForm.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "items/DataList.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormPlacement.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/ProcressErrorForm.h"

int TProcessForm::Run(const TVideoConverter::TDataList* items)
{
    if (!items || items->Count() == 0)
        return ModalResult::Cancel;
    // The run holds its items: an item that leaves the list while the run goes on is still there to run
    // and to name in the error list.
    const TVideoConverter::TDataList runItems = *items;
    Items = &runItems;
    m_stoppingForQuit = false;
    StartTimer->start();
    ButtonStop->SetEnable(false);
    // The system may not sleep for as long as the window shows: a stopped job still ends its engine, and the
    // end of the run is still told; the refusal goes when the window hides.
    m_sleepRefusal = RefuseSystemSuspend();
    const int result = exec();
    Items = nullptr;
    return result;
}

void TProcessForm::StartTimerTimer()
{
    StartTimer->stop();
    Runner->start(*Items);
}

void TProcessForm::OnRunFinished(JobRunner::Outcome outcome)
{
    // A question asked while the run went on (Stop's) is about a run that is over: it goes, so that it does
    // not stand over the main window once this window has closed.
    if (m_openMessage)
        m_openMessage->done(ModalResult::Cancel);
    // The program is ending: nobody is left to read a box.
    if (m_stoppingForQuit) {
        done(ModalResult::Cancel);
        return;
    }
    switch (outcome) {
    case JobRunner::Outcome::Completed:
    case JobRunner::Outcome::CompletedWithFailures:
        EndOfRun();
        return;
    case JobRunner::Outcome::Stopped:
        break;
    case JobRunner::Outcome::NoCommandForFirstItem:
    case JobRunner::Outcome::NoCommandForLaterItem:
        ShowNoCommand(outcome);
        break;
    }
    done(ModalResult::Cancel);
}

void TProcessForm::ShowNoCommand(JobRunner::Outcome outcome)
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    ShowMessage(texts->GetText(QStringLiteral("MSGUNIT_LABEL11"), QStringLiteral("Abnormal termination, Error Code:"))
            + (outcome == JobRunner::Outcome::NoCommandForFirstItem ? QStringLiteral("0xFFFFFFFF")
                                                                    : QStringLiteral("2")),
        false);
}

int TProcessForm::ShowMessage(const QString& text, bool withCancel)
{
    TMsgForm box(this);
    box.Label1->setText(text);
    box.Label2->clear();
    box.CancelButton->setVisible(withCancel);
    m_openMessage = &box;
    return box.exec();
}

void TProcessForm::ButtonStopClick(QWidget*)
{
    if (!Runner->isJobRunning())
        return;
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    // The job goes on while the user decides: it may end, and the next one start, meanwhile.
    const int answer = ShowMessage(
        texts->GetText(QStringLiteral("MSGUNIT_LABEL14"), QStringLiteral("Do you want to stop the process?")), true);
    // OK stops the job running now; a run that ended while the question was open has nothing to stop.
    if (answer != ModalResult::Ok || !Runner->isJobRunning())
        return;
    Runner->stop();
}

bool TProcessForm::StopRunForQuit()
{
    StartTimer->stop();
    if (!Runner->isJobRunning())
        return false;
    m_stoppingForQuit = true;
    Runner->stop();
    return true;
}

void TProcessForm::EndOfRun()
{
    if (QWidget* main = ApplicationMainWindow())
        main->showNormal();
    const bool failed = !Runner->errors().IsEmpty();
    if (failed) {
        TProcressErrorForm errors(this);
        errors.ShowErrors(Runner->errors());
        errors.exec();
    } else if (!CheckBoxShutdown->Checked()) {
        const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
        ShowMessage(
            texts->GetText(QStringLiteral("MSGUNIT_LABEL12"), QStringLiteral("All jobs have been completed")), false);
    }
    done(ModalResult::Cancel);
    if (CheckBoxShutdown->Checked() && !failed)
        ShutdownComputer();
    else if (CheckBoxOpen->Checked())
        FolderOpener::open(TGlobalOption::Instance()->VideoFolder, false);
}
