// The main window's smaller duties: the view reset with the core list, the fade-in with the abnormal-end
// check, minimising, the connections of the controls no role object takes and of what the roles emit.

#include "ui/main/FreeMain.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "foundation/GlobalOption.h"
#include "foundation/SystemFunctions.h"
#include "itemlist/DataManager.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/LogUnit.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/NonUtf8Names.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/AbnormalEnd.h"
#include "ui/main/CoreList.h"
#include "ui/main/MainText.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTimer>
#include <utility>

void TFreeMain::ResetView()
{
    ListHost->ResetCenterButtons();
    Preview->ResetPicture();
    // Filling the list is no user's choice: nothing is stored.
    const QSignalBlocker quiet(ThreadNumCombox);
    ThreadNumCombox->clear();
    ThreadNumCombox->addItems(CoreList::Entries(GetProcessorCount()));
    if (ThreadNumCombox->count() > 0)
        ThreadNumCombox->setCurrentIndex(ThreadNumCombox->count() - 1);
}

void TFreeMain::Timer1Timer()
{
    Timer1->stop();
    if (FadedIn) {
        SetAlphaBlend(false);
        return;
    }
    FadedIn = true;
    Fade = std::make_unique<FadeIn>([this](int alpha) { SetAlphaBlendValue(alpha); }, [this] { FadeInFinished(); });
    Fade->Start();
}

void TFreeMain::FadeInFinished()
{
    SetAlphaBlend(false);
    CheckAbnormalEnd();
    NoteMissingOutputFolder();
}

void TFreeMain::ButtonMinClick(QWidget* sender)
{
    TVariableForm::ButtonMinClick(sender);
    SetAlphaBlend(true);
    SetAlphaBlendValue(0);
}

void TFreeMain::CheckAbnormalEnd()
{
    if (!std::exchange(PreviousRunEndedAbnormally, false))
        return;
    TMsgForm box(this);
    box.SetClientSize(470, 150);
    box.Label1->move(40, box.Label1->y());
    box.Label1->setText(MainText("MSGUNIT_LABEL10",
        "Our program detects abnormal end in your previous conversion.\n \nWould you please send us the Log File "
        "which will help us find the problem?"));
    box.Label2->hide();
    box.CancelButton->show();
    if (box.exec() == ModalResult::Ok) {
        TLogForm viewer(this);
        viewer.exec();
    }
}

void TFreeMain::NoteMissingOutputFolder()
{
    const TGlobalOption* options = TGlobalOption::Instance();
    if (options->MissingVideoFolder.isEmpty())
        return;
    TMsgForm::ShowNote(this,
        MainText(
            "MSGUNIT_OUTPUT_FOLDER_MISSING", "The output folder %1 is not available.\nThis run saves to %2 instead.")
            .arg(options->MissingVideoFolder, options->VideoFolder));
}

void TFreeMain::ConnectControls()
{
    // Only the user's choice is stored; filling the list is not.
    connect(ThreadNumCombox, &QComboBox::activated, Settings.get(),
        [this] { Settings->ThreadNumComboxChange(*ThreadNumCombox); });
    connect(ButtonOption, &TMyButton::OnClick, Settings.get(), &MainSettings::ButtonOptionClick);
    connect(Settings.get(), &MainSettings::OutputFolderStored, this,
        [this](const QString& folder) { ListHost->OutputEdit->SetEditText(folder); });
    // A drop adds the accepted videos in one probe run, once the drop has ended: the program that dropped them
    // waits for that end while a name refused first is shown.
    connect(ListHost.get(), &JobListHost::FilesDropped, this, [this](const QStringList& paths) {
        Sources->UpdateListEmptyFlag();
        QMetaObject::invokeMethod(
            this,
            [this, paths] {
                const QStringList usable = NonUtf8Names::Usable(this, paths);
                if (!usable.isEmpty())
                    ItemList->AddFiles(usable);
            },
            Qt::QueuedConnection);
    });
    connect(Actions.get(), &RowActions::ViewResetNeeded, this, &TFreeMain::ResetView);
    connect(Settings.get(), &MainSettings::LanguageChosen, this, &TFreeMain::ApplyLanguage);
    connect(Settings.get(), &MainSettings::AboutRequested, this, &TFreeMain::AboutRequested);
    connect(Settings.get(), &MainSettings::UpdateCheckRequested, this, &TFreeMain::UpdateCheckRequested);
    connect(Timer1, &QTimer::timeout, this, &TFreeMain::Timer1Timer);
    disconnect(ButtonMin, &TMyButton::OnClick, this, &TVariableForm::ButtonMinClick);
    connect(ButtonMin, &TMyButton::OnClick, this, &TFreeMain::ButtonMinClick);
}
