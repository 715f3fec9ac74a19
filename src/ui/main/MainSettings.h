#pragma once

#include <QObject>

class FormAnchors;
class QAction;
class QComboBox;
class QMenu;
class QWidget;
class TChangeButton;
class TMyButton;

// The main window's settings and links: the options window, the stored CPU core choice, the help menu
// with its language list and update check, and the top corner's new-version, about, e-mail and help
// buttons.
//
// Owns: the corner buttons and the help menu, built into the window's top strip.
// Given: the window (the parent of its controls and dialogs) and the window's anchors; the core list
// each time it reads or stores the core choice.
// Emits: what the window does for it: the texts after a language switch, the about window, the update
// check and the output folder after the options were stored.
class MainSettings : public QObject {
    Q_OBJECT

public:
    MainSettings(QWidget& window, FormAnchors& anchors);

    // The language list under the help menu's own entries, the current language checked.
    void BuildLanguageMenu();
    // A language entry of the help menu: the language is switched and every text of the window follows.
    void ChangeLanguageClick(QAction* item);
    // Selects the stored core count in the core list, clamped to its entries; nothing is stored.
    void LoadCpuCoreSetting(QComboBox& cores);
    // Stores the core list's choice.
    void ThreadNumComboxChange(const QComboBox& cores);
    // The options window, then OutputFolderStored with the folder it stored.
    void ButtonOptionClick(QWidget* sender = nullptr);
    void MyButtonAboutClick(QWidget* sender = nullptr);
    void emailButtonClick(QWidget* sender = nullptr);
    // Opens the help menu under its button.
    void MyButton3Click(QWidget* sender = nullptr);
    void HelpClick();
    // The help menu's "Check for Updates...": the update check with the start-up's windows.
    void CheckForUpdatesClick();
    void NewVersionChangeButtonClick(QWidget* sender = nullptr);
    // The worded texts of the corner button and the help menu.
    void ApplyLanguage();

    TChangeButton* NewVersionChangeButton;
    TMyButton* MyButtonAbout;
    TMyButton* emailButton;
    TMyButton* MyButton3;
    QMenu* HelpMenu;
    QAction* Help;
    QAction* CheckForUpdatesItem;
    QAction* N1;

signals:
    // A language was chosen from the help menu: every text of the window follows.
    void LanguageChosen();
    void AboutRequested();
    void UpdateCheckRequested();
    void OutputFolderStored(const QString& folder);

private:
    void BuildCorner();
    void ConnectControls();

    QWidget& Window;
    FormAnchors& Anchors;
};
