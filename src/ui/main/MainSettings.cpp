/*
 * Builds the buttons in the window's top corner and the help menu, and carries out what they and
 * the options button ask for. The constructor creates the controls and then connects them; the
 * language entries join the help menu later, through BuildLanguageMenu, and are served by one
 * handler on the whole menu. Work that belongs to the window leaves as signals: new texts, the
 * about window, the update check and a changed output folder. The core choice goes through the
 * configuration file, while the list that shows it stays with the caller and is passed in on each
 * call.
 */
#include "ui/main/MainSettings.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/DataCenter.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "platform/ProgramFolders.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/GlobalSettings.h"
#include "ui/dialogs/SendMailUnit.h"
#include "ui/main/CoreList.h"
#include "ui/main/MainLinks.h"
#include "ui/main/MainText.h"
#include "ui/main/MainWindowSkin.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QSignalBlocker>

namespace {

// Section and key under which the core choice is both read and written; changing either one loses
// the choices users have already stored.
const QString GlobalSettings = QStringLiteral("Global Settings");
const QString CpuCoreUse = QStringLiteral("CPU Core Use");

} // namespace

MainSettings::MainSettings(QWidget& window, FormAnchors& anchors)
    : Window(window)
    , Anchors(anchors)
{
    // The controls come first: the member pointers have no value until BuildCorner sets them, and
    // ConnectControls uses them at once.
    BuildCorner();
    ConnectControls();
}

void MainSettings::BuildCorner()
{
    NewVersionChangeButton = FormSkin::NewCaptionButton(&Window, { 711, 44, 131, 24 });
    // Held to the top like the corner buttons beside it: a bottom anchor would carry it out of the top strip
    // and over the preview whenever the window grows taller.
    Anchors.Set(NewVersionChangeButton, Qt::RightEdge | Qt::TopEdge);
    // Holds a reference to the member pointer, so the assignment in the loop below sets
    // MyButtonAbout, emailButton and MyButton3 themselves.
    struct Corner {
        TMyButton*& button;
        int left;
        const char* stem;
    };
    const Corner corners[]
        = { { MyButtonAbout, 880, "MAIN_ABOUT" }, { emailButton, 911, "MAIN_EMAIL" }, { MyButton3, 943, "MAIN_HELP" } };
    for (const Corner& corner : corners) {
        corner.button = MainWindowSkin::NewPictureButton(&Window, { corner.left, 42, 25, 25 });
        FormSkin::SetButtonPictures(corner.button, corner.stem);
        Anchors.Set(corner.button, Qt::RightEdge | Qt::TopEdge);
    }

    HelpMenu = new QMenu(&Window);
    Help = HelpMenu->addAction(QStringLiteral("Help"));
    CheckForUpdatesItem = HelpMenu->addAction(QStringLiteral("Check for Updates..."));
    // Divides the menu's own entries from the languages, which BuildLanguageMenu appends after it.
    N1 = HelpMenu->addSeparator();
}

void MainSettings::ConnectControls()
{
    connect(MyButton3, &TMyButton::OnClick, this, &MainSettings::MyButton3Click);
    connect(Help, &QAction::triggered, this, &MainSettings::HelpClick);
    connect(CheckForUpdatesItem, &QAction::triggered, this, &MainSettings::CheckForUpdatesClick);
    // The menu reports each of its entries here, including those added after this connection. Help
    // and the update check have handlers of their own and must be kept out: they carry no language
    // id, so their data would read as 0 and be set as the language.
    connect(HelpMenu, &QMenu::triggered, this, [this](QAction* item) {
        if (item != Help && item != CheckForUpdatesItem && item != N1)
            ChangeLanguageClick(item);
    });
    connect(NewVersionChangeButton, &TChangeButton::OnClick, this, &MainSettings::NewVersionChangeButtonClick);
    connect(MyButtonAbout, &TMyButton::OnClick, this, &MainSettings::MyButtonAboutClick);
    connect(emailButton, &TMyButton::OnClick, this, &MainSettings::emailButtonClick);
}

