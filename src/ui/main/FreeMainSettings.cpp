// The main window's smaller duties: the view reset, the core list, the output folder, scrolling the list,
// the fade-in with the abnormal-end check, minimising, the help links, and the handlers' connections.

#include "ui/main/FreeMain.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyScrollBar.h"
#include "foundation/DataCenter.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "foundation/SystemFunctions.h"
#include "platform/ProgramFolders.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/GlobalSettings.h"
#include "ui/dialogs/LogUnit.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/OptionsSave.h"
#include "ui/dialogs/SendMailUnit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/AbnormalEnd.h"
#include "ui/main/CoreList.h"
#include "ui/main/ListScroll.h"
#include "ui/main/MainLinks.h"
#include "ui/main/PictureBox.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <utility>

namespace {

const QString GlobalSettings = QStringLiteral("Global Settings");
const QString CpuCoreUse = QStringLiteral("CPU Core Use");

QString settingsText(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QLatin1String(key), QString::fromUtf8(english));
}

} // namespace

void TFreeMain::ResetView()
{
    CenterVideoButton->hide();
    CenterDvdButton->hide();
    CenterYoutubeButton->hide();
    if (!JobList || JobList->Rows.empty())
        CenterVideoButton->show();
    StopPreview();
    ButtonStop->SetEnable(false);
    MyButtonShot->SetEnable(false);
    ImageBigScreenshot->SetPicture(LogoPicture);
    // Filling the list is no user's choice: nothing is stored.
    const QSignalBlocker quiet(ThreadNumCombox);
    ThreadNumCombox->clear();
    ThreadNumCombox->addItems(CoreList::Entries(GetProcessorCount()));
    if (ThreadNumCombox->count() > 0)
        ThreadNumCombox->setCurrentIndex(ThreadNumCombox->count() - 1);
}

void TFreeMain::LoadCpuCoreSetting()
{
    const int count = ThreadNumCombox->count();
    if (count == 0)
        return;
    const int stored = TGlobalOption::OpenConfigFile().readInteger(GlobalSettings, CpuCoreUse, count - 1);
    const QSignalBlocker quiet(ThreadNumCombox);
    ThreadNumCombox->setCurrentIndex(CoreList::ChosenIndex(stored, count));
}

void TFreeMain::ThreadNumComboxChange()
{
    TGlobalOption::OpenConfigFile().writeInteger(GlobalSettings, CpuCoreUse, ThreadNumCombox->currentIndex());
}

void TFreeMain::MyButtonDestBrowseClick(QWidget*)
{
    const QString folder = TGlobalOption::BrowseForFolder(this);
    if (folder.trimmed().isEmpty())
        return;
    OutputEdit->SetEditText(folder);
    TGlobalOption* options = TGlobalOption::Instance();
    options->VideoFolder = folder;
    SaveOptionsOrTell(this);
}

void TFreeMain::MyButtonDestOpenClick(QWidget*)
{
    TGlobalOption::OpenFolder(OutputEdit->MyText());
}

void TFreeMain::ScrollListToBar()
{
    if (!JobList)
        return;
    const int contentHeight = JobList->GetContentHeight();
    if (BarPanel->height() >= contentHeight) {
        JobList->ScrollTo(0);
        JobList->ResetScroll();
        return;
    }
    JobList->ScrollTo(ListOffsetForBar(ProgressMyScrollBar->GetPosition(), ProgressMyScrollBar->GetMax(),
        ProgressMyScrollBar->GetMin(), contentHeight, ProgressMyScrollBar->height()));
}