// Appends to the menu without removing earlier entries, so a second call would list the languages
// twice.
void MainSettings::BuildLanguageMenu()
{
    TLanguage* language = TLanguage::Instance();
    const int current = language->GetLanguageId();
    QStringList lines;
    language->FillLanguageList(&lines);
    auto* group = new QActionGroup(HelpMenu);
    group->setExclusive(true);
    for (const QString& line : lines) {
        // Each line reads as id, "=", name: "3=Deutsch" splits at position 1 into the id 3, kept
        // as the entry's data, and the text "Deutsch". A line without "=" is skipped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        QAction* item = HelpMenu->addAction(line.mid(equals + 1));
        item->setData(line.left(equals).toInt());
        item->setCheckable(true);
        item->setActionGroup(group);
        item->setChecked(item->data().toInt() == current);
    }
    // Sets the id read before the list was filled, so the language in force after building the
    // menu is the one from before.
    language->SetLanguage(current);
}

void MainSettings::ChangeLanguageClick(QAction* item)
{
    // Switched before the signal goes out, so that whoever rereads the texts on LanguageChosen
    // gets the new language. The exclusive group takes the check mark off the previous entry.
    TLanguage::Instance()->SetLanguage(item->data().toInt());
    item->setChecked(true);
    emit LanguageChosen();
}

void MainSettings::LoadCpuCoreSetting(QComboBox& cores)
{
    const int count = cores.count();
    // An empty list has no entry to select, and the default below would become -1.
    if (count == 0)
        return;
    // Without a stored choice the last entry is taken: with 8 entries the default is index 7.
    const int stored = TGlobalOption::OpenConfigFile().readInteger(GlobalSettings, CpuCoreUse, count - 1);
    // Keeps the list from reporting this selection as a change by the user.
    const QSignalBlocker quiet(&cores);
    cores.setCurrentIndex(CoreList::ChosenIndex(stored, count));
}

void MainSettings::ThreadNumComboxChange(const QComboBox& cores)
{
    // Stores the position in the list and not the number shown there, which is the form
    // LoadCpuCoreSetting reads back.
    TGlobalOption::OpenConfigFile().writeInteger(GlobalSettings, CpuCoreUse, cores.currentIndex());
}

void MainSettings::ButtonOptionClick(QWidget*)
{
    {
        // The inner block destroys the options window before the signal is sent. The signal
        // follows however the window was closed, with the folder then in force.
        TGlobalSettingUnit options(&Window);
        options.exec();
    }
    emit OutputFolderStored(TGlobalOption::Instance()->VideoFolder);
}

void MainSettings::MyButtonAboutClick(QWidget*)
{
    emit AboutRequested();
}

void MainSettings::emailButtonClick(QWidget*)
{
    TSendMailForm mail(&Window);
    mail.exec();
}

void MainSettings::MyButton3Click(QWidget*)
{
    // The button is a child of the window, so its position can be mapped from there: a button at y
    // 42 with a height of 25 opens the menu at y 67. popup returns at once, and the choice arrives
    // through the menu's signals.
    HelpMenu->popup(Window.mapToGlobal(QPoint(MyButton3->x(), MyButton3->y() + MyButton3->height())));
}

void MainSettings::HelpClick()
{
    // The language's text may name a file or an address. That text, and not the resolved target,
    // decides which way it is opened.
    const QString help = MainText("URL_MAIN_HELP", "help/velt-video-converter.html");
    const QString target = MainLinks::HelpTarget(help, ProgramFolders::programFolder());
    if (MainLinks::IsHelpFile(help))
        FolderOpener::open(target, false);
    else
        FolderOpener::openAddress(target);
}

void MainSettings::CheckForUpdatesClick()
{
    emit UpdateCheckRequested();
}

void MainSettings::NewVersionChangeButtonClick(QWidget*)
{
    FolderOpener::openAddress(MainLinks::NewVersionAddress(
        MainText("URL_CHECK_NEW_VERSION", "https://www.morvanek.example/velt-video-converter/new-version.html"),
        TDataCenter::Instance()->ProductVersion));
}

// Has to be called again after each language switch. The language entries keep the names they were
// built with.
void MainSettings::ApplyLanguage()
{
    NewVersionChangeButton->SetCaption(MainText("MAIN_CHECK_NEW_VERSION", "Check New Version"));
    Help->setText(MainText("MAIN_HELPMENU", "Help"));
    CheckForUpdatesItem->setText(MainText("MAIN_CHECK_FOR_UPDATES", "Check for Updates..."));
}