void TFreeMain::ProgressMyScrollBarCurValueChange(QWidget*)
{
    if (JobList && BarPanel->height() < JobList->GetContentHeight())
        ScrollListToBar();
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
    box.Label1->setText(settingsText("MSGUNIT_LABEL10",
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
        text("MSGUNIT_OUTPUT_FOLDER_MISSING", "The output folder %1 is not available.\nThis run saves to %2 instead.")
            .arg(options->MissingVideoFolder, options->VideoFolder));
}

void TFreeMain::MyButton3Click(QWidget*)
{
    HelpMenu->popup(mapToGlobal(QPoint(MyButton3->x(), MyButton3->y() + MyButton3->height())));
}

void TFreeMain::HelpClick()
{
    const QString help = settingsText("URL_MAIN_HELP", "help/velt-video-converter.html");
    const QString target = MainLinks::HelpTarget(help, ProgramFolders::programFolder());
    if (MainLinks::IsHelpFile(help))
        FolderOpener::open(target, false);
    else
        FolderOpener::openAddress(target);
}

void TFreeMain::NewVersionChangeButtonClick(QWidget*)
{
    FolderOpener::openAddress(MainLinks::NewVersionAddress(
        settingsText("URL_CHECK_NEW_VERSION", "https://www.morvanek.example/velt-video-converter/new-version.html"),
        TDataCenter::Instance()->ProductVersion));
}

void TFreeMain::ButtonOptionClick(QWidget*)
{
    {
        TGlobalSettingUnit options(this);
        options.exec();
    }
    OutputEdit->SetEditText(TGlobalOption::Instance()->VideoFolder);
}

void TFreeMain::MyButtonAboutClick(QWidget*)
{
    emit AboutRequested();
}

void TFreeMain::emailButtonClick(QWidget*)
{
    TSendMailForm mail(this);
    mail.exec();
}

void TFreeMain::ConnectRunSourcesAndSettings()
{
    connect(ButtonVideo, &TMyButton::OnClick, this, &TFreeMain::ButtonVideoClick);
    connect(CenterVideoButton, &TMyButton::OnClick, this, &TFreeMain::CenterVideoButtonClick);
    connect(ButtonPhoto, &TMyButton::OnClick, this, &TFreeMain::ButtonPhotoClick);
    connect(ButtonClear, &TMyButton::OnClick, this, &TFreeMain::ButtonClearClick);
    connect(MergeCheckBox, &TMyCheckBox::OnChecked, this, &TFreeMain::MergeCheckBoxChecked);
    connect(ButtonRun, &TMyButton::OnClick, this, &TFreeMain::ButtonRunClick);
    // Only the user's choice is stored; filling the list is not.
    connect(ThreadNumCombox, &QComboBox::activated, this, [this] { ThreadNumComboxChange(); });
    connect(UseDeinterlace, &TMyCheckBox::OnChecked, this, &TFreeMain::UseDeinterlaceChecked);
    connect(UseSafeMode, &TMyCheckBox::OnChecked, this, &TFreeMain::UseSafeModeChecked);
    connect(UseHqCheckBox, &TMyCheckBox::OnChecked, this, &TFreeMain::UseHqCheckBoxChecked);
    connect(MyButtonDestBrowse, &TChangeButton::OnClick, this, &TFreeMain::MyButtonDestBrowseClick);
    connect(MyButtonDestOpen, &TChangeButton::OnClick, this, &TFreeMain::MyButtonDestOpenClick);
    connect(ProgressMyScrollBar, &TMyScrollBar::OnCurValueChange, this, &TFreeMain::ProgressMyScrollBarCurValueChange);
    connect(Timer1, &QTimer::timeout, this, &TFreeMain::Timer1Timer);
    disconnect(ButtonMin, &TMyButton::OnClick, this, &TVariableForm::ButtonMinClick);
    connect(ButtonMin, &TMyButton::OnClick, this, &TFreeMain::ButtonMinClick);
    connect(MyButton3, &TMyButton::OnClick, this, &TFreeMain::MyButton3Click);
    connect(Help, &QAction::triggered, this, &TFreeMain::HelpClick);
    connect(NewVersionChangeButton, &TChangeButton::OnClick, this, &TFreeMain::NewVersionChangeButtonClick);
    connect(ButtonOption, &TMyButton::OnClick, this, &TFreeMain::ButtonOptionClick);
    connect(MyButtonAbout, &TMyButton::OnClick, this, &TFreeMain::MyButtonAboutClick);
    connect(emailButton, &TMyButton::OnClick, this, &TFreeMain::emailButtonClick);
    connect(ButtonDvd, &TMyButton::OnClick, this, &TFreeMain::ButtonDvdClick);
}
